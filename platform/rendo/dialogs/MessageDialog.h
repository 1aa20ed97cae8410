#pragma once

// The framework's MessageDialog: a message with an explanation, an icon and up to three buttons.
// The action button ("OK") shows by default; the cancel ("Cancel") and alternate ("Don't Save")
// buttons are hidden until made visible. ShowModal blocks the whole application, ShowModalWithin
// only the window of its parent (a sheet, see NativeWidgetHost); both return when the user has
// answered, with the button pressed, or Nil when the dialog was closed without one. It shows the
// appearance of its parent's window, else the application's, as NSAlert does. Texts show as plain
// text, never as markup. While a DialogDriver is set, it answers instead. Main thread only.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/dialogs/DialogDriver.h"

class QWidget;

namespace rendo {

class MessageDialogButton : public Object {
public:
    MessageDialogButton(String caption, bool visible)
        : m_caption(std::move(caption))
        , m_visible(visible) {}

    const String& Caption() const { return m_caption; }
    void setCaption(String caption) { m_caption = std::move(caption); }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    String m_caption;
    bool m_visible;
};

class MessageDialog : public Object {
public:
    enum class IconTypes { None = -1, Note = 0, Caution = 1, Stop = 2, Question = 3 };

    const String& Title() const { return m_title; }
    void setTitle(String title) { m_title = std::move(title); }
    const String& Message() const { return m_message; }
    void setMessage(String message) { m_message = std::move(message); }
    const String& Explanation() const { return m_explanation; }
    void setExplanation(String explanation) { m_explanation = std::move(explanation); }
    IconTypes IconType() const { return m_iconType; }
    // InvalidArgumentException for a value outside the icon types.
    void setIconType(IconTypes type);

    const Ref<MessageDialogButton>& ActionButton() const { return m_actionButton; }
    const Ref<MessageDialogButton>& CancelButton() const { return m_cancelButton; }
    const Ref<MessageDialogButton>& AlternateActionButton() const { return m_alternateButton; }

    Ref<MessageDialogButton> ShowModal();
    Ref<MessageDialogButton> ShowModalWithin(const Ref<Object>& parent);

private:
    Ref<MessageDialogButton> show(QWidget* parent);
    DialogRequest request(bool withinWindow) const;
    Ref<MessageDialogButton> button(DialogButton which) const;
    Ref<MessageDialogButton> answer(const DialogAnswer& answer) const;

    String m_title;
    String m_message;
    String m_explanation;
    IconTypes m_iconType { IconTypes::Note };
    Ref<MessageDialogButton> m_actionButton { New<MessageDialogButton>("OK", true) };
    Ref<MessageDialogButton> m_cancelButton { New<MessageDialogButton>("Cancel", false) };
    Ref<MessageDialogButton> m_alternateButton { New<MessageDialogButton>("Don't Save", false) };
};

// A modal message box with the text and one OK button.
void MsgBox(const String& text);

} // namespace rendo
