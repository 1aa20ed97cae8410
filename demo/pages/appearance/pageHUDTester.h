#pragma once

// The HUD tester, a flex-view item of 300 x 136 points: two boxes choose the option bits (1 "Use
// Vibrancy", 2 "Darker Panel", both checked at first) of the sample HUD window that each press of
// the button opens (VqHUDTester), shown when ready; the panel keeps no state. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <cstdint>

class pageHUDTester : public VqFlexViewItem {
public:
    pageHUDTester();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::CheckBox>& HUDUseVibracy() const { return m_HUDUseVibracy; }
    const rendo::Ref<rendo::CheckBox>& HUDDarkerPanel() const { return m_HUDDarkerPanel; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }

    // The option bits the boxes ask for now.
    std::int64_t hudOptions() const;
    void PushButton1_Action();

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::CheckBox> m_HUDUseVibracy;
    rendo::Ref<rendo::CheckBox> m_HUDDarkerPanel;
    rendo::Ref<rendo::PushButton> m_PushButton1;
};
