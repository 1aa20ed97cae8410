#pragma once

// Static text. FontName "System" and "SmallSystem" are the desktop's font at the sizes of the
// framework's system fonts; a font's name as NSFont's fontName answers it ("DejaVuSans-Bold") draws
// exactly that face, and any other name is a family. A FontSize of 0 keeps the size the name
// implies. Its view, a text field, has a `cell` that takes native text (setAttributedStringValue:):
// the string shows with its font, colour and alignment in place of Text, which keeps its own value,
// until a property of the text (Text, colour, font, alignment) is set again. The string's colour
// and the field's background (setBackgroundColor:, drawn after setDrawsBackground:YES) stay colour
// objects, resolved at every paint in the view's appearance.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/controls/HostedControl.h"
#include "platform/rendo/ui/controls/TextAlignments.h"

#include <cstdint>
#include <optional>

class QFont;
class QLabel;

namespace rendo {

class Label : public HostedControl {
public:
    Label();
    ~Label() override;

    String Text() const;
    void setText(const String& text);
    // Unless set, the system's text colour, and the label follows its window's appearance.
    Color TextColor() const { return m_textColor.value_or(Color::TextColor()); }
    void setTextColor(Color color);
    const String& FontName() const { return m_fontName; }
    void setFontName(const String& name);
    double FontSize() const { return m_fontSize; }
    // InvalidArgumentException for a negative size.
    void setFontSize(double size);
    // The framework's newer names for FontName and FontSize.
    const String& TextFont() const { return FontName(); }
    void setTextFont(const String& name) { setFontName(name); }
    double TextSize() const { return FontSize(); }
    void setTextSize(double size) { setFontSize(size); }
    bool Bold() const { return m_bold; }
    void setBold(bool bold);
    bool Italic() const { return m_italic; }
    void setItalic(bool italic);
    bool Underline() const { return m_underline; }
    void setUnderline(bool underline);
    TextAlignments TextAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignments alignment);
    bool Multiline() const { return m_multiline; }
    void setMultiline(bool multiline);
    // The text can be selected and copied, not edited.
    bool Selectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    // False fills the label with the window's background first.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // Text measured in the font the label draws its Text with (FontName, FontSize, Bold, Italic),
    // whether or not its view is in sight: the width of `text` on one line, the height of a line,
    // and the height of `text` wrapped at `wrapWidth` (0 or less: broken only at its line ends).
    double TextWidth(const String& text) const;
    double LineHeight() const;
    double TextHeight(const String& text, double wrapWidth) const;
    // Texts measured for an ellipsis in the process so far, by any label (for tests).
    static std::uint64_t elisionCount();

    // A label may carry controls (a button beside a heading's text), which move with it.
    bool holdsControls() const override { return true; }

protected:
    bool acceptsFocus() const override { return m_selectable; }

private:
    // The QLabel is made when the label's view comes into sight: until then the label keeps its
    // state, and nullptr answers.
    QLabel* madeLabel() const;
    QLabel* makeLabel() const;
    void applyAll(QLabel& shown) const;
    void applyNativeText(QLabel& shown) const;
    void textPropertyChanged(void (Label::*apply)(QLabel&) const);
    void applyText(QLabel& shown) const;
    QFont textFont() const;
    void applyFont(QLabel& shown) const;
    void applyTextColor(QLabel& shown) const;
    void applyAlignment(QLabel& shown) const;
    void applySelectable(QLabel& shown) const;
    void showAttributedText(id text);

    String m_text;
    std::optional<Color> m_textColor;
    String m_fontName { "System" };
    double m_fontSize { 0 };
    bool m_bold { false };
    bool m_italic { false };
    bool m_underline { false };
    TextAlignments m_alignment { TextAlignments::Default };
    bool m_multiline { false };
    bool m_selectable { false };
    bool m_transparent { true };
    // The cell's value shows in place of the label's own text.
    bool m_native { false };
};

} // namespace rendo
