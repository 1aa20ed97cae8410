#include "platform/rendo/ui/Screen.h"

#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/rendo/core/Exceptions.h"

#include <string>

namespace rendo {

namespace {

Screen::Area area(const QRect& rect, const QPoint& origin) {
    return Screen::Area { rect.x() - origin.x(), rect.y() - origin.y(), rect.width(), rect.height() };
}

} // namespace

std::int64_t ScreenCount() {
    return std::int64_t(cocoa::screens().size());
}

Ref<class Screen> Screen(std::int64_t index) {
    const std::vector<cocoa::ScreenInfo> all = cocoa::screens();
    if (index < 0 || index >= std::int64_t(all.size()))
        throw OutOfBoundsException("The screen index " + std::to_string(index) + " is out of bounds (" +
                                   std::to_string(all.size()) + " screens).");
    const QPoint origin = all.front().geometry.topLeft();
    const cocoa::ScreenInfo& info = all[std::size_t(index)];
    return New<class Screen>(area(info.geometry, origin), area(info.available, origin), info.scale);
}

} // namespace rendo
