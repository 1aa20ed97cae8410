#include "bridge/appkit/AppKitClasses.h"

namespace AppKit {

Class NSAnimationContextClass() {
    static Class cls = NSClassFromString("NSAnimationContext");
    return cls;
}

} // namespace AppKit
