#pragma once

// The characters a text view put into its document only so that the text shows in time (a zero-width
// space that breaks a long word, a paragraph end that divides a long paragraph; ShownTextLimits.h),
// known by where the code that inserted them put them, never by a format: typing, a paste or a merge
// copies formats, so a character typed beside an inserted one took its mark and was left out of the
// file. Saving leaves exactly these characters out, and a copy gives the clipboard the text without
// them.
//
// Each inserted character is held by a QTextCursor that selects it, so Qt moves it with each single
// edit of the document, however many one change holds (a drop moves text out of one place and into
// another in one change, and text storage edits between beginEditing and endEditing are one change).
// The cursor's start moves with text put before the character and its end stays before text put after
// it (keepPositionOnInsert), so nothing typed beside the character joins it; an edit that removes the
// character closes the selection, and it is then the text's no more. A format change moves no cursor.
// After each change the positions from its start on are read back from the cursors; the positions are
// kept in order, so a change costs a look-up and the inserted characters after its start (Qt's own
// cost per cursor is of the same kind), and a document with none costs nothing.
//
// Undo and redo: when an edit removes inserted characters, an item joined to its undo step tells them
// again after the step is undone; text inserted with insertions (a paste) joins an item that tells
// them again after the step is redone. Qt restores the text, not the cursors.

#include <QObject>
#include <QTextCursor>

#include <cstddef>
#include <vector>

class QTextDocument;
class QTextDocumentFragment;

namespace cocoa::appkit {

class ShownInsertions final : public QObject {
public:
    // Lives as long as `document`, its parent.
    explicit ShownInsertions(QTextDocument& document);

    // The characters at `positions`, ascending, were inserted only to show the text. `undoable`:
    // joined to the document's last undo step, so that a redo of it tells them again.
    void add(const std::vector<int>& positions, bool undoable = false);
    void clear();
    // The positions of the inserted characters, ascending: all, and those within [from, to).
    const std::vector<int>& positions() const { return m_positions; }
    std::vector<int> within(int from, int to) const;
    bool isInserted(int position) const;
    // The document's own text between `from` and `to`: what they select, without the inserted
    // characters, as a fragment of formatted text.
    QTextDocumentFragment ownFragment(int from, int to) const;

    // Breaks and divides the text just put in at [from, to) as the reader breaks and divides what it
    // reads, so that a paste of a long word shows in time; the insertions join the document's last
    // undo step.
    void limitInserted(int from, int to);

    // Called by the undo items: the positions to tell again once the step in hand has been undone or
    // redone (at its change, which Qt signals after the whole step).
    void tellAfterStep(const std::vector<int>& positions);

private:
    void contentsChange(int position);
    void refresh(std::size_t first);
    void insertSorted(const std::vector<int>& positions);
    void joinUndoItem(std::vector<int> beforeStep, std::vector<int> afterStep);
    QTextDocument& document() const;

    // In step: m_cursors[i] selects the character at m_positions[i], as of the last change.
    std::vector<QTextCursor> m_cursors;
    std::vector<int> m_positions;
    // Within an undo or redo: the positions its items tell, taken in at its change.
    bool m_replaying { false };
    std::vector<int> m_told;
    // Cursors of removed characters, let go at the next turn of the event loop.
    std::vector<QTextCursor> m_letGo;
    bool m_lettingGo { false };
};

} // namespace cocoa::appkit
