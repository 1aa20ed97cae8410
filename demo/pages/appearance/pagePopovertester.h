#pragma once

// The popover tester, a flex-view item of 300 x 224 points ("Popover Options"): each press of "Show"
// opens a new colour popover (colorOptions) for the system accent colour, anchored to the button,
// with the animation, closing behaviour (row tags 2, 1, 0) and edge (row tags 3, 0, 2, 1) chosen
// and vibrancy forced if asked; options are read at the press and nothing is kept. Where NSColor has
// no accent colour (before 10.14) the popover gets no colour. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"

class pagePopovertester : public VqFlexViewItem {
public:
    pagePopovertester();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }
    const rendo::Ref<rendo::CheckBox>& animatePopover() const { return m_animatePopover; }
    const rendo::Ref<rendo::PopupMenu>& autoClosePopover() const { return m_autoClosePopover; }
    const rendo::Ref<rendo::PopupMenu>& edgeForPopover() const { return m_edgeForPopover; }
    const rendo::Ref<rendo::CheckBox>& vibrancy() const { return m_vibrancy; }

    void PushButton1_Action();
    void autoClosePopover_Open();
    void edgeForPopover_Open();

private:
    void CreateControls();
    template <class C> rendo::Ref<C> addInGroup(const char* name, int left, int top, int width, int tabIndex);

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::CheckBox> m_animatePopover;
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<rendo::PopupMenu> m_autoClosePopover;
    rendo::Ref<rendo::Label> m_Label2;
    rendo::Ref<rendo::PopupMenu> m_edgeForPopover;
    rendo::Ref<rendo::Label> m_Label3;
    rendo::Ref<rendo::CheckBox> m_vibrancy;
    rendo::Ref<rendo::PushButton> m_PushButton1;
};
