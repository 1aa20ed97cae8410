#pragma once

// The "Sidebar" options panel of the Source List page, a flex-view item of 270 x 129 points. Three
// boxes: "Use Full Height Sidebar" (stored negated as "VqPartialToolieDisable", read by main windows
// made afterwards, so a change asks for a relaunch), "Use Mac OS X Sidebar color" (the kit's shared
// tint, every sidebar at once) and "Use Vibrancy" (this main window's sidebar, not stored). Each box
// is disabled, set and enabled again as it opens, and acts only while enabled, so opening the panel
// writes nothing. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"

class demoWindow;

class sourceListSideBarOptions : public VqFlexViewItem {
public:
    sourceListSideBarOptions();

    const rendo::Ref<rendo::GroupBox>& sourceListOptionGroup() const { return m_sourceListOptionGroup; }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox2() const { return m_CheckBox2; }
    const rendo::Ref<rendo::CheckBox>& CheckBox3() const { return m_CheckBox3; }

    void CheckBox1_Action();
    void CheckBox2_Action();
    void CheckBox3_Action();

private:
    void CreateControls();
    rendo::Ref<rendo::CheckBox> addBox(const char* name, int top, int tabIndex, const char* caption);
    // Disables the box, shows `value`, enables it again: its Action acts only while it is enabled.
    static void showQuietly(const rendo::Ref<rendo::CheckBox>& box, bool value);
    rendo::Ref<demoWindow> mainWindow() const;

    rendo::Ref<rendo::GroupBox> m_sourceListOptionGroup;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<rendo::CheckBox> m_CheckBox2;
    rendo::Ref<rendo::CheckBox> m_CheckBox3;
};
