#pragma once

// VqSplashScreenDragHelper: the transparent canvas over the start page that takes a file dragged
// onto it. So far it keeps whether its glow is inverted; the drag events and the glow come with the
// start page's own work.

#include "platform/rendo/ui/Canvas.h"

class VqSplashScreenDragHelper : public rendo::Canvas {
public:
    VqSplashScreenDragHelper();

    bool invertgradient() const { return minvertgradient; }
    // Stores the value and repaints the glow.
    void setInvertgradient(bool invert);

private:
    bool minvertgradient { false };
};
