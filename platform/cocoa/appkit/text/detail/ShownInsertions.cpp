#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"

#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace cocoa::appkit {

// Joined to an undo step: its change, told again as the step is undone or redone. One joined before
// its change was signalled tells nothing until it is told the change.
class TellAgain final : public QAbstractUndoItem {
public:
    explicit TellAgain(ShownInsertions& insertions)
        : m_insertions(&insertions) {}

    void tell(ShownChange change) {
        m_change = std::move(change);
        m_told = true;
    }
    void undo() override {
        if (m_insertions && m_told)
            m_insertions->stepItemRan(m_change, true);
    }
    void redo() override {
        if (m_insertions && m_told)
            m_insertions->stepItemRan(m_change, false);
    }

private:
    QPointer<ShownInsertions> m_insertions;
    ShownChange m_change;
    bool m_told { false };
};

ShownInsertions::ShownInsertions(QTextDocument& document)
    : QObject(&document) {
    // Qt signals a change only to a document that has a layout.
    document.documentLayout();
    connect(&document, &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { contentsChange(from, removed, added); });
    connect(&document, &QTextDocument::undoCommandAdded, this, [this] { m_stepAdded = true; });
}

QTextDocument& ShownInsertions::document() const {
    return *static_cast<QTextDocument*>(parent());
}

void ShownInsertions::clear() {
    letGoHeld();
    m_positions.clear();
    m_searched.reset();
    m_fresh.clear();
    m_toldAtEnd.clear();
    m_told.clear();
    m_itemRan = false;
}

// Qt counts undo commands, not steps, in availableUndoSteps(): one is added for each edit in a block.
void ShownInsertions::beginTelling(QTextCursor& block) {
    block.beginEditBlock();
    m_commandsBeforeBlock = document().availableUndoSteps();
}

// An item joined to a block that changed nothing would make an undo step of its own.
void ShownInsertions::tellAtEnd(QTextCursor& block, std::vector<int> positions) {
    m_toldAtEnd = std::move(positions);
    QTextDocument& text = document();
    const bool changed = text.availableUndoSteps() != m_commandsBeforeBlock;
    if (text.isUndoRedoEnabled() && changed && (!m_positions.empty() || !m_toldAtEnd.empty())) {
        m_awaitingChange = new TellAgain(*this);
        text.appendUndoItem(m_awaitingChange);
    }
    block.endEditBlock();
    m_awaitingChange = nullptr;
    add(std::exchange(m_toldAtEnd, {}));
}

void ShownInsertions::add(const std::vector<int>& positions) {
    for (const int position : positions)
        if (holdsInsertion(position))
            m_fresh.push_back(cursorFor(position));
}

bool ShownInsertions::isInserted(int position) const {
    return m_positions.contains(position);
}

std::vector<int> ShownInsertions::leftOutWithin(int from, int to) {
    std::vector<int> told = within(from, to);
    std::vector<int> users;
    std::ranges::copy_if(told, std::back_inserter(users),
                         [this](int position) { return !holdsInsertion(position); });
    if (users.empty())
        return told;
    m_positions.remove(users);
    m_searched.reset();
    // A character held is placed again at the next change: the user's is let go.
    const auto usersHeld = std::ranges::stable_partition(m_held, [&](const Held& character) {
        return !std::ranges::binary_search(users, character.position);
    });
    std::vector<QTextCursor> gone;
    for (Held& character : usersHeld)
        gone.push_back(std::move(character.cursor));
    m_held.erase(usersHeld.begin(), usersHeld.end());
    letGo(std::move(gone));
    return within(from, to);
}

QTextDocumentFragment ShownInsertions::ownFragment(int from, int to) {
    QTextCursor range(&document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const std::vector<int> inserted = leftOutWithin(from, to);
    if (inserted.empty())
        return range.selection();
    QTextDocument copy;
    copy.setDefaultFont(document().defaultFont());
    QTextCursor(&copy).insertFragment(range.selection());
    // From the last, so that the positions before stay where they were.
    for (auto at = inserted.rbegin(); at != inserted.rend(); ++at) {
        QTextCursor character(&copy);
        character.setPosition(*at - from);
        character.setPosition(*at - from + 1, QTextCursor::KeepAnchor);
        character.removeSelectedText();
    }
    return QTextDocumentFragment(&copy);
}

const OwnText& ShownInsertions::searchedText() {
    const QTextDocument& text = document();
    if (m_searched && m_searched->position(m_searched->text().size()) == text.characterCount() - 1)
        return *m_searched;
    ++m_searchedTextsMade;
    QString shown = text.toRawText();
    shown.replace(QChar::Nbsp, u' ');
    m_searched.emplace(shown, 0, positions());
    return *m_searched;
}

// A text no longer than the bound on an unbroken run neither breaks nor divides: a typed word or a
// short paste costs nothing. The limits see the text alone, not the word it went into, so a word
// runs to at most twice the bound between breaks.
void ShownInsertions::limitInserted(QTextCursor& block, int from, int to) {
    tellAtEnd(block, breakAndDivide(from, to));
}

std::vector<int> ShownInsertions::breakAndDivide(int from, int to) {
    if (to - from <= ShownTextLimits::kMaxUnbroken)
        return {};
    QTextCursor range(&document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    ShownTextLimits limits;
    ShownRun shown;
    // A paste is the user's: past a bound that refuses a file it goes in all the same. The size
    // counts only for the height that refuses a file.
    for (const QChar c : range.selectedText())
        limits.append(c, 12, shown);
    std::vector<int> inserted;
    QTextCursor cursor(&document());
    for (const qsizetype at : shown.insertions) {
        const int position = from + int(at);
        cursor.setPosition(position);
        if (shown.text[at] == QChar(ShownTextLimits::kZeroWidthSpace))
            cursor.insertText(QString(QChar(ShownTextLimits::kZeroWidthSpace)));
        else
            cursor.insertBlock();
        inserted.push_back(position);
    }
    return inserted;
}

namespace {

// Lets go of a hold as the edit it spans returns or throws.
struct HoldEnd {
    ShownInsertions* insertions;
    ~HoldEnd() { insertions->endHolding(); }
};

} // namespace

void ShownInsertions::holdWhile(int from, int to, const std::function<void()>& edit) {
    beginHolding(from, to);
    const HoldEnd end { this };
    edit();
}

// Qt's paste removes the selection before it puts the text in, and changes nothing when it has
// nothing to put in: a character within the selection goes with it, held or not.
void ShownInsertions::holdBesideReplaced(int from, int to, const std::function<void()>& edit) {
    if (m_holdDepth++ == 0 && !m_positions.empty()) {
        hold(paragraphStart(from), from, true);
        hold(to, paragraphEnd(to), true);
    }
    const HoldEnd end { this };
    edit();
}

// The paragraphs around: an input method's commit is signalled as a change of its whole paragraph.
void ShownInsertions::beginHolding(int from, int to) {
    if (m_holdDepth++ > 0 || m_positions.empty())
        return;
    hold(paragraphStart(from), paragraphEnd(to), true);
}

int ShownInsertions::paragraphStart(int position) const {
    return document().findBlock(position).position();
}

int ShownInsertions::paragraphEnd(int position) const {
    const QTextBlock block = document().findBlock(position);
    return block.isValid() ? block.position() + block.length() : std::numeric_limits<int>::max();
}

void ShownInsertions::endHolding() {
    if (m_holdDepth > 0 && --m_holdDepth == 0)
        letGoHeld();
}

void ShownInsertions::replay(const std::function<void()>& step, const std::function<void()>& inverse) {
    m_cursorsThroughStep = 0;
    const bool was = std::exchange(m_inReplay, true);
    // Characters held already are moved by Qt with the step, as by any change. A text with none told
    // may have some told by the step's item (the undo of a paste over the whole text): they are
    // placed by it too, never by a cursor each.
    if (!m_held.empty()) {
        step();
        if (m_holdDepth == 0)
            letGoHeld();
        m_inReplay = was;
        return;
    }
    m_told.clear();
    m_itemRan = false;
    m_stepItems.clear();
    m_mode = Mode::Replaying;
    step();
    if (m_mode == Mode::Uncertain) {
        m_mode = Mode::Reverting;
        inverse();
        // A step that changed nothing signalled nothing.
        if (m_mode == Mode::Reverting)
            hold(m_stepFrom, m_stepFrom + m_stepRemoved, true);
        m_mode = Mode::Steady;
        m_cursorsThroughStep = m_held.size();
        step();
        letGoHeld();
    }
    m_mode = Mode::Steady;
    m_stepItems.clear();
    m_inReplay = was;
}

void ShownInsertions::stepItemRan(const ShownChange& change, bool undone) {
    if (m_mode == Mode::Replaying)
        m_stepItems.emplace_back(&change, undone);
    if (m_mode != Mode::Steady)
        return;
    // Held by cursors where they hold now, the characters told move with the rest of the step. An
    // item undone runs before its change is: what it tells holds once the change is undone, at the
    // next item or the step's end. An item redone runs after its change: what it tells holds now.
    m_itemRan = true;
    if (undone) {
        add(std::exchange(m_told, change.before));
    } else {
        add(change.after);
    }
}

void ShownInsertions::contentsChange(int from, int removed, int added) {
    m_searched.reset();
    switch (m_mode) {
    case Mode::Steady:
        steadyChange(from, removed, added);
        break;
    case Mode::Replaying:
        replayedChange(from, removed, added);
        break;
    case Mode::Uncertain:
        break;
    case Mode::Reverting:
        // The text is as it was before the step, and so are the positions: those within the step's
        // extent are held through its second run.
        hold(m_stepFrom, m_stepFrom + m_stepRemoved, false);
        m_mode = Mode::Steady;
        break;
    }
    m_stepAdded = false;
    m_undoSteps = document().availableUndoSteps();
}

// A change that made an undo step tells of it first; one merged into the last step leaves the steps
// as they were. An undo or a redo does neither: it moves through the steps.
bool ShownInsertions::edited() const {
    return !m_inReplay && (m_stepAdded || document().availableUndoSteps() == m_undoSteps);
}

void ShownInsertions::steadyChange(int from, int removed, int added) {
    const bool told = std::exchange(m_itemRan, false);
    const bool edit = !told && edited();
    if (!edit)
        m_cursorsThroughStep = m_held.size();
    if (m_positions.empty() && m_fresh.empty() && m_toldAtEnd.empty() && !told)
        return;
    if (told)
        add(std::exchange(m_told, {}));
    ShownChange change { from, removed, added, within(from, from + removed), {} };
    // Positions placed (held, added or told) may lie outside the extent too: they are merged in order.
    m_positions.splice(from, removed, added, placedWithin(from, removed, added, change.before));
    if (!edit)
        return;
    change.after = within(from, from + added);
    if (!change.before.empty() || !change.after.empty())
        joinUndoItem(std::move(change));
}

std::vector<int> ShownInsertions::placedWithin(int from, int removed, int added,
                                               const std::vector<int>& before) {
    std::vector<int> placed;
    std::vector<int> heldBefore;
    std::vector<Held> held;
    std::vector<QTextCursor> gone;
    // The characters held and added: where their cursors stand now, those outside the extent where
    // arithmetic puts them. Text put at a held character's start in an edit that keeps cursors there
    // (an undo of a deletion) stays inside its selection: it selects the character alone again. A
    // character added that no longer selects one alone is not taken.
    const auto read = [&](QTextCursor cursor, int was, bool fresh) {
        const int end = cursor.position();
        const int length = end - cursor.anchor();
        if (length < 1 || (fresh && length != 1) || !holdsInsertion(end - 1)) {
            gone.push_back(std::move(cursor));
            return;
        }
        if (length > 1) {
            cursor.setPosition(end - 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        if (was >= from && was < from + removed)
            heldBefore.push_back(was);
        placed.push_back(end - 1);
        held.push_back({ end - 1, std::move(cursor) });
    };
    for (Held& character : std::exchange(m_held, {}))
        read(std::move(character.cursor), character.position, false);
    for (QTextCursor& cursor : std::exchange(m_fresh, {}))
        read(std::move(cursor), -1, true);
    // Told as the block that signalled this change ended, where they stand.
    std::ranges::copy_if(std::exchange(m_toldAtEnd, {}), std::back_inserter(placed),
                         [this](int position) { return holdsInsertion(position); });
    // An undo or a redo stamps its paragraphs with the revision of the edit it replays, not the
    // document's: run again, its characters are all held, and one it left unheld went with the text.
    std::vector<int> unheld;
    std::ranges::set_difference(before, heldBefore, std::back_inserter(unheld));
    if (!unheld.empty() && added > 0 && !m_inReplay && formatsOnly(from, removed, added))
        std::ranges::copy_if(unheld, std::back_inserter(placed),
                             [this](int position) { return holdsInsertion(position); });
    std::ranges::sort(placed);
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    // Held on while a hold lasts or a step runs again; one cursor a character.
    std::ranges::stable_sort(held, {}, &Held::position);
    for (Held& character : held) {
        const bool keep = (m_holdDepth > 0 || m_inReplay) &&
                          (m_held.empty() || m_held.back().position != character.position);
        if (keep)
            m_held.push_back(std::move(character));
        else
            gone.push_back(std::move(character.cursor));
    }
    letGo(std::move(gone));
    return placed;
}

bool ShownInsertions::formatsOnly(int from, int removed, int added) const {
    const QTextDocument& text = document();
    if (removed != added || !text.isUndoRedoEnabled())
        return false;
    const int revision = text.revision();
    for (QTextBlock block = text.findBlock(from); block.isValid() && block.position() < from + added;
         block = block.next())
        if (block.revision() == revision)
            return false;
    return true;
}

// Outside the step's extent the characters moved by what it added and removed; within it they are
// what its item tells.
void ShownInsertions::replayedChange(int from, int removed, int added) {
    const std::vector<int>* told = toldByStep(from, removed, added);
    if (!told) {
        m_mode = Mode::Uncertain;
        m_stepFrom = from;
        m_stepRemoved = removed;
        return;
    }
    m_positions.splice(from, removed, added, *told);
    m_mode = Mode::Steady;
}

// The step is the one change its only item tells of when its extent is the change's and it held
// within it what the change left there; without an item, it held nothing there.
const std::vector<int>* ShownInsertions::toldByStep(int from, int removed, int added) const {
    static const std::vector<int> none;
    const std::vector<int> held = within(from, from + removed);
    if (m_stepItems.empty())
        return held.empty() ? &none : nullptr;
    if (m_stepItems.size() > 1)
        return nullptr;
    const auto& [change, undone] = m_stepItems.front();
    const int extentBefore = undone ? change->added : change->removed;
    const int extentAfter = undone ? change->removed : change->added;
    const std::vector<int>& had = undone ? change->after : change->before;
    const std::vector<int>& has = undone ? change->before : change->after;
    if (from != change->from || removed != extentBefore || added != extentAfter || held != had)
        return nullptr;
    const bool hold = std::ranges::all_of(has, [&](int position) { return holdsInsertion(position); });
    return hold ? &has : nullptr;
}

// Cursors are let go only at the next turn of the event loop: Qt's clear() signals a change while
// it holds its cursors aside, and puts back any that was let go meanwhile, to be written to once
// freed.
void ShownInsertions::letGo(std::vector<QTextCursor> cursors) {
    if (cursors.empty())
        return;
    std::ranges::move(cursors, std::back_inserter(m_letGo));
    if (m_lettingGo)
        return;
    m_lettingGo = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_letGo.clear();
            m_lettingGo = false;
        },
        Qt::QueuedConnection);
}

void ShownInsertions::letGoHeld() {
    std::vector<QTextCursor> cursors;
    cursors.reserve(m_held.size());
    for (Held& character : std::exchange(m_held, {}))
        cursors.push_back(std::move(character.cursor));
    letGo(std::move(cursors));
}

// Within a change's signal or an edit block a cursor placed lays nothing out; outside one it lays out
// the paragraph it stands in at once, so it is placed within one that changes nothing and tells
// nobody.
void ShownInsertions::hold(int from, int to, bool quietly) {
    const std::vector<int> positions = within(from, to);
    if (positions.empty())
        return;
    const QSignalBlocker quiet(quietly ? &document() : nullptr);
    QTextCursor block(&document());
    if (quietly)
        block.beginEditBlock();
    std::vector<Held> held;
    held.reserve(m_held.size() + positions.size());
    auto kept = m_held.begin();
    for (const int position : positions) {
        for (; kept != m_held.end() && kept->position < position; ++kept)
            held.push_back(std::move(*kept));
        if (kept != m_held.end() && kept->position == position)
            continue;
        held.push_back({ position, cursorFor(position) });
    }
    std::move(kept, m_held.end(), std::back_inserter(held));
    m_held = std::move(held);
    if (quietly)
        block.endEditBlock();
}

QTextCursor ShownInsertions::cursorFor(int position) {
    ++m_cursorsPlaced;
    QTextCursor cursor(&document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.setKeepPositionOnInsert(true);
    return cursor;
}

// Each position told holds a zero-width space or a paragraph end, or it is not taken.
bool ShownInsertions::holdsInsertion(int position) const {
    const QTextDocument& text = document();
    if (position < 0 || position >= text.characterCount() - 1)
        return false;
    const QChar c = text.characterAt(position);
    return c == QChar(ShownTextLimits::kZeroWidthSpace) || c == QChar::ParagraphSeparator;
}

// Joined to the last undo step, so that one undo takes the step and the item together. The joining
// cursor stands at 0, as the item's command does: any other place would add a move of the insertion
// point to the step.
void ShownInsertions::joinUndoItem(ShownChange change) {
    if (m_awaitingChange) {
        std::exchange(m_awaitingChange, nullptr)->tell(std::move(change));
        return;
    }
    QTextDocument& text = document();
    if (!text.isUndoRedoEnabled() || text.availableUndoSteps() == 0)
        return;
    auto* item = new TellAgain(*this);
    item->tell(std::move(change));
    QTextCursor join(&text);
    join.joinPreviousEditBlock();
    text.appendUndoItem(item);
    join.endEditBlock();
}

} // namespace cocoa::appkit
