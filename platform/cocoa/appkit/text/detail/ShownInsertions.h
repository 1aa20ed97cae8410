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
// kept in order, so a change costs a look-up and the inserted characters after its start, and a
// document with none costs nothing.
//
// Undo and redo: a change with inserted characters within its extent, before or after it, joins an
// item to its undo step that holds its extent and those characters on each side. Qt moves every
// cursor once for each single edit of a step (an undo of a whole text's replacement is thousands), so
// an undo or a redo run through replay() lets the cursors go and places the characters by arithmetic
// outside the step's extent and by its item within it. That holds only when the step is the one
// change its item tells of; when it is not (a step that joined several changes, whose extent then
// holds characters no item tells of), the step is taken back and run again with the cursors held.

#include <QObject>
#include <QTextCursor>

#include <cstddef>
#include <functional>
#include <vector>

class QTextDocument;
class QTextDocumentFragment;

namespace cocoa::appkit {

// A change of the text with the inserted characters within its extent: positions [from, from +
// removed) before it, [from, from + added) after it.
struct ShownChange {
    int from { 0 };
    int removed { 0 };
    int added { 0 };
    std::vector<int> before;
    std::vector<int> after;
};

class ShownInsertions final : public QObject {
public:
    // Lives as long as `document`, its parent.
    explicit ShownInsertions(QTextDocument& document);

    // The characters at `positions`, ascending, were inserted only to show the text, within the edit
    // block that inserted them: they are the text's from the end of the block on.
    void add(const std::vector<int>& positions);
    void clear();
    // The positions of the inserted characters, ascending: all, and those within [from, to).
    const std::vector<int>& positions() const { return m_positions; }
    std::vector<int> within(int from, int to) const;
    bool isInserted(int position) const;
    // The document's own text between `from` and `to`: what they select, without the inserted
    // characters, as a fragment of formatted text.
    QTextDocumentFragment ownFragment(int from, int to) const;

    // Breaks and divides the text just put in at [from, to) as the reader breaks and divides what it
    // reads, so that a paste of a long word shows in time; called within the edit block that put it
    // in, whose undo step the insertions join.
    void limitInserted(int from, int to);

    // Runs `step`, an undo or a redo of the document, without cursors for Qt to move, and `inverse`,
    // which takes the step back, when the step's characters cannot be placed without them.
    void replay(const std::function<void()>& step, const std::function<void()>& inverse);
    // The cursors Qt held and moved through the last undo or redo: none for one run by replay() that
    // needed none, all for one run past it.
    std::size_t cursorsThroughLastStep() const { return m_cursorsThroughStep; }

    // Called by the undo items as the step in hand is undone (`undone`) or redone.
    void stepItemRan(const ShownChange& change, bool undone);

private:
    enum class Mode {
        Holding,   // cursors hold every character
        Replaying, // within replay(): no cursors, the characters placed at the step's change
        Uncertain, // within replay(): the step's characters cannot be placed without cursors
        Reverting, // the step taken back: the positions held before it hold again
    };

    void contentsChange(int from, int removed, int added);
    void heldChange(int from, int removed, int added);
    void replayedChange(int from, int removed, int added);
    // What replay()'s step tells of the characters within [from, from + removed) before it, now
    // within [from, from + added): nullptr when it tells nothing certain.
    const std::vector<int>* toldByStep(int from, int removed, int added) const;
    void refresh(std::size_t first);
    void mergeFresh();
    void holdAll();
    void holdAllQuietly();
    QTextCursor cursorFor(int position) const;
    bool holdsInsertion(int position) const;
    void letGo(std::vector<QTextCursor> cursors);
    // Whether the change just signalled was an edit, not an undo or a redo: only an edit joins an item.
    bool edited() const;
    void joinUndoItem(ShownChange change);
    QTextDocument& document() const;

    // While holding: m_cursors[i] selects the character at m_positions[i], as of the last change.
    std::vector<QTextCursor> m_cursors;
    std::vector<int> m_positions;
    // Characters added or told within a change not yet signalled, held apart until it is.
    std::vector<QTextCursor> m_fresh;
    Mode m_mode { Mode::Holding };
    // Within an undo or redo: whether an item ran, and the positions it tells, valid at its change.
    bool m_itemRan { false };
    std::vector<int> m_told;
    // Within replay(): the items that ran, with whether they were undone.
    std::vector<std::pair<const ShownChange*, bool>> m_stepItems;
    bool m_inReplay { false };
    std::size_t m_cursorsThroughStep { 0 };
    // Whether Qt told of a new undo step since the last change, and the steps after that change.
    bool m_stepAdded { false };
    int m_undoSteps { 0 };
    // Cursors of removed characters, let go at the next turn of the event loop.
    std::vector<QTextCursor> m_letGo;
    bool m_lettingGo { false };
};

} // namespace cocoa::appkit
