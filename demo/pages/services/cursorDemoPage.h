#pragma once

// The cursor demonstration item of the cursors and haptic feedback pages, a flex-view item of
// 600 x 300 points: the cursor demo canvas beside its instructions.

#include "demo/pages/services/cursorDemoClass.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/Label.h"

class cursorDemoPage : public VqFlexViewItem {
public:
    cursorDemoPage();

    const rendo::Ref<cursorDemoClass>& cursorDemoClass1() const { return m_cursorDemoClass1; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }

private:
    rendo::Ref<cursorDemoClass> m_cursorDemoClass1;
    rendo::Ref<rendo::Label> m_Label1;
};
