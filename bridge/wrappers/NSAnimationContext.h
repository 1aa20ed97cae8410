#pragma once

// AppKit's grouping of animations and the properties of the current animation context. Use:
// beginGrouping; set the current context's properties; make the animated changes; endGrouping.

#include "bridge/wrappers/OSObject.h"

namespace bridge {

class NSAnimationContext : public OSObject {
public:
    using OSObject::OSObject;

    static void beginGrouping();
    static void endGrouping();
    // A new wrapper of the current context on every call.
    static rendo::Ref<NSAnimationContext> currentContext();

    void setDuration(double seconds);
    // A CAMediaTimingFunction name ("easeIn"), handed to Core Animation unchanged.
    void setTimingFunction(const rendo::String& name);
    // A block the caller made and keeps alive.
    void setCompletionHandler(id block);
};

} // namespace bridge
