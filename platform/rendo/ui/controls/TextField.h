#pragma once

// A one-line text field. TextChange follows every change of Text, typed or set by code; Action
// follows Return. KeyDown sees each key first: True keeps it from the field. Selection positions
// and lengths count UTF-16 units from 0, as the text area's and the native field's ranges do: a
// character outside the Basic Multilingual Plane counts as two.

#include "platform/rendo/ui/controls/HostedControl.h"
#include "platform/rendo/ui/controls/TextAlignments.h"

class QLineEdit;

namespace rendo {

class TextField : public HostedControl {
public:
    Event<void(), TextField> TextChange { this, "TextChange" };
    Event<void(), TextField> Action { this, "Action" };

    TextField();

    String Text() const;
    void setText(const String& text);
    // The grey hint shown while the field is empty; Hint is the framework's newer name.
    String CueText() const;
    void setCueText(const String& text);
    String Hint() const { return CueText(); }
    void setHint(const String& text) { setCueText(text); }
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    bool Password() const;
    void setPassword(bool password);
    // 0: no limit. InvalidArgumentException for a negative count.
    std::int64_t MaximumCharactersAllowed() const { return m_maximumCharacters; }
    void setMaximumCharactersAllowed(std::int64_t count);
    TextAlignments Alignment() const { return m_alignment; }
    void setAlignment(TextAlignments alignment);
    bool HasBorder() const;
    void setHasBorder(bool border);
    // What may be typed, one mask character per position; empty: anything. Text reads what was
    // typed, without the mask's blanks.
    //   #, 9  a digit, or nothing     0  a digit
    //   ?     a letter, or nothing    L  a letter
    //   a     a letter or digit, or nothing    A  a letter or digit
    //   C     any character, or nothing        &  any character
    //   >     what follows upper case          <  what follows lower case
    //   \x   the character x itself; any other character stands for itself.
    const String& Mask() const { return m_mask; }
    void setMask(const String& mask);

    std::int64_t SelStart() const;
    void setSelStart(std::int64_t start);
    std::int64_t SelLength() const;
    void setSelLength(std::int64_t length);
    String SelText() const;
    // Replaces the selection, leaving the insertion point after the new text.
    void setSelText(const String& text);

protected:
    virtual void onTextChange() { TextChange.raise(); }
    virtual void onAction() { Action.raise(); }
    bool acceptsFocus() const override { return true; }
    // A rounded bezel given to the view's cell (setBezelStyle: 1) rounds the field's ends.
    void nativeViewChanged(SEL setter) override;

private:
    QLineEdit* lineEdit() const;

    std::int64_t m_maximumCharacters { 0 };
    TextAlignments m_alignment { TextAlignments::Default };
    String m_mask;
};

} // namespace rendo
