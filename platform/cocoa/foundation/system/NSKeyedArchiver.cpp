// NSKeyedArchiver: colours to archive data (the layout in NSKeyedArchiver.h). Anything else cannot
// be archived here: the old class method raises, as Foundation does for an object it cannot encode;
// the one with an error argument answers nil and NSCoderInvalidValueError.

#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/detail/ColorArchive.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <optional>

namespace cocoa::detail {

namespace {

constexpr NSInteger NSCoderInvalidValueError = 4866;

bool isColor(id object) {
    for (const char* component : { "redComponent", "greenComponent", "blueComponent", "alphaComponent" })
        if (!objc::send<BOOL>(object, "respondsToSelector:"_sel, sel_registerName(component)))
            return false;
    return true;
}

std::optional<ArchivedColor> colorOf(id object) {
    if (!object || !isColor(object))
        return std::nullopt;
    ArchivedColor color;
    for (Class k = object_getClass(object); k; k = class_getSuperclass(k))
        color.classes.emplace_back(class_getName(k));
    color.red = objc::send<CGFloat>(object, "redComponent"_sel);
    color.green = objc::send<CGFloat>(object, "greenComponent"_sel);
    color.blue = objc::send<CGFloat>(object, "blueComponent"_sel);
    color.alpha = objc::send<CGFloat>(object, "alphaComponent"_sel);
    return color;
}

std::string refusal(id object) {
    return std::string("this archiver keeps colours only; ") +
           (object ? object_getClassName(object) : "nil") + " is none";
}

id archivedData(id cls, SEL cmd, id object) {
    auto color = colorOf(object);
    if (!color)
        raiseInMethod(objc::kInvalidArgumentException, cls, cmd, refusal(object));
    return makeData(encodeColorArchive(*color));
}

id archivedDataWithError(id, SEL, id object, BOOL, id* error) {
    auto color = colorOf(object);
    if (color)
        return makeData(encodeColorArchive(*color));
    id info = makeNSDictionary({ { makeNSString("NSDebugDescription"), makeNSString(refusal(object)) } });
    return fail(error,
                objc::send<id>(requireClass("NSError"), "errorWithDomain:code:userInfo:"_sel,
                               makeNSString("NSCocoaErrorDomain"), NSCoderInvalidValueError, info),
                nil);
}

} // namespace

void registerKeyedArchiver() {
    objc::ClassBuilder("NSKeyedArchiver", "NSObject")
        .classMethod("archivedDataWithRootObject:", &archivedData)
        .classMethod("archivedDataWithRootObject:requiringSecureCoding:error:", &archivedDataWithError)
        .registerClass();
    markAvailableFrom("NSKeyedArchiver", "archivedDataWithRootObject:requiringSecureCoding:error:", 10, 13);
}

} // namespace cocoa::detail
