#pragma once

// The screens in the framework's coordinates: points from the main screen's top left, y downward.
// Screen(0) is the main screen. The list is AppKit's (cocoa::screens()), so tests replace both
// with cocoa::setScreensForTesting.

#include "platform/rendo/core/Object.h"

#include <cstdint>

namespace rendo {

class Screen : public Object {
public:
    struct Area {
        int left { 0 };
        int top { 0 };
        int width { 0 };
        int height { 0 };
    };

    Screen(Area whole, Area available, double scaleFactor)
        : m_whole(whole)
        , m_available(available)
        , m_scaleFactor(scaleFactor) {}

    int Left() const { return m_whole.left; }
    int Top() const { return m_whole.top; }
    int Width() const { return m_whole.width; }
    int Height() const { return m_whole.height; }
    // Without the desktop's panels and docks.
    int AvailableLeft() const { return m_available.left; }
    int AvailableTop() const { return m_available.top; }
    int AvailableWidth() const { return m_available.width; }
    int AvailableHeight() const { return m_available.height; }
    // Device pixels per point.
    double ScaleFactor() const { return m_scaleFactor; }

private:
    Area m_whole;
    Area m_available;
    double m_scaleFactor;
};

std::int64_t ScreenCount();
// OutOfBoundsException outside 0 ..< ScreenCount.
Ref<Screen> Screen(std::int64_t index);

} // namespace rendo
