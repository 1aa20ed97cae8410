#pragma once

// A box of text the user edits: its Handle is an RDOScrollView (an NSScrollView) whose documentView
// is an RDOTextView, which answers NSTextView's selectors, so AppKit code that reaches through the
// Handle sees the same text and selection. The text view takes the focus and the keys; the scroll
// view draws the border and the focus ring. Positions and lengths count UTF-16 units, as the text
// view's ranges do.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/RectControl.h"

#include <memory>

class QObject;

namespace cocoa::appkit {
class TextEditor;
}

namespace rendo {

class TextArea : public RectControl {
public:
    // After every change of the text, by the user or by code.
    Event<void(), TextArea> TextChange { this, "TextChange" };
    // After the selection or the insertion point moves.
    Event<void(), TextArea> SelChange { this, "SelChange" };

    TextArea();
    ~TextArea() override;

    String Text() const;
    void setText(const String& text);
    // Appends `text` at the end.
    void AddText(const String& text);
    // Whether Tab types a tab; otherwise Tab and Shift-Tab move the focus on. Off unless asked for.
    bool AllowTabs() const;
    void setAllowTabs(bool allow);
    // Whether the selection is drawn only while the area has the focus. On unless turned off.
    bool HideSelection() const;
    void setHideSelection(bool hide);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    bool Multiline() const { return m_multiline; }
    void setMultiline(bool multiline);
    bool HasVerticalScrollbar() const;
    void setHasVerticalScrollbar(bool shown);
    // Off unless asked for: a multi-line area wraps its lines instead.
    bool HasHorizontalScrollbar() const;
    void setHasHorizontalScrollbar(bool shown);
    bool HasBorder() const;
    void setHasBorder(bool has);
    // Transparent shows what lies behind the area instead of the text background.
    bool Transparent() const;
    void setTransparent(bool transparent);
    // Whether pasted and dropped text keeps its styles.
    bool Styled() const;
    void setStyled(bool styled);
    // The height of each line as a multiple of the font's; 1.0 is single spacing. Values of 0 or less
    // raise InvalidArgumentException.
    double LineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);
    // Checks the spelling as the user types (the view's continuous spell checking).
    bool SpellChecking() const;
    void setSpellChecking(bool checking);
    // The most characters (UTF-16 units) the text may hold; what goes beyond is cut where it was
    // inserted. 0 is no limit; a negative limit raises InvalidArgumentException.
    std::int64_t MaximumCharactersAllowed() const { return m_maximumCharacters; }
    void setMaximumCharactersAllowed(std::int64_t maximum);

    std::int64_t SelStart() const;
    // Puts the insertion point there, clamped to the text.
    void setSelStart(std::int64_t start);
    std::int64_t SelLength() const;
    void setSelLength(std::int64_t length);
    String SelText() const;
    // Replaces the selection and selects the new text.
    void setSelText(const String& text);

    // Of the whole text, and of the text typed from then on.
    rendo::Color TextColor() const { return m_textColor; }
    void setTextColor(rendo::Color color);
    String FontName() const;
    void setFontName(const String& name);
    double FontSize() const;
    // Sizes of 0 or less leave the size as it is.
    void setFontSize(double size);

    // Of the selection: what its first character has, and what setting gives all of it.
    String SelTextFont() const;
    void setSelTextFont(const String& name);
    // The selection's font by its full name (family and style, as NSFont's fontName): what its first
    // character has; setting a name no font has leaves the text as it is.
    String SelectionFontName() const;
    void setSelectionFontName(const String& name);
    double SelTextSize() const;
    // Sizes of 0 or less leave the size as it is.
    void setSelTextSize(double size);
    bool SelBold() const;
    void setSelBold(bool bold);
    rendo::Color SelTextColor() const;
    void setSelTextColor(rendo::Color color);

protected:
    virtual void onTextChange() { TextChange.raise(); }
    virtual void onSelChange() { SelChange.raise(); }
    bool acceptsFocus() const override { return true; }

private:
    cocoa::appkit::TextEditor& editor() const;
    id textView() const { return m_textView; }
    void setSelection(std::int64_t start, std::int64_t length);
    void textChanged();
    // The whole text, and what is typed from then on, in the palette's text colour.
    void useTextRole();
    // Cuts what goes beyond MaximumCharactersAllowed; answers whether it cut anything.
    bool cutToMaximum();
    void applyLineSpacing();

    // The scroll view's document; owned, and bound to the control as its own view is.
    id m_textView;
    rendo::Color m_textColor;
    double m_lineSpacing { 1.0 };
    std::int64_t m_maximumCharacters { 0 };
    bool m_multiline { true };
    // Owns the connections to the editor's signals, which end with the control.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace rendo
