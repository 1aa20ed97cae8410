#pragma once

// The Qt editor behind an NSTextView, hosted in the view's widget (NativeWidgets.h, hostWidget), so
// its input goes through the window and its focus is the view's. It keeps what the text view is
// asked that Qt's editor has no place for: the delegate and the settings AppKit only stores.

#include "platform/cocoa/appkit/text/detail/ShapesInSight.h"
#include "platform/cocoa/foundation/NSRange.h"
#include "platform/objc/Types.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace objc {
class ClassBuilder;
}

namespace cocoa::appkit {

class ShownInsertions;

class TextEditor final : public QTextEdit {
public:
    explicit TextEditor(id view);
    ~TextEditor() override;

    id view() const { return m_view; }
    id delegate() const { return m_delegate; }
    void setDelegate(id delegate) { m_delegate = delegate; }
    // An editable text is selectable too; a text neither takes no mouse or key input at all.
    void setEditable(bool editable);
    bool isSelectable() const;
    void setSelectable(bool selectable);

    // The objects of the text system made for the editor (its NSTextStorage, NSLayoutManager and
    // NSTextContainer), by class name; nil until made. The editor keeps them alive.
    // `bind` ties a new one to the editor.
    id companion(const std::string& className, const std::function<void(id)>& bind);
    bool flag(const std::string& name, bool fallback) const;
    // Some settings take effect at once: the text's marks, the formatting bar.
    void setFlag(const std::string& name, bool value);
    // AppKit's text checking types (NSTextCheckingTypes) the view checks its text for.
    std::uint64_t checkingTypes() const { return m_checkingTypes; }
    void setCheckingTypes(std::uint64_t types) { m_checkingTypes = types; }
    // Runs a change made by code: the delegate hears only of the user's edits and insertText:.
    void changeQuietly(const std::function<void()>& change);
    // A cursor selecting `range` of the text; NSRangeException when it reaches past the end.
    QTextCursor cursorFor(NSRange range) const;
    // Raises NSRangeException when the range reaches past the text.
    void requireWithinText(NSRange range) const;
    // The length of the plain text, counted without copying it (a megabyte at each keystroke).
    int textLength() const { return document()->characterCount() - 1; }
    // Lays the text out now, at the view's size, even while the view is hidden.
    void ensureLayout();
    // Scrolls as little as shows the start of `range`; the selection stays.
    void scrollToShow(NSRange range);
    // Whether the selection is drawn only while the editor has the focus.
    bool hidesUnfocusedSelection() const { return m_hidesUnfocusedSelection; }
    void setHidesUnfocusedSelection(bool hides);
    // The match a find interface found, marked while the keyboard is elsewhere (in the find field),
    // in place of the selection; a null cursor, or the editor taking the focus, removes the mark.
    void setFindIndicator(const QTextCursor& match);
    // Whether the editor draws in a dark appearance: its palette is its view's appearance's.
    bool showsDark() const;
    // Room above the text, for the formatting bar. The text's pixels move with the text, and only
    // the strip the move uncovers is drawn again, as a scroll draws it.
    void setTopMargin(int height);
    // The characters put into the text only to show it (detail/ShownInsertions.h).
    ShownInsertions& shownInsertions() const { return *m_shownInsertions; }
    // The shaped lines kept for the paragraphs in sight (detail/ShapesInSight.h).
    const ShapesInSight& shapesInSight() const { return m_shapesInSight; }
    // The first and last paragraphs of a change of `added` characters at `from` that come into sight
    // with it, told before Qt lays it out; invalid for a change made elsewhere (by code, out of sight).
    std::pair<QTextBlock, QTextBlock> changeComingIntoSight(int from, int added) const;
    // Puts `text` in place of the selection as plain text, a long word broken and a long paragraph
    // divided to show as a paste is.
    void insertShownPlainText(const QString& text);
    // Replaces the text with `text`, as setPlainText does and not to be undone, broken and divided
    // as a paste is.
    void setShownPlainText(const QString& text);
    // Undoes (`undoing`) or redoes a step as undo() and redo() do, at a cost bounded by what the step
    // changes however many characters the text holds that were put in only to show it.
    void replayStep(bool undoing);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Dynamic colours, and colours mapped for a dark appearance, follow the appearance.
    void changeEvent(QEvent* event) override;
    // Becoming the first responder tells the font manager the selection's font, as a move of the
    // insertion point does, so the font panel opens on the text's own font; the selection shows in
    // place of a find mark.
    void focusInEvent(QFocusEvent* event) override;
    // Qt's own menu, whose Undo and Redo run as the keyboard's do.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // With tabChangesFocus, Tab and Shift-Tab are left to the window, which moves the focus on.
    // What is typed then takes the view's automatic substitutions and completion, and a whole word
    // deleted its smart deletion.
    void keyPressEvent(QKeyEvent* event) override;
    // Images are taken from a paste or a drop only while the view imports graphics; a pasted word
    // is set apart with smart insertion, and a long one broken to show as the reader breaks it.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // A drop and an input method's event hold the inserted characters they may touch
    // (ShownInsertions::holdWhile), as a paste does.
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A copy, a cut or a drag takes the document's own text: without what was put in only to show it.
    QMimeData* createMimeDataFromSelection() const override;

private:
    void applyInteraction(bool editable);
    // Scrolls as a viewport grown by `growth` at its top scrolls, before it grows.
    void scrollBeforeGrowing(int growth);
    // What a key does once Undo, Redo and a Tab that leaves are told apart.
    void editByKey(QKeyEvent* event);
    // Runs `edit`, which puts text in place of the selection, with the inserted characters in the
    // selection's paragraphs held but those it replaces.
    void holdAroundSelection(const std::function<void()>& edit);
    // Whether the key deletes one character put in only to show the text, the one beside the
    // insertion point.
    bool deletesInsertedCharacter(const QKeyEvent& event) const;
    // Runs `insert`, which puts text in place of the selection, and breaks and divides what it put
    // in before Qt lays any of it out; answers where the text went in.
    int insertShown(const std::function<void()>& insert);
    void tellDelegate(const char* selector, const char* notification);

    id m_view;
    ShownInsertions* m_shownInsertions; // a child of the document
    ShapesInSight m_shapesInSight;
    id m_delegate { nil };
    std::map<std::string, id> m_companions;
    bool m_quiet { false };
    bool m_selectable { true };
    bool m_hidesUnfocusedSelection { false };
    bool m_showsFindIndicator { false };
    std::map<std::string, bool> m_flags;
    std::uint64_t m_checkingTypes { 0 };
};

// Checks the whole text for the editor's checking types and marks (TextChecking.cpp).
void checkText(TextEditor& editor);
// Draws the marks the options ask for (misspelt words, repeated words, colours mapped for a dark
// appearance) and the text's dynamic colours in the editor's appearance, over the whole text and over
// each paragraph as it changes.
void updateTextMarks(TextEditor& editor);
// After text was given colours: starts the marks when it now holds dynamic colours and none are drawn.
void followDynamicColors(TextEditor& editor);
// Replaces a misspelt word just ended by the typed character with the dictionary's first suggestion.
void correctWordBeforeTyped(TextEditor& editor);
// Makes the addresses of one paragraph links.
void markLinksIn(TextEditor& editor, const QTextBlock& block);
// The automatic substitutions the view's options ask for, after `typed` went in (TextSubstitutions.cpp).
void applyTypingSubstitutions(TextEditor& editor, const QString& typed);

// Shows or hides the formatting bar above the text (FormattingBar.cpp).
void showFormattingBar(TextEditor& editor, bool shown);
// Smart insert and delete (SmartEditing.cpp): whether the selection is whole words; after a deletion,
// removes a blank left over; after a paste that began at `start`, sets the pasted word apart.
bool selectsWholeWords(const TextEditor& editor);
void removeLeftoverBlank(TextEditor& editor);
void separatePastedWord(TextEditor& editor, int start);
// Offers completions of the word being typed after a pause (TextCompletion.cpp).
void offerCompletions(TextEditor& editor, const QString& typed);
// Image editing (ImageEditing.cpp): images resized by their corner while allowed; the place of the
// image at `position` in the viewport, nullopt for no image there.
void allowImageEditing(TextEditor& editor, bool allowed);
std::optional<QRectF> imageRectAt(const TextEditor& editor, int position);

// The text services (TextServices.cpp): find, fonts and links.
void addTextServiceMethods(objc::ClassBuilder& builder);
// The find interface's methods (TextFinding.cpp).
void addFindMethods(objc::ClassBuilder& builder);
// writeRTFDToFile:atomically: and readRTFDFromFile: (RTFD.cpp).
void addRTFDMethods(objc::ClassBuilder& builder);
// Makes the selection a link to `address`; an empty address removes its link.
void setSelectionLink(TextEditor& editor, const QString& address);
// Tells the font manager the selection's font while the view uses the font panel.
void tellFontManager(TextEditor& editor);

} // namespace cocoa::appkit
