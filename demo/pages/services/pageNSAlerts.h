#pragma once

// pageNSAlerts: the "NSAlerts" card of the message dialogs page, a flex-view item of 600 x 431
// points. The user composes an alert (message, explanation, three buttons each with a show box, an
// icon, a destructive alternate button, a suppression box) and shows it as the framework's own
// MessageDialog or as a native NSAlert made from that dialog, app-modal or as a sheet; the pressed
// button's caption goes into `results`. A native alert always has three buttons (the unchecked ones
// hidden), so its responses 1000, 1001 and 1002 stand for action, cancel and alternate. Its
// alternate button gets Command and the caption's first letter, lower case, as key equivalent,
// unless the caption is "Don't Save" in the current language (compared ignoring case), which keeps
// AppKit's. After a native alert that showed its suppression box, "Checked" takes the box's state.
// A sheet keeps its alert in `currentAlert` until it completes. Main thread only.

#include "bridge/core/AppKitTypes.h"
#include "bridge/wrappers/OSObject.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <array>

class pageNSAlerts : public VqFlexViewItem {
public:
    pageNSAlerts();

    static rendo::String kCaptionDoYouWantToSaveChangesMessage(const rendo::String& languageCode = "");
    static rendo::String kCaptionDoYouWantToSaveChangesExplaination(const rendo::String& languageCode = "");
    static rendo::String kCaptionDontSave(const rendo::String& languageCode = "");
    static rendo::String kCaptionSave(const rendo::String& languageCode = "");
    static rendo::String kCaptionCancel(const rendo::String& languageCode = "");

    const rendo::Ref<rendo::TextField>& dialogMessage() const { return m_dialogMessage; }
    const rendo::Ref<rendo::TextArea>& DialogExplaination() const { return m_DialogExplaination; }
    const rendo::Ref<rendo::TextField>& ActionButton() const { return m_ActionButton; }
    const rendo::Ref<rendo::CheckBox>& ActionButtonShow() const { return m_ActionButtonShow; }
    const rendo::Ref<rendo::TextField>& cancelButton() const { return m_cancelButton; }
    const rendo::Ref<rendo::CheckBox>& cancelBUttonShow() const { return m_cancelBUttonShow; }
    const rendo::Ref<rendo::TextField>& alternativeButton() const { return m_alternativeButton; }
    const rendo::Ref<rendo::CheckBox>& alternativeButtonShow() const { return m_alternativeButtonShow; }
    const rendo::Ref<rendo::PushButton>& messageDialogShow() const { return m_messageDialogShow; }
    const rendo::Ref<rendo::TextField>& suppressionButton() const { return m_suppressionButton; }
    const rendo::Ref<rendo::CheckBox>& suppressionButtonShow() const { return m_suppressionButtonShow; }
    const rendo::Ref<rendo::TextArea>& results() const { return m_results; }
    const rendo::Ref<rendo::CheckBox>& alternativeButtonIsDestructive() const {
        return m_alternativeButtonIsDestructive;
    }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu2() const { return m_PopupMenu2; }
    const rendo::Ref<rendo::RadioButton>& mechanism(std::size_t index) const { return m_mechanism.at(index); }
    const rendo::Ref<rendo::RadioButton>& display(std::size_t index) const { return m_display.at(index); }
    const rendo::Ref<rendo::CheckBox>& suppressionButtonChecked() const { return m_suppressionButtonChecked; }
    // The native alert shown as a sheet, until the sheet completes.
    const rendo::Ref<bridge::OSObject>& currentAlert() const { return m_currentAlert; }

    void messageDialogShow_Action();
    void alternativeButtonIsDestructive_Open();
    void PopupMenu2_Open();
    void alertCompletionHandler(AppKit::NSModalResponse response);

private:
    void CreateControls();
    rendo::Ref<rendo::MessageDialog> composedDialog() const;
    rendo::Ref<rendo::MessageDialogButton> showNative(const rendo::Ref<rendo::MessageDialog>& dialog);
    void readSuppression(id alert);

    rendo::Ref<rendo::TextField> m_dialogMessage;
    rendo::Ref<rendo::TextArea> m_DialogExplaination;
    rendo::Ref<rendo::TextField> m_ActionButton;
    rendo::Ref<rendo::CheckBox> m_ActionButtonShow;
    rendo::Ref<rendo::TextField> m_cancelButton;
    rendo::Ref<rendo::CheckBox> m_cancelBUttonShow;
    rendo::Ref<rendo::TextField> m_alternativeButton;
    rendo::Ref<rendo::CheckBox> m_alternativeButtonShow;
    rendo::Ref<rendo::PushButton> m_messageDialogShow;
    rendo::Ref<rendo::TextField> m_suppressionButton;
    rendo::Ref<rendo::CheckBox> m_suppressionButtonShow;
    rendo::Ref<rendo::TextArea> m_results;
    rendo::Ref<rendo::CheckBox> m_alternativeButtonIsDestructive;
    rendo::Ref<rendo::PopupMenu> m_PopupMenu2;
    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    std::array<rendo::Ref<rendo::RadioButton>, 2> m_mechanism;
    rendo::Ref<rendo::GroupBox> m_GroupBox2;
    std::array<rendo::Ref<rendo::RadioButton>, 2> m_display;
    rendo::Ref<rendo::CheckBox> m_suppressionButtonChecked;
    rendo::Ref<rendo::GroupBox> m_GroupBox3;
    rendo::Ref<bridge::OSObject> m_currentAlert;
};
