#include "kit/util/ScrollEvents.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"

namespace KIVO {

CurrentScrollEvent currentScrollEvent(std::int64_t lineStep) {
    id event = objc::send<id>(AppKit::NSApplicationSharedApplication, "currentEvent"_sel);
    CurrentScrollEvent facts;
    facts.deltaY = objc::send<double>(event, "scrollingDeltaY"_sel);
    facts.deltaX = objc::send<double>(event, "scrollingDeltaX"_sel);
    if (!objc::send<BOOL>(event, "hasPreciseScrollingDeltas"_sel)) {
        facts.deltaY *= double(lineStep);
        facts.deltaX *= double(lineStep);
    }
    facts.phased = objc::send<short>(event, "subtype"_sel) == NSEventSubtypeTabletPoint;
    facts.phase = objc::send<NSUInteger>(event, "phase"_sel);
    facts.momentumPhase = objc::send<NSUInteger>(event, "momentumPhase"_sel);
    return facts;
}

bool scrollEventFollows(double seconds) {
    id until = objc::send<id>(Foundation::NSDateClass(), "dateWithTimeIntervalSinceNow:"_sel, seconds);
    return objc::send<id>(AppKit::NSApplicationSharedApplication,
                          "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel, NSEventMaskScrollWheel,
                          until, Foundation::NSString("NSEventTrackingRunLoopMode"), BOOL(NO)) != nil;
}

} // namespace KIVO
