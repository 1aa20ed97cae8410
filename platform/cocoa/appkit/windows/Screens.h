#pragma once

// The screens as AppKit and the framework see them, and the two coordinate systems of the desktop:
// Qt's global coordinates (points, y downward from the main screen's top) and AppKit's screen
// coordinates (y upward from the main screen's bottom). The main screen is the primary one.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace cocoa {

struct ScreenInfo {
    // Qt's global coordinates, in points.
    QRect geometry;
    // The part that panels and docks leave free.
    QRect available;
    double scale { 1 };
    std::string name;
    // NSScreenNumber.
    NSUInteger number { 0 };
    bool operator==(const ScreenInfo&) const = default;
};

// The main screen first. Never empty: without a screen, one of 1024 by 768 stands in.
std::vector<ScreenInfo> screens();
// Tests put fake screens in place (not empty); std::nullopt returns to the desktop's.
void setScreensForTesting(std::optional<std::vector<ScreenInfo>> fakeScreens);

NSRect toScreenRect(const QRectF& rect);
QRectF fromScreenRect(NSRect rect);
NSPoint toScreenPoint(const QPointF& point);

// The screen holding the largest part of `rect` (Qt's coordinates); 0 when none holds any.
std::size_t screenIndexFor(const QRect& rect);

} // namespace cocoa
