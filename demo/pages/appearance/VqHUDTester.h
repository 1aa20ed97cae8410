#pragma once

// VqHUDTester: the sample HUD window the HUD tester opens, 300 x 209 points, floating, titled
// "Brenwick HUD Window": a name field, a size slider, type segments and "Apply" (none of which acts),
// and Label1 showing the name of the appearance its view has when it opens. Labels are white where
// the window colours them by hand (manuallyColorizeLabels), else in the secondary label colour. Its
// frame is saved under "VqHUDTester"; a second open window cannot take that name. Main thread only.

#include "kit/windows/VqHUDWindow.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <array>

class VqHUDTester : public VqHUDWindow {
public:
    explicit VqHUDTester(std::int64_t options);

    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_tLabel.at(index); }
    const rendo::Ref<rendo::TextField>& TextField1() const { return m_TextField1; }
    const rendo::Ref<rendo::Slider>& Slider1() const { return m_Slider1; }
    const rendo::Ref<rendo::SegmentedButton>& SegmentedButton1() const { return m_SegmentedButton1; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_PushButton1; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }

    void tLabel_Open(const rendo::Ref<rendo::Label>& label);
    void TextField1_Open();
    void Label1_Open();

protected:
    void onOpen() override;

private:
    void CreateControls();
    void createLabels();

    std::array<rendo::Ref<rendo::Label>, 3> m_tLabel;
    rendo::Ref<rendo::TextField> m_TextField1;
    rendo::Ref<rendo::Slider> m_Slider1;
    rendo::Ref<rendo::SegmentedButton> m_SegmentedButton1;
    rendo::Ref<rendo::PushButton> m_PushButton1;
    rendo::Ref<rendo::Label> m_Label1;
};
