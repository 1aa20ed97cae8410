// NSNull: its one instance lives for the whole process, so retain and release do nothing and every
// way of making one (`null`, `alloc`/`new`, `copy`) answers it.

#include "platform/cocoa/foundation/NSNull.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <limits>

namespace cocoa::detail {

namespace {

id singleton(id cls) {
    static id instance = class_createInstance(reinterpret_cast<Class>(cls), 0);
    return instance;
}

} // namespace

void registerNullClass() {
    objc::ClassBuilder("NSNull", "NSObject")
        .conforms("NSCopying")
        .classMethod("null", [](id cls, SEL) { return singleton(cls); })
        .classMethod("alloc", [](id cls, SEL) { return singleton(cls); })
        .classMethod("allocWithZone:", [](id cls, SEL, void*) { return singleton(cls); })
        .method("retain", [](id self, SEL) { return self; })
        .method("release", [](id, SEL) {})
        .method("autorelease", [](id self, SEL) { return self; })
        .method("retainCount", [](id, SEL) { return std::numeric_limits<NSUInteger>::max(); })
        .method("copyWithZone:", [](id self, SEL, void*) { return self; })
        .method("description", [](id, SEL) { return makeNSString("<null>"); })
        .registerClass();
}

} // namespace cocoa::detail

namespace cocoa {

id nsNull() {
    static id instance = objc::send<id>(requireClass("NSNull"), "null"_sel);
    return instance;
}

} // namespace cocoa
