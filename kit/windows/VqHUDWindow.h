#pragma once

// VqHUDWindow: a framework window made a dark floating heads-up panel when it opens: a utility
// window of the HUD style with a transparent title bar over full-size content, movable by its
// background, never tabbed. Option bits, fixed at construction:
//
// | bit | before 10.14                                   | from 10.14 on                            |
// |-----|------------------------------------------------|------------------------------------------|
// | 1   | the vibrant dark appearance; without it, from  | ignored                                  |
// |     | 10.10 on, labels are coloured by hand          |                                          |
// | 2   | ignored                                        | a dark effect view (material 21) under   |
// |     |                                                | all content, growing with the window     |
//
// Subclasses add the controls and read manuallyColorizeLabels. Main thread only.

#include "platform/rendo/ui/Window.h"

#include <cstdint>

class VqHUDWindow : public rendo::Window {
public:
    explicit VqHUDWindow(std::int64_t options, rendo::FrameTypes type = rendo::FrameTypes::Document);

    // The effect view added for option 2; 0 otherwise.
    std::int64_t NSVisualEffectViewHandle { 0 };
    std::int64_t HUDOptions { 0 };
    bool manuallyColorizeLabels { false };

protected:
    void onOpen() override;
};
