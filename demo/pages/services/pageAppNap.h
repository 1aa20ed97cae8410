#pragma once

// The App Nap page, a flex-view item of 500 x 208 points. "Start" begins one process activity from
// the chosen task type and boxes with the typed reason, held in `redbull` and ended by "Stop", by
// the page leaving the screen or by the page going. A background task is 0xFF whatever the sleep box says; a
// user task is 0x00FFFFFF with "Disable System Sleep" and 0x00EFFFFF without; each further box ORs in its
// bits. The page answers the menu item "FileClose" while it handles the menu: it closes itself, not the
// window. Main thread only.

#include "bridge/wrappers/caffeineDrip.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <array>
#include <cstdint>

class pageAppNap : public VqFlexViewItem {
public:
    pageAppNap();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::TextField>& TextField1() const { return m_TextField1; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }
    const rendo::Ref<rendo::RadioButton>& taskType(std::size_t index) const { return m_taskType.at(index); }
    const rendo::Ref<rendo::CheckBox>& autoTermination() const { return m_autoTermination; }
    const rendo::Ref<rendo::CheckBox>& suddenTermination() const { return m_suddenTermination; }
    const rendo::Ref<rendo::CheckBox>& systemSleep() const { return m_systemSleep; }
    const rendo::Ref<rendo::CheckBox>& screenSleep() const { return m_screenSleep; }
    const rendo::Ref<rendo::CheckBox>& latencyCritical() const { return m_latencyCritical; }
    // The running activity; Nil while none runs.
    const rendo::Ref<bridge::caffeineDrip>& redbull() const { return m_redbull; }

    // The options the controls ask for now.
    std::uint64_t activityOptions() const;
    void PushButton1_Action();
    bool _FileClose_Action();
    // Ends the running activity, if any; the button offers "Start" again.
    void stopActivity();

protected:
    void AddMenuHandlers() override;

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::TextField> m_TextField1;
    rendo::Ref<rendo::PushButton> m_PushButton1;
    std::array<rendo::Ref<rendo::RadioButton>, 2> m_taskType;
    rendo::Ref<rendo::CheckBox> m_autoTermination;
    rendo::Ref<rendo::CheckBox> m_suddenTermination;
    rendo::Ref<rendo::CheckBox> m_systemSleep;
    rendo::Ref<rendo::CheckBox> m_screenSleep;
    rendo::Ref<rendo::CheckBox> m_latencyCritical;
    rendo::Ref<bridge::caffeineDrip> m_redbull;
};
