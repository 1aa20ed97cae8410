#pragma once

// The notifications page, a flex-view item of 500 x 208 points. "Send" delivers one notification
// from the fields (the buttons and the additional actions "updateNow" and "ignore" only with
// "hasActionButton" on, the actions only with "Has Action Menu" too). From Open to Close the page is
// the notification centre's delegate: it presents every notification, also while the application
// is active, and reports each activation in a message box from the notification alone (its title
// read back; a click on the body removes it first). An additional action the platform does not name
// is reported with an empty identifier. The bridge's delegate interface is an Object of its own, so
// the page registers a forwarder it owns, which calls the page's two operations. Main thread only.

#include "bridge/notifications/UserNotifications.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/TextField.h"

class pageNotifications : public VqFlexViewItem {
public:
    pageNotifications();

    const rendo::Ref<rendo::TextField>& TextField1() const { return m_TextField1; }
    const rendo::Ref<rendo::TextField>& TextField2() const { return m_TextField2; }
    const rendo::Ref<rendo::TextField>& TextField3() const { return m_TextField3; }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<rendo::TextField>& TextField4() const { return m_TextField4; }
    const rendo::Ref<rendo::TextField>& TextField5() const { return m_TextField5; }
    const rendo::Ref<rendo::CheckBox>& CheckBox2() const { return m_CheckBox2; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }

    void PushButton1_Action();
    bool UserNotification_shouldPresent(const rendo::Ref<bridge::userNotification>& note);
    void UserNotification_didActivateNotification(const rendo::Ref<bridge::userNotification>& note);

protected:
    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::TextField> m_TextField1;
    rendo::Ref<rendo::TextField> m_TextField2;
    rendo::Ref<rendo::TextField> m_TextField3;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<rendo::TextField> m_TextField4;
    rendo::Ref<rendo::TextField> m_TextField5;
    rendo::Ref<rendo::CheckBox> m_CheckBox2;
    rendo::Ref<rendo::PushButton> m_PushButton1;
    // Registered from Open to Close; the centre's registry holds it weakly.
    rendo::Ref<userNotifications::userNotificationsDelegate> m_delegate;
};
