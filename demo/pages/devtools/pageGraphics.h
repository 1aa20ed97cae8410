#pragma once

// The graphics page, a page container of design size 800 x 600 points: the repeating pattern canvas
// over its whole area, on it the rotation example and the cursor demo side by side, centred on the
// page's first and third quarter lines (their lefts cut to whole points, not clamped), and a check
// box that shows the rotation example's handles only under the mouse. The first image file dropped
// on the page becomes the pattern; a file that gives no image changes nothing. The cursor demo
// opens with a centred 100 x 100 selection and running ants. The page keeps no state of its own.
// Main thread only.

#include "demo/pages/devtools/repeatingPatternCanvas.h"
#include "demo/pages/devtools/rotationExampleCanvas.h"
#include "demo/pages/services/cursorDemoClass.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/CheckBox.h"

class pageGraphics : public rendo::ContainerControl {
public:
    pageGraphics();

    const rendo::Ref<repeatingPatternCanvas>& repeatingPatternCanvas1() const {
        return m_repeatingPatternCanvas1;
    }
    const rendo::Ref<rotationExampleCanvas>& rotationExampleCanvas1() const {
        return m_rotationExampleCanvas1;
    }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<cursorDemoClass>& cursorDemoClass1() const { return m_cursorDemoClass1; }

    void repeatingPatternCanvas1_Open();
    void repeatingPatternCanvas1_DropObject(const rendo::Ref<rendo::DragItem>& item);
    void CheckBox1_Action();
    void cursorDemoClass1_Open();
    // Centres the demo canvases on the first and third quarter lines.
    void updateLayout();

protected:
    void onOpen() override;
    void onResized() override;
    void onResizing() override;

private:
    void CreateControls();

    rendo::Ref<repeatingPatternCanvas> m_repeatingPatternCanvas1;
    rendo::Ref<rotationExampleCanvas> m_rotationExampleCanvas1;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<cursorDemoClass> m_cursorDemoClass1;
};
