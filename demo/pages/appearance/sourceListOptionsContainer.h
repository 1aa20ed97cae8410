#pragma once

// The "Source List" options panel of the Source List page, a flex-view item of 270 x 219 points: the
// main window's source list size, highlight shape and highlight look, chosen by row tags (the rows'
// order is their own), shown as the window has them when the panel opens (under `updating`, so
// nothing is written back); and the first row's progress wheel: shown or hidden (faded through the
// animator when the application animates), spinning or showing the slider's value. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/Slider.h"

#include <array>

class demoWindow;

class sourceListOptionsContainer : public VqFlexViewItem {
public:
    sourceListOptionsContainer();

    const rendo::Ref<rendo::GroupBox>& sourceListOptionGroup() const { return m_sourceListOptionGroup; }
    const rendo::Ref<rendo::PopupMenu>& sourceListSize() const { return m_sourceListSize; }
    const rendo::Ref<rendo::PopupMenu>& sourceListStyle() const { return m_sourceListStyle; }
    const rendo::Ref<rendo::PopupMenu>& sourceListSelectionStyle() const {
        return m_sourceListSelectionStyle;
    }
    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_tLabel.at(index); }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox2() const { return m_CheckBox2; }
    const rendo::Ref<rendo::Slider>& Slider1() const { return m_Slider1; }

    void sourceListSize_Change();
    void sourceListStyle_Change();
    void sourceListSelectionStyle_Change();
    void CheckBox1_Action();
    void CheckBox2_Action();
    void Slider1_ValueChanged();

protected:
    void onOpen() override;

private:
    void CreateControls();
    void createPopups();
    void createWheelControls();
    rendo::Ref<rendo::PopupMenu> addPopup(const char* name, int top, int tabIndex,
                                          const std::vector<rendo::String>& rows,
                                          std::initializer_list<std::pair<std::int64_t, std::int64_t>> tags);
    // The tag of the popup's chosen row; nothing while the panel opens or no row is chosen.
    std::optional<std::int64_t> chosenTag(const rendo::Ref<rendo::PopupMenu>& popup) const;
    rendo::Ref<demoWindow> mainWindow() const;
    id wheelView() const;

    rendo::Ref<rendo::GroupBox> m_sourceListOptionGroup;
    std::array<rendo::Ref<rendo::Label>, 4> m_tLabel;
    rendo::Ref<rendo::PopupMenu> m_sourceListSize;
    rendo::Ref<rendo::PopupMenu> m_sourceListStyle;
    rendo::Ref<rendo::PopupMenu> m_sourceListSelectionStyle;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<rendo::CheckBox> m_CheckBox2;
    rendo::Ref<rendo::Slider> m_Slider1;
};
