#include "bridge/core/AppKitImageClone.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/Geometry.h"

namespace AppKit {

id NSImageClone(id image) {
    id clone = objc::send<id>(objc::send<id>(NSImageClass, "alloc"_sel), "initWithSize:"_sel,
                              objc::send<NSSize>(image, "size"_sel));
    objc::send<void>(clone, "addRepresentations:"_sel, objc::send<id>(image, "representations"_sel));
    objc::send<void>(clone, "setTemplate:"_sel, objc::send<BOOL>(image, "isTemplate"_sel));
    return objc::send<id>(clone, "autorelease"_sel);
}

} // namespace AppKit
