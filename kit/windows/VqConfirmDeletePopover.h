#pragma once

// VqConfirmDeletePopover: asks the user to confirm a destructive action: a bold question, a smaller
// explanation, Cancel and Delete. The caller fills the texts, may rename Delete, stores its handler
// in `action` and shows the popover at the control that was clicked. From 11 on Delete is the kit's
// destructive button and both buttons are large and equally wide.
//
// | how it ends                      | action hears   |
// |----------------------------------|----------------|
// | Delete (click or Return)         | deleteButton   |
// | Cancel (click or Escape)         | cancelButton   |
// | a click outside, closePopover    | cancelButton   |
// | the application quits            | nothing        |
//
// The handler hears exactly one decision: `action` is cleared as it is called. Main thread only.

#include "kit/windows/VqPopover.h"
#include "platform/rendo/core/Delegate.h"
#include "platform/rendo/core/Variant.h"

class VqDestructiveButton;

namespace rendo {
class Label;
class PushButton;
} // namespace rendo

class VqConfirmDeletePopover : public VqPopover {
public:
    using confirmDeleteDelegate =
        rendo::Delegate<void(rendo::Ref<VqConfirmDeletePopover>, rendo::Ref<rendo::PushButton>)>;

    VqConfirmDeletePopover();

    rendo::String message() const;
    void setMessage(const rendo::String& text);
    // The name is spelled so.
    rendo::String explaination() const;
    void setExplaination(const rendo::String& text);

    confirmDeleteDelegate action;
    rendo::Variant tag;

    // Fits the labels to their texts and places the buttons.
    virtual void updateLayout();
    // At the control, preferring its top edge.
    virtual void showForControl(const rendo::Ref<rendo::RectControl>& anchor);
    using VqPopover::showForControl;

    const rendo::Ref<rendo::PushButton>& deleteButton() const { return m_deleteButton; }
    const rendo::Ref<rendo::PushButton>& cancelButton() const { return m_cancelButton; }
    const rendo::Ref<VqDestructiveButton>& VqDestructiveButton21() const { return m_destructiveButton; }

    // "This operation cannot be undone." in the language given ("" for the user's).
    static rendo::String kCaptionCannotBeUndone(const rendo::String& languageCode = "");

protected:
    void onOpen() override;
    bool onPopoverCancelClose(bool appQuitting) override;

private:
    void decide(const rendo::Ref<rendo::PushButton>& button);

    rendo::Ref<rendo::Label> Label1;
    rendo::Ref<rendo::Label> Label2;
    rendo::Ref<rendo::PushButton> m_deleteButton;
    rendo::Ref<rendo::PushButton> m_cancelButton;
    rendo::Ref<VqDestructiveButton> m_destructiveButton;
};
