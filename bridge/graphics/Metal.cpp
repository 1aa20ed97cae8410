#include "bridge/graphics/Metal.h"

#include "bridge/support/ObjCValues.h"

namespace Metal {

rendo::String MTLDevice_name(id device) {
    static SEL name = NSSelectorFromString("name");
    return KIVO::RendoValue(objc::send<id>(device, "performSelector:"_sel, name)).StringValue();
}

} // namespace Metal
