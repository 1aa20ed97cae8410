#include "platform/rendo/ui/PlacementStamp.h"

#include "platform/cocoa/appkit/views/GeometryStamp.h"
#include "platform/rendo/ui/RectControl.h"

namespace rendo {

std::uint64_t embeddedPlacementStamp(const RectControl& control) {
    return cocoa::subviewsStamp(control.nativeView());
}

} // namespace rendo
