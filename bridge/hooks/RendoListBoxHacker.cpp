#include "bridge/hooks/RendoListBoxHacker.h"

namespace RendoListBoxHacker {

void hack() {
    class_replaceMethod(NSClassFromString("RDOListboxView"), NSSelectorFromString("isOpaque"), &isOpaque,
                        "b@:");
}

BOOL isOpaque(std::int64_t, SEL) {
    return NO;
}

} // namespace RendoListBoxHacker
