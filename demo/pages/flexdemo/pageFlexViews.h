#pragma once

// The flex view demo page: a VqFlexView under a row of controls that set its justification, its
// alignment and its background, switch between the system's document icons (a grid of cells under
// letter headers, their images made by a worker while the grid is on screen) and the typography
// samples, and show or hide the letter headers. A progress wheel spins until the worker's first walk
// has finished. Main thread only.

#include "demo/pages/flexdemo/IconGenerator.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

class pageFlexViews : public rendo::ContainerControl {
public:
    pageFlexViews();

    void showIcons();
    void showLabels();
    // Starts the icon generator over the queued cells, unless it is walking already.
    void startThread();

    const rendo::Ref<VqFlexView>& VqFlexView1() const { return m_VqFlexView1; }
    const rendo::Ref<rendo::PopupMenu>& justifyContent() const { return m_justifyContent; }
    const rendo::Ref<rendo::PopupMenu>& alignContent() const { return m_alignContent; }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu1() const { return m_PopupMenu1; }
    const rendo::Ref<rendo::SegmentedButton>& SegmentedButton1() const { return m_SegmentedButton1; }
    const rendo::Ref<rendo::CheckBox>& iconsGrouped() const { return m_iconsGrouped; }
    const rendo::Ref<rendo::ProgressWheel>& ProgressWheel1() const { return m_ProgressWheel1; }
    const rendo::Ref<IconGenerator>& iconGenerator() const { return m_generator; }

protected:
    void onOpen() override;
    void onClose() override;

private:
    void CreateControls();
    void SegmentedButton1_Pressed(std::int64_t segmentIndex);
    void PopupMenu1_Change();
    void iconsGrouped_Action();
    void justifyContent_Change();
    void alignContent_Change();

    rendo::Ref<VqFlexView> m_VqFlexView1;
    rendo::Ref<rendo::PopupMenu> m_justifyContent;
    rendo::Ref<rendo::PopupMenu> m_alignContent;
    rendo::Ref<rendo::PopupMenu> m_PopupMenu1;
    rendo::Ref<rendo::SegmentedButton> m_SegmentedButton1;
    rendo::Ref<rendo::CheckBox> m_iconsGrouped;
    rendo::Ref<rendo::ProgressWheel> m_ProgressWheel1;
    rendo::Ref<IconGenerator> m_generator { rendo::New<IconGenerator>() };
};
