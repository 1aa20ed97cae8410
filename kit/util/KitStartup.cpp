#include "kit/util/KitStartup.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/KitState.h"
#include "platform/cocoa/foundation/system/NSLog.h"

namespace KIVO {

namespace {

void storePair(id defaults, const rendo::Pair& pair) {
    id key = Foundation::NSString(pair.Left().StringValue());
    const rendo::Variant& value = pair.Right();
    switch (value.Type()) {
    case rendo::Variant::Kind::Nil:
        objc::send<void>(defaults, "removeObjectForKey:"_sel, key);
        break;
    case rendo::Variant::Kind::Boolean:
        objc::send<void>(defaults, "setBool:forKey:"_sel, BOOL(value.BooleanValue()), key);
        break;
    case rendo::Variant::Kind::String:
        objc::send<void>(defaults, "setObject:forKey:"_sel, Foundation::NSString(value.StringValue()), key);
        break;
    default:
        break;
    }
}

} // namespace

void initWithArguments(std::initializer_list<rendo::Ref<rendo::Pair>> pairs) {
    const std::int64_t version = runningOperatingSystemVersionNumber();
    operatingSystemisAtLeastBigSur = version > 101599;
    operatingSystemisAtLeastMojave = version > 101399;

    Foundation::init();
    AppKit::init();

    id defaults = Foundation::NSUserDefaultsStandard();
    for (const auto& pair : pairs)
        storePair(defaults, required(pair));

    // The version is an argument, not part of the format, so a "%" in it stays as it is.
    NSLog(Foundation::NSString("%@"),
          Foundation::NSString("- launched version: " + infoVersionString(rendo::App())));

    pinstripesShouldDraw =
        objc::send<BOOL>(defaults, "boolForKey:"_sel, Foundation::NSString("drawPinStrips"));

    SEL effective = NSSelectorFromString("effectiveAppearance");
    appearanceFunctionSelector =
        objc::send<BOOL>(AppKit::NSApplicationSharedApplication, "respondsToSelector:"_sel, effective)
            ? effective
            : NSSelectorFromString("appearance");
}

} // namespace KIVO
