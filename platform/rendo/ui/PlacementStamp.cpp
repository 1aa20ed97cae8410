#include "platform/rendo/ui/PlacementStamp.h"

#include "platform/cocoa/appkit/views/GeometryStamp.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/ui/RectControl.h"

namespace rendo {

std::uint64_t embeddedPlacementStamp(const RectControl& control) {
    return cocoa::subviewsStamp(control.nativeView());
}

void setEmbeddedAwaitLayout(const RectControl& control, bool awaiting) {
    cocoa::setSubviewsAwaitLayout(control.nativeView(), awaiting);
}

} // namespace rendo
