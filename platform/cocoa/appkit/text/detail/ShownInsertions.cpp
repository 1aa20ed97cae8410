#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"

#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace cocoa::appkit {

namespace {

// Joined to an undo step: its change, told again as the step is undone or redone.
class TellAgain final : public QAbstractUndoItem {
public:
    TellAgain(ShownInsertions& insertions, ShownChange change)
        : m_insertions(&insertions)
        , m_change(std::move(change)) {}

    void undo() override {
        if (m_insertions)
            m_insertions->stepItemRan(m_change, true);
    }
    void redo() override {
        if (m_insertions)
            m_insertions->stepItemRan(m_change, false);
    }

private:
    QPointer<ShownInsertions> m_insertions;
    ShownChange m_change;
};

} // namespace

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
    m_cursors.clear();
    m_positions.clear();
    m_fresh.clear();
    m_told.clear();
    m_itemRan = false;
}

void ShownInsertions::add(const std::vector<int>& positions) {
    for (const int position : positions)
        if (holdsInsertion(position))
            m_fresh.push_back(cursorFor(position));
}

std::vector<int> ShownInsertions::within(int from, int to) const {
    return { std::lower_bound(m_positions.begin(), m_positions.end(), from),
             std::lower_bound(m_positions.begin(), m_positions.end(), to) };
}

bool ShownInsertions::isInserted(int position) const {
    return std::binary_search(m_positions.begin(), m_positions.end(), position);
}

QTextDocumentFragment ShownInsertions::ownFragment(int from, int to) const {
    QTextCursor range(&document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const std::vector<int> inserted = within(from, to);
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

// A text no longer than the bound on an unbroken run neither breaks nor divides: a typed word or a
// short paste costs nothing. The limits see the text alone, not the word it went into, so a word
// runs to at most twice the bound between breaks.
void ShownInsertions::limitInserted(int from, int to) {
    if (to - from <= ShownTextLimits::kMaxUnbroken)
        return;
    QTextCursor range(&document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    ShownTextLimits limits;
    ShownRun shown;
    // A paste is the user's: past a bound that refuses a file it goes in all the same. The size
    // counts only for the height that refuses a file.
    for (const QChar c : range.selectedText())
        limits.append(c, 12, shown);
    if (shown.insertions.empty())
        return;
    std::vector<int> inserted;
    QTextCursor cursor(&document());
    cursor.setPosition(from + int(shown.insertions.front()));
    cursor.joinPreviousEditBlock();
    for (const qsizetype at : shown.insertions) {
        const int position = from + int(at);
        cursor.setPosition(position);
        if (shown.text[at] == QChar(ShownTextLimits::kZeroWidthSpace))
            cursor.insertText(QString(QChar(ShownTextLimits::kZeroWidthSpace)));
        else
            cursor.insertBlock();
        inserted.push_back(position);
    }
    add(inserted);
    cursor.endEditBlock();
}

void ShownInsertions::replay(const std::function<void()>& step, const std::function<void()>& inverse) {
    m_cursorsThroughStep = 0;
    const bool was = std::exchange(m_inReplay, true);
    if (m_positions.empty() && m_fresh.empty()) {
        step();
        m_inReplay = was;
        return;
    }
    // Out of a signal, the cursors can go at once, those of removed characters with them: Qt moves
    // every cursor it holds.
    m_cursors.clear();
    m_letGo.clear();
    m_told.clear();
    m_itemRan = false;
    m_stepItems.clear();
    // A step that changed nothing signalled nothing.
    const auto holdIfUnsignalled = [this] {
        if (m_mode != Mode::Holding) {
            m_mode = Mode::Holding;
            holdAllQuietly();
        }
    };
    m_mode = Mode::Replaying;
    step();
    if (m_mode == Mode::Uncertain) {
        m_mode = Mode::Reverting;
        inverse();
        holdIfUnsignalled();
        m_cursorsThroughStep = m_cursors.size();
        step();
    }
    holdIfUnsignalled();
    m_stepItems.clear();
    m_inReplay = was;
}

void ShownInsertions::stepItemRan(const ShownChange& change, bool undone) {
    if (m_mode == Mode::Replaying)
        m_stepItems.emplace_back(&change, undone);
    if (m_mode != Mode::Holding)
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
    switch (m_mode) {
    case Mode::Holding:
        heldChange(from, removed, added);
        break;
    case Mode::Replaying:
        replayedChange(from, removed, added);
        break;
    case Mode::Uncertain:
        break;
    case Mode::Reverting:
        // The text is as it was before the step, and so are the positions.
        holdAll();
        m_mode = Mode::Holding;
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

void ShownInsertions::heldChange(int from, int removed, int added) {
    const bool told = std::exchange(m_itemRan, false);
    const bool edit = !told && edited();
    if (!edit)
        m_cursorsThroughStep = m_cursors.size();
    if (m_positions.empty() && m_fresh.empty() && !told)
        return;
    ShownChange change { from, removed, added, within(from, from + removed), {} };
    if (told)
        add(std::exchange(m_told, {}));
    // Nothing before the change's start moved.
    refresh(
        std::size_t(std::lower_bound(m_positions.begin(), m_positions.end(), from) - m_positions.begin()));
    mergeFresh();
    if (!edit)
        return;
    change.after = within(from, from + added);
    if (!change.before.empty() || !change.after.empty())
        joinUndoItem(std::move(change));
}

// Outside the step's extent the characters moved by what it added and removed; within it they are
// what its item tells. Held by cursors again, they move with the edits that follow.
void ShownInsertions::replayedChange(int from, int removed, int added) {
    const std::vector<int>* told = toldByStep(from, removed, added);
    if (!told) {
        m_mode = Mode::Uncertain;
        return;
    }
    const auto start = std::lower_bound(m_positions.begin(), m_positions.end(), from);
    const auto end = std::lower_bound(start, m_positions.end(), from + removed);
    std::vector<int> positions;
    positions.reserve(m_positions.size() - std::size_t(end - start) + told->size());
    positions.insert(positions.end(), m_positions.begin(), start);
    positions.insert(positions.end(), told->begin(), told->end());
    for (auto after = end; after != m_positions.end(); ++after)
        positions.push_back(*after + added - removed);
    m_positions = std::move(positions);
    holdAll();
    m_mode = Mode::Holding;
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

// Reads the positions from `first` on back from the cursors, leaving out the characters removed.
void ShownInsertions::refresh(std::size_t first) {
    std::vector<QTextCursor> removed;
    std::size_t kept = first;
    for (std::size_t i = first; i < m_positions.size(); ++i) {
        QTextCursor& cursor = m_cursors[i];
        const int end = cursor.position();
        if (end - cursor.anchor() < 1) {
            removed.push_back(std::move(cursor));
            continue;
        }
        // Text put at the character's start in an edit that keeps cursors there (an undo of a
        // deletion) stays inside the selection: it selects the character alone again.
        if (end - cursor.anchor() > 1) {
            cursor.setPosition(end - 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        m_positions[kept] = end - 1;
        if (kept != i)
            m_cursors[kept] = std::move(cursor);
        ++kept;
    }
    m_positions.resize(kept);
    m_cursors.resize(kept);
    letGo(std::move(removed));
}

// The cursors added or told within the change join those held, in one pass: one that selects a
// character held already, or nothing any more, goes.
void ShownInsertions::mergeFresh() {
    if (m_fresh.empty())
        return;
    std::vector<std::pair<int, QTextCursor>> fresh;
    std::vector<QTextCursor> gone;
    for (QTextCursor& cursor : std::exchange(m_fresh, {})) {
        const int end = cursor.position();
        if (end - cursor.anchor() == 1)
            fresh.emplace_back(end - 1, std::move(cursor));
        else
            gone.push_back(std::move(cursor));
    }
    std::ranges::sort(fresh, {}, &std::pair<int, QTextCursor>::first);
    std::vector<int> positions;
    std::vector<QTextCursor> cursors;
    positions.reserve(m_positions.size() + fresh.size());
    cursors.reserve(m_positions.size() + fresh.size());
    std::size_t held = 0;
    const auto keepHeldBefore = [&](int position) {
        for (; held < m_positions.size() && m_positions[held] < position; ++held) {
            positions.push_back(m_positions[held]);
            cursors.push_back(std::move(m_cursors[held]));
        }
    };
    for (auto& [position, cursor] : fresh) {
        keepHeldBefore(position);
        const bool known = (held < m_positions.size() && m_positions[held] == position) ||
                           (!positions.empty() && positions.back() == position);
        if (known) {
            gone.push_back(std::move(cursor));
            continue;
        }
        positions.push_back(position);
        cursors.push_back(std::move(cursor));
    }
    keepHeldBefore(std::numeric_limits<int>::max());
    m_positions = std::move(positions);
    m_cursors = std::move(cursors);
    letGo(std::move(gone));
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

// Within a change's signal or an edit block, where a cursor placed lays nothing out.
void ShownInsertions::holdAll() {
    m_cursors.clear();
    m_cursors.reserve(m_positions.size());
    for (const int position : m_positions)
        m_cursors.push_back(cursorFor(position));
}

// Outside an edit block a cursor placed lays out the paragraph it stands in at once: the positions
// are held within one that changes nothing and tells nobody.
void ShownInsertions::holdAllQuietly() {
    const QSignalBlocker quiet(&document());
    QTextCursor block(&document());
    block.beginEditBlock();
    holdAll();
    block.endEditBlock();
}

QTextCursor ShownInsertions::cursorFor(int position) const {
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
    QTextDocument& text = document();
    if (!text.isUndoRedoEnabled() || text.availableUndoSteps() == 0)
        return;
    QTextCursor join(&text);
    join.joinPreviousEditBlock();
    text.appendUndoItem(new TellAgain(*this, std::move(change)));
    join.endEditBlock();
}

} // namespace cocoa::appkit
