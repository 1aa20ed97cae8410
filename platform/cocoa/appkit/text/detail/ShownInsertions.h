#pragma once

// The characters a text view put into its document only so that the text shows in time (a zero-width
// space that breaks a long word, a paragraph end that divides a long paragraph; ShownTextLimits.h),
// known by where the code that inserted them put them, never by a format: typing, a paste or a merge
// copies formats, so a character typed beside an inserted one took its mark and was left out of the
// file. Saving leaves exactly these characters out, and a copy gives the clipboard the text without
// them.
//
// The positions are kept in order and moved by arithmetic at each change Qt signals, with no cursor
// registered for them: Qt visits every registered cursor at every single edit, and signals each one
// it moved, so a cursor per character made a keystroke or an undo step cost all of them (with
// 100,000: some 30 ms a keystroke at the start of the text, 100 ms a step letting them go and
// placing them again). A change tells where it began, what it removed and what it added: the
// characters before it stay, those after it move by the difference, and those within its extent
// stay when it changed formats alone (no paragraph in it carries the document's revision, which Qt
// stamps on each paragraph whose text an edit changed, while it keeps undo steps) and otherwise go
// with the text it replaced (a key typed, a paste or a replacement over a selection). That does not
// hold for several edits Qt signals as one change, whose extent holds the text between them too,
// nor for an input method's commit, signalled as a change of its whole paragraph, nor for a paste at
// a paragraph's start, which gives the paragraph the pasted one's format: the paths that may make
// them (an input method's event, a paste, a drop, the text storage's edits) run within holdWhile(),
// which holds the characters in the paragraphs they may touch (a paste: but those it replaces) by
// cursors that select them (their start moves with text put before the character, their end stays
// before text put after it, keepPositionOnInsert) until they return, and a view that keeps no undo
// steps holds them all.
// A key needs none: what it puts in place of the selection is the one change it makes. An inserted
// character is never guessed: one that such a change left within its extent, unheld, counts as the
// user's from then on and is saved; a guess the other way could drop one of the user's letters from
// the file. Only a zero-width space or a paragraph end is taken at a position, and what leaves the
// document leaves out only such a character (leftOutWithin).
//
// Undo and redo: a change with inserted characters within its extent, before or after it, joins an
// item to its undo step that holds its extent and those characters on each side. An undo or a redo
// run through replay() places the characters within the step's extent by its item and moves the
// rest by arithmetic, placing and letting go no cursor. That holds only when the step is the one
// change its item tells of; when it is not (a step that joined several changes, whose extent then
// holds characters no item tells of), the step is taken back and run again with the characters
// within its extent held by cursors.

#include "platform/cocoa/appkit/text/detail/OwnText.h"
#include "platform/cocoa/appkit/text/detail/ShownPositions.h"

#include <QObject>
#include <QTextCursor>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;
class QTextDocumentFragment;

namespace cocoa::appkit {

class TellAgain;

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

    // Begins the edit block of `block` whose inserted characters tellAtEnd() tells.
    void beginTelling(QTextCursor& block);
    // The characters at `positions`, ascending, were inserted only to show the text within the edit
    // block `block` holds open (beginTelling), which ends here: they are the text's from its end on.
    // Taken as they stand at the change the end signals, with no cursor each: Qt keeps a document's
    // cursors in a hash that never shrinks and walks it at every single edit, so a cursor each, once,
    // made every later edit of the document slower. Within an outer block, which signals later, each
    // is held by a cursor until it does. The change's undo item joins a block that changed the text
    // before it ends: joined from within the change's signal, Qt took in the change twice.
    void tellAtEnd(QTextCursor& block, std::vector<int> positions);
    void clear();
    // The positions of the inserted characters, ascending: all, and those within [from, to).
    std::vector<int> positions() const { return m_positions.all(); }
    std::size_t count() const { return m_positions.size(); }
    std::vector<int> within(int from, int to) const { return m_positions.within(from, to); }
    // The positions written one by one so far (ShownPositions::written).
    std::size_t positionsWritten() const { return m_positions.written(); }
    bool isInserted(int position) const;
    // The positions within [from, to) of the characters to leave out of what leaves the document (the
    // writer, a copy): those told that hold an inserted kind of character (a zero-width space, a
    // paragraph end). Any other character at a told position is the user's: it stays, and its
    // position is forgotten.
    std::vector<int> leftOutWithin(int from, int to);
    // The document's own text between `from` and `to`: what they select, without the characters
    // leftOutWithin() them, as a fragment of formatted text.
    QTextDocumentFragment ownFragment(int from, int to);
    // The whole document's own text as find searches it, a no-break space read as a blank: made
    // again only once the text or the positions changed, since the find bar searches at each key.
    const OwnText& searchedText();
    // How many times searchedText() read the document.
    std::size_t searchedTextsMade() const { return m_searchedTextsMade; }

    // Breaks and divides the text just put in at [from, to) as the reader breaks and divides what it
    // reads, so that a paste of a long word shows in time, and ends `block`, the edit block that put
    // it in (beginTelling), whose undo step the insertions join (tellAtEnd).
    void limitInserted(QTextCursor& block, int from, int to);

    // Runs `edit`, whose edits Qt may signal as one change, with the characters in the paragraphs
    // from `from`'s to `to`'s held by cursors. Called where no change is pending (out of an edit
    // block): within another hold it holds nothing more.
    void holdWhile(int from, int to, const std::function<void()>& edit);
    // The same for `edit`, which removes [from, to) or changes nothing (a paste over the selection):
    // the characters it removes are not held, so a paste over the whole text holds none.
    void holdBesideReplaced(int from, int to, const std::function<void()>& edit);
    // The same for an edit that spans the calls of a text storage's beginEditing and endEditing.
    void beginHolding(int from, int to);
    void endHolding();

    // Runs `step`, an undo or a redo of the document, without cursors for Qt to move, and `inverse`,
    // which takes the step back, when the step's characters cannot be placed without them.
    void replay(const std::function<void()>& step, const std::function<void()>& inverse);
    // The cursors Qt held and moved through the last undo or redo: none for one run by replay() that
    // needed none, those within the step's extent for one run again.
    std::size_t cursorsThroughLastStep() const { return m_cursorsThroughStep; }
    // The cursors placed so far: each one costs a registration, a visit by Qt at every single edit
    // until it is let go, and letting go.
    std::size_t cursorsPlaced() const { return m_cursorsPlaced; }
    // The cursors placed and not yet let go, which Qt visits at every single edit.
    std::size_t cursorsHeld() const { return m_held.size() + m_fresh.size(); }

    // Called by the undo items as the step in hand is undone (`undone`) or redone.
    void stepItemRan(const ShownChange& change, bool undone);

private:
    enum class Mode {
        Steady,    // positions moved by arithmetic, the characters of a hold by their cursors
        Replaying, // within replay(): the characters placed at the step's change
        Uncertain, // within replay(): the step's characters cannot be placed without cursors
        Reverting, // the step taken back: the positions held before it hold again
    };
    // A character held by a cursor that selects it, at its position as of the last change.
    struct Held {
        int position;
        QTextCursor cursor;
    };

    // The characters at `positions`, ascending, held by cursors until the next change is signalled.
    void add(const std::vector<int>& positions);
    // Puts in the breaks and divisions of [from, to) (limitInserted); their positions, ascending.
    std::vector<int> breakAndDivide(int from, int to);
    void contentsChange(int from, int removed, int added);
    void steadyChange(int from, int removed, int added);
    void replayedChange(int from, int removed, int added);
    // The positions within [from, from + added) after a change: of the characters held, told and
    // added, and of those within [from, from + removed) before it that a change of formats kept.
    std::vector<int> placedWithin(int from, int removed, int added, const std::vector<int>& before);
    // Whether the change only changed formats: Qt marks each paragraph whose text an edit changed
    // with the document's revision, and does so only while it keeps undo steps.
    bool formatsOnly(int from, int removed, int added) const;
    // What replay()'s step tells of the characters within [from, from + removed) before it, now
    // within [from, from + added): nullptr when it tells nothing certain.
    const std::vector<int>* toldByStep(int from, int removed, int added) const;
    // Holds the characters within [from, to) by cursors; `quietly` out of a change's signal.
    void hold(int from, int to, bool quietly);
    // Where the paragraph holding `position` starts, and where the one holding `position` ends.
    int paragraphStart(int position) const;
    int paragraphEnd(int position) const;
    void letGo(std::vector<QTextCursor> cursors);
    void letGoHeld();
    QTextCursor cursorFor(int position);
    bool holdsInsertion(int position) const;
    // Whether the change just signalled was an edit, not an undo or a redo: only an edit joins an item.
    bool edited() const;
    void joinUndoItem(ShownChange change);
    QTextDocument& document() const;

    ShownPositions m_positions;
    std::optional<OwnText> m_searched;
    std::size_t m_searchedTextsMade { 0 };
    // The characters held, in order, while a hold lasts or a step runs again.
    std::vector<Held> m_held;
    int m_holdDepth { 0 };
    // Characters added or told within a change not yet signalled, held apart until it is.
    std::vector<QTextCursor> m_fresh;
    // Characters told as an edit block ends, where they stand: taken at the change it signals, whose
    // undo item, joined before, is told it.
    std::vector<int> m_toldAtEnd;
    TellAgain* m_awaitingChange { nullptr };
    // The undo commands when the telling block began: a block that added none changed nothing.
    int m_commandsBeforeBlock { 0 };
    Mode m_mode { Mode::Steady };
    // Within an undo or redo: whether an item ran, and the positions it tells, valid at its change.
    bool m_itemRan { false };
    std::vector<int> m_told;
    // Within replay(): the items that ran, with whether they were undone, and the extent of a step
    // that cannot be placed without cursors, before it.
    std::vector<std::pair<const ShownChange*, bool>> m_stepItems;
    int m_stepFrom { 0 };
    int m_stepRemoved { 0 };
    bool m_inReplay { false };
    std::size_t m_cursorsThroughStep { 0 };
    std::size_t m_cursorsPlaced { 0 };
    // Whether Qt told of a new undo step since the last change, and the steps after that change.
    bool m_stepAdded { false };
    int m_undoSteps { 0 };
    // Cursors of removed characters, let go at the next turn of the event loop.
    std::vector<QTextCursor> m_letGo;
    bool m_lettingGo { false };
};

} // namespace cocoa::appkit
