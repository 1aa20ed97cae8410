#pragma once

// pageAppleScript: the AppleScript tester, a page container of 600 x 400 points. "Execute!" runs the
// script of the upper area and reports the result descriptor in the lower one (type code, count,
// then the value or one numbered line per item), or "Error:" with the error dictionary; a refusal
// of Apple events (-1743) first explains how to approve the application, then opens the Automation
// privacy pane. "Show Privacy" opens that pane; "Reset" resets the Apple-events permissions with
// tccutil through an administrator-privileged script. A north-south splitter, which carries the
// three buttons, divides the height between the areas (its top kept at 100 or below, its position
// remembered under "appleScriptTesterSplitter"; a double click puts its centre back at 210). The page
// answers "FileClose" while the focus is in it by closing itself. Main thread only.

#include "bridge/wrappers/NSAppleEventDescriptor.h"
#include "kit/windows/VqWindowSplitter.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class pageAppleScript : public rendo::ContainerControl {
public:
    static constexpr const char* kPrivacyURL =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation";

    pageAppleScript();

    const rendo::Ref<VqWindowSplitter>& VqSplitter1() const { return m_VqSplitter1; }
    const rendo::Ref<rendo::PushButton>& showPrivacyButton() const { return m_showPrivacyButton; }
    const rendo::Ref<rendo::PushButton>& resetButton() const { return m_resetButton; }
    const rendo::Ref<rendo::PushButton>& executeButton() const { return m_executeButton; }
    const rendo::Ref<rendo::TextArea>& TextArea1() const { return m_TextArea1; }
    const rendo::Ref<rendo::TextArea>& TextArea2() const { return m_TextArea2; }

    void VqSplitter1_moving();
    void VqSplitter1_reset();
    void showPrivacyButton_Action();
    void resetButton_Action();
    void executeButton_Action();
    bool _FileClose_Action();

protected:
    void onOpen() override;
    void AddMenuHandlers() override;

private:
    void CreateControls();
    void reportResult(const rendo::Ref<bridge::NSAppleEventDescriptor>& result);
    void reportError(id error);
    // Appends at the result area's end, after what the report wrote before.
    void appendResult(const rendo::String& text);

    rendo::Ref<VqWindowSplitter> m_VqSplitter1;
    rendo::Ref<rendo::PushButton> m_showPrivacyButton;
    rendo::Ref<rendo::PushButton> m_resetButton;
    rendo::Ref<rendo::PushButton> m_executeButton;
    rendo::Ref<rendo::TextArea> m_TextArea1;
    rendo::Ref<rendo::TextArea> m_TextArea2;
};
