#include "bridge/wrappers/NSAnimationContext.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/graphics/CoreAnimation.h"

namespace bridge {

void NSAnimationContext::beginGrouping() {
    objc::send<void>(AppKit::NSAnimationContextClass(), "beginGrouping"_sel);
}

void NSAnimationContext::endGrouping() {
    objc::send<void>(AppKit::NSAnimationContextClass(), "endGrouping"_sel);
}

rendo::Ref<NSAnimationContext> NSAnimationContext::currentContext() {
    return rendo::New<NSAnimationContext>(
        objc::send<id>(AppKit::NSAnimationContextClass(), "currentContext"_sel));
}

void NSAnimationContext::setDuration(double seconds) {
    objc::send<void>(Handle(), "setDuration:"_sel, seconds);
}

void NSAnimationContext::setTimingFunction(const rendo::String& name) {
    id function = objc::send<id>(CoreAnimation::CAMediaTimingFunctionClass(), "functionWithName:"_sel,
                                 Foundation::NSString(name));
    objc::send<void>(Handle(), "setTimingFunction:"_sel, function);
}

void NSAnimationContext::setCompletionHandler(id block) {
    objc::send<void>(Handle(), "setCompletionHandler:"_sel, block);
}

} // namespace bridge
