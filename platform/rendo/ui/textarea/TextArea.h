#pragma once

// A box of text the user edits: its Handle is an RDOTextView, which answers NSTextView's selectors,
// so AppKit code that reaches through the Handle sees the same text and selection. Positions and
// lengths count UTF-16 units, as the text view's ranges do.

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
    Event<void()> TextChange { this, "TextChange" };
    // After the selection or the insertion point moves.
    Event<void()> SelChange { this, "SelChange" };

    TextArea();
    ~TextArea() override;

    String Text() const;
    void setText(const String& text);
    // Appends `text` at the end.
    void AddText(const String& text);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    bool Multiline() const { return m_multiline; }
    void setMultiline(bool multiline);
    bool HasVerticalScrollbar() const;
    void setHasVerticalScrollbar(bool shown);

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
    void setSelection(std::int64_t start, std::int64_t length);

    rendo::Color m_textColor;
    bool m_multiline { true };
    // Owns the connections to the editor's signals, which end with the control.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace rendo
