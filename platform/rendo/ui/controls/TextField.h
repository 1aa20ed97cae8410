#pragma once

// A one-line text field. TextChange follows every change of Text, typed or set by code; Action
// follows Return. KeyDown sees each key first: True keeps it from the field. Selection positions
// count characters from 0.
// FIXME: positions count UTF-16 units, so a character outside the Basic Multilingual Plane counts
// as two.

#include "platform/rendo/ui/controls/HostedControl.h"

class QLineEdit;

namespace rendo {

class TextField : public HostedControl {
public:
    Event<void()> TextChange { this, "TextChange" };
    Event<void()> Action { this, "Action" };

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

private:
    QLineEdit* lineEdit() const;

    std::int64_t m_maximumCharacters { 0 };
};

} // namespace rendo
