#include "bridge/graphics/CoreAnimation.h"

namespace CoreAnimation {

Class CAMediaTimingFunctionClass() {
    static Class cls = NSClassFromString("CAMediaTimingFunction");
    return cls;
}

Class CALayerClass() {
    static Class cls = NSClassFromString("CALayer");
    return cls;
}

} // namespace CoreAnimation
