#pragma once

// rootContainerControl: a page container that lays its controls out in one place. Each change of
// its size (every step of a live resize of its window, the end of that resize, a change by code) and
// every call of updateLayout become one raise of its event "updateLayout" (the member UpdateLayout),
// which reaches a subclass overriding onUpdateLayout or an owner that filled the slot; with neither,
// nothing happens. The class keeps Resized and Resizing.

#include "platform/rendo/ui/ContainerControl.h"

class rootContainerControl : public rendo::ContainerControl {
public:
    rendo::Event<void(), rootContainerControl> UpdateLayout { this, "updateLayout" };

    rootContainerControl();

    virtual void updateLayout();

protected:
    void onResized() override { updateLayout(); }
    void onResizing() override { updateLayout(); }
    virtual void onUpdateLayout() { UpdateLayout.raise(); }
};
