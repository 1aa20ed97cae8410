// NSHapticFeedbackManager: Linux has no force-feedback trackpad, so the default performer is one
// that has no device and performs nothing, whatever pattern it is given.

#include "platform/objc/ObjC.h"

namespace cocoa::services {

namespace {

id s_performer = nil;

id defaultPerformer(id, SEL) {
    if (!s_performer)
        s_performer = objc::send<id>(
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSHapticFeedbackPerformerWithoutDevice")),
                           "alloc"_sel),
            "init"_sel);
    return s_performer;
}

void registerHapticFeedback() {
    objc::declareProtocol("NSHapticFeedbackPerformer");
    objc::ClassBuilder("NSHapticFeedbackPerformerWithoutDevice", "NSObject")
        .conforms("NSHapticFeedbackPerformer")
        .method("performFeedbackPattern:performanceTime:", [](id, SEL, NSInteger, NSUInteger) {})
        .registerClass();
    objc::ClassBuilder("NSHapticFeedbackManager", "NSObject")
        .classMethod("defaultPerformer", &defaultPerformer)
        .registerClass();
}

objc::ClassLoader s_nsHapticFeedbackManagerLoader { objc::LoadOrder::Late, &registerHapticFeedback };

} // namespace

} // namespace cocoa::services
