#pragma once

// The vibrancy page, a flex-view item of 600 x 400 points: sample controls, the four label colours
// and two vibrancy test swatches (one whose view allows vibrancy, one not) inside a kit visual-effect
// view, and beside it the options that change that effect live: border, vibrancy, emphasis,
// material (rows tagged with AppKit's material, headings disabled), blending and the appearance
// theme of the effect control's view, which is then announced as "app.appearanceChanged". The slider
// sets both swatches' opacity. Nothing is stored: every page starts from the design values, and
// building it runs no change handler. Resizing and Resized re-flow the wells, the row of buttons and
// the segments (updateLayout). Main thread only.

#include "demo/pages/appearance/VibrancyTestCanvas.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/NSVisualEffectView.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"

#include <array>

class pageVibrancy : public VqFlexViewItem {
public:
    pageVibrancy();

    const rendo::Ref<KIVO::NSVisualEffectView>& NSVisualEffectView1() const { return m_NSVisualEffectView1; }
    const rendo::Ref<rendo::Label>& labelExamples(std::size_t index) const {
        return m_labelExamples.at(index);
    }
    const rendo::Ref<rendo::SegmentedButton>& SegmentedButton1() const { return m_SegmentedButton1; }
    const rendo::Ref<rendo::Slider>& Slider1() const { return m_Slider1; }
    const rendo::Ref<KIVO::NSSearchField>& NSSearchField1() const { return m_NSSearchField1; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }
    const rendo::Ref<rendo::PushButton>& PushButton2() const { return m_PushButton2; }
    const rendo::Ref<rendo::ImageWell>& ImageWell1() const { return m_ImageWell1; }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu2() const { return m_PopupMenu2; }
    const rendo::Ref<rendo::ImageWell>& ImageWell2() const { return m_ImageWell2; }
    const rendo::Ref<VibrancyTestCanvas>& Canvas2() const { return m_Canvas2; }
    const rendo::Ref<VibrancyTestCanvas>& Canvas3() const { return m_Canvas3; }
    const rendo::Ref<rendo::Canvas>& Canvas1() const { return m_Canvas1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox2() const { return m_CheckBox2; }
    const rendo::Ref<rendo::CheckBox>& CheckBox3() const { return m_CheckBox3; }
    const rendo::Ref<rendo::PopupMenu>& materrialSelector() const { return m_materrialSelector; }
    const rendo::Ref<rendo::RadioButton>& blending(std::size_t index) const { return m_blending.at(index); }
    const rendo::Ref<rendo::PopupMenu>& tbThemeSelector() const { return m_tbThemeSelector; }

    // Shares the effect control's width between the two wells, centres the row of buttons and
    // stretches the segments.
    void updateLayout();

    void labelExamples_Open(const rendo::Ref<rendo::Label>& label, std::size_t index);
    void SegmentedButton1_Open();
    void ImageWell_Open(const rendo::Ref<rendo::ImageWell>& well, const char* imageName);
    void materrialSelector_Open();
    void materrialSelector_Change();
    void tbThemeSelector_Open();
    void tbThemeSelector_Change();
    void Slider1_ValueChanged();
    void blending_Action(std::size_t index);

protected:
    void onResizing() override;
    void onResized() override;

private:
    void CreateControls();
    void createEffectControls();
    void createSampleButtons();
    void createSwatches();
    void createOptions();
    void createOptionMenus();
    // A control of the effect control or of the options canvas, added to the page first.
    template <class C>
    rendo::Ref<C> addInside(const rendo::Ref<rendo::RectControl>& parent, const char* name, int left, int top,
                            int width, int height);

    rendo::Ref<KIVO::NSVisualEffectView> m_NSVisualEffectView1;
    std::array<rendo::Ref<rendo::Label>, 4> m_labelExamples;
    rendo::Ref<rendo::SegmentedButton> m_SegmentedButton1;
    rendo::Ref<rendo::Slider> m_Slider1;
    rendo::Ref<KIVO::NSSearchField> m_NSSearchField1;
    rendo::Ref<rendo::PushButton> m_PushButton1;
    rendo::Ref<rendo::PushButton> m_PushButton2;
    rendo::Ref<rendo::ImageWell> m_ImageWell1;
    rendo::Ref<rendo::PopupMenu> m_PopupMenu2;
    rendo::Ref<rendo::ImageWell> m_ImageWell2;
    rendo::Ref<VibrancyTestCanvas> m_Canvas2;
    rendo::Ref<VibrancyTestCanvas> m_Canvas3;
    rendo::Ref<rendo::Canvas> m_Canvas1;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<rendo::CheckBox> m_CheckBox2;
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<rendo::PopupMenu> m_materrialSelector;
    rendo::Ref<rendo::CheckBox> m_CheckBox3;
    rendo::Ref<rendo::Label> m_Label2;
    std::array<rendo::Ref<rendo::RadioButton>, 2> m_blending;
    rendo::Ref<rendo::PopupMenu> m_tbThemeSelector;
    rendo::Ref<rendo::Label> m_Label3;
};
