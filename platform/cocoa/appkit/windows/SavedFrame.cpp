#include "platform/cocoa/appkit/windows/SavedFrame.h"

#include "platform/cocoa/appkit/windows/Screens.h"

#include <algorithm>
#include <cmath>

namespace cocoa {

namespace {

// The part of the title bar that stays on the screen.
constexpr std::int64_t kReachableMargin = 50;

// A screen's available area in the framework's coordinates.
SavedFrame availableArea(const ScreenInfo& screen, const QPoint& origin) {
    const QRect area = screen.available.translated(-origin);
    return { area.left(), area.top(), area.width(), area.height() };
}

} // namespace

std::int64_t savedFrameNumber(double value) {
    return static_cast<std::int64_t>(
        std::isnan(value) ? 0 : std::clamp(value, -kFarthestSavedPoint, kFarthestSavedPoint));
}

std::size_t screenForSavedFrame(const SavedFrame& frame) {
    const std::vector<ScreenInfo> all = screens();
    const QPoint origin = all.front().geometry.topLeft();
    const std::int64_t centre = frame.left + frame.width / 2;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QRect whole = all[i].geometry.translated(-origin);
        if (frame.top >= whole.top() && whole.left() < centre && centre < whole.left() + whole.width())
            chosen = i;
    }
    return chosen;
}

SavedFrame fittedSavedFrame(SavedFrame frame, std::int64_t minimumWidth, std::int64_t minimumHeight) {
    const std::vector<ScreenInfo> all = screens();
    const SavedFrame area = availableArea(all[screenForSavedFrame(frame)], all.front().geometry.topLeft());
    frame.width = std::max(std::min(frame.width, area.width), minimumWidth);
    frame.height = std::max(std::min(frame.height, area.height), minimumHeight);
    frame.top =
        std::clamp(frame.top, area.top, std::max(area.top, area.top + area.height - kReachableMargin));
    frame.left =
        std::clamp(frame.left, area.left, std::max(area.left, area.left + area.width - kReachableMargin));
    return frame;
}

} // namespace cocoa
