#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"

#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace cocoa::appkit {

namespace {

// Joined to an undo step: the inserted characters to tell again once the step is undone (those it
// removed, where they were before it) or redone (those it inserted, where they are after it).
class TellAgain final : public QAbstractUndoItem {
public:
    TellAgain(ShownInsertions& insertions, std::vector<int> beforeStep, std::vector<int> afterStep)
        : m_insertions(&insertions)
        , m_beforeStep(std::move(beforeStep))
        , m_afterStep(std::move(afterStep)) {}

    void undo() override {
        if (m_insertions)
            m_insertions->tellAfterStep(m_beforeStep);
    }
    void redo() override {
        if (m_insertions)
            m_insertions->tellAfterStep(m_afterStep);
    }

private:
    QPointer<ShownInsertions> m_insertions;
    std::vector<int> m_beforeStep;
    std::vector<int> m_afterStep;
};

} // namespace

ShownInsertions::ShownInsertions(QTextDocument& document)
    : QObject(&document) {
    // Qt signals a change only to a document that has a layout.
    document.documentLayout();
    connect(&document, &QTextDocument::contentsChange, this,
            [this](int position, int, int) { contentsChange(position); });
}

QTextDocument& ShownInsertions::document() const {
    return *static_cast<QTextDocument*>(parent());
}

void ShownInsertions::clear() {
    m_cursors.clear();
    m_positions.clear();
    m_told.clear();
    m_replaying = false;
}

void ShownInsertions::add(const std::vector<int>& positions, bool undoable) {
    // Within an edit block (a drop inserts inside the one that moves the text) the change is not
    // signalled yet: the cursors know where the characters are now.
    refresh(0);
    insertSorted(positions);
    if (undoable && !positions.empty())
        joinUndoItem({}, positions);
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
    cursor.endEditBlock();
    add(inserted, true);
}

void ShownInsertions::tellAfterStep(const std::vector<int>& positions) {
    m_replaying = true;
    m_told.insert(m_told.end(), positions.begin(), positions.end());
}

void ShownInsertions::contentsChange(int position) {
    if (m_positions.empty() && !m_replaying)
        return;
    // Nothing before the change's start moved.
    refresh(std::size_t(std::lower_bound(m_positions.begin(), m_positions.end(), position) -
                        m_positions.begin()));
    if (m_replaying) {
        m_replaying = false;
        insertSorted(std::exchange(m_told, {}));
    }
}

// Reads the positions from `first` on back from the cursors, leaving out the characters removed.
// Their cursors are let go only at the next turn of the event loop: Qt's clear() signals a change
// while it holds its cursors aside, and puts back any that was let go meanwhile, to be written to
// once freed.
void ShownInsertions::refresh(std::size_t first) {
    std::vector<int> removed;
    std::size_t kept = first;
    for (std::size_t i = first; i < m_positions.size(); ++i) {
        QTextCursor& cursor = m_cursors[i];
        const int end = cursor.position();
        if (end - cursor.anchor() < 1) {
            removed.push_back(m_positions[i]);
            m_letGo.push_back(std::move(cursor));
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
    if (!removed.empty() && !m_lettingGo) {
        m_lettingGo = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_letGo.clear();
                m_lettingGo = false;
            },
            Qt::QueuedConnection);
    }
    // An undo or redo removes what its own items tell of.
    if (!removed.empty() && !m_replaying)
        joinUndoItem(std::move(removed), {});
}

// Each position holds a zero-width space or a paragraph end, or it is not told: what an undo item
// tells is checked against the text it finds.
void ShownInsertions::insertSorted(const std::vector<int>& positions) {
    QTextDocument& text = document();
    const int length = text.characterCount() - 1;
    for (const int position : positions) {
        if (position < 0 || position >= length)
            continue;
        const QChar c = text.characterAt(position);
        if (c != QChar(ShownTextLimits::kZeroWidthSpace) && c != QChar::ParagraphSeparator)
            continue;
        const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), position);
        if (at != m_positions.end() && *at == position)
            continue;
        QTextCursor cursor(&text);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setKeepPositionOnInsert(true);
        m_cursors.insert(m_cursors.begin() + (at - m_positions.begin()), cursor);
        m_positions.insert(at, position);
    }
}

// Joined to the last undo step, so that one undo takes the step and the item together. The joining
// cursor stands at 0, as the item's command does: any other place would add a move of the insertion
// point to the step.
void ShownInsertions::joinUndoItem(std::vector<int> beforeStep, std::vector<int> afterStep) {
    QTextDocument& text = document();
    if (!text.isUndoRedoEnabled() || text.availableUndoSteps() == 0)
        return;
    QTextCursor join(&text);
    join.joinPreviousEditBlock();
    text.appendUndoItem(new TellAgain(*this, std::move(beforeStep), std::move(afterStep)));
    join.endEditBlock();
}

} // namespace cocoa::appkit
