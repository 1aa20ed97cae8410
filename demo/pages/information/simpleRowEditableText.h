#pragma once

// simpleRowEditableText: a row of editable text and a Remove button. The row grows and shrinks with
// its text (the stack view's next pass applies the height); Remove asks in a delete popover first
// and takes the row out of its stack view only when the user confirms.

#include "kit/stackview/VqStackViewItem.h"
#include "kit/windows/VqConfirmDeletePopover.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class simpleRowEditableText : public VqStackViewItem {
public:
    static constexpr int kMinimumHeight = 28;

    simpleRowEditableText();

    const rendo::Ref<rendo::TextArea>& value() const { return m_value; }
    const rendo::Ref<rendo::PushButton>& removeButton() const { return m_remove; }
    // The popover asking to remove the row; Nil while it does not ask.
    const rendo::Ref<VqConfirmDeletePopover>& confirmation() const { return m_confirmation; }

    // The height the row needs for its text now.
    int heightForText() const;

protected:
    void onClose() override;

private:
    void fitToText();
    void askToRemove();
    void removeDecided(rendo::Ref<VqConfirmDeletePopover> popover, rendo::Ref<rendo::PushButton> button);

    rendo::Ref<rendo::TextArea> m_value;
    rendo::Ref<rendo::PushButton> m_remove;
    rendo::Ref<VqConfirmDeletePopover> m_confirmation;
};
