#pragma once

// The Foundation classes and singletons the system sends messages to. Five classes live in module
// properties that `init` fills at the kit's start-up and everybody reads directly; the others are
// accessors that look their class up on the first call and keep the answer for the process, 0
// included (a class the platform lacks stays 0, and messages to it answer nil, 0 or NO).
// Main thread; the caches are filled once and then only read.

#include "platform/objc/ObjC.h"

#include <cstdint>

namespace Foundation {

// The value meaning "no index", and what count − 1 wraps to for a count of 0.
inline constexpr std::uint64_t NSUIntegerMax = ~std::uint64_t(0);

// 0 until `init` has run.
extern Class NSNumberClass;
extern Class NSMutableArrayClass;
extern Class NSURLClass;
extern Class NSNullClass;
extern Class NSMutableDictionaryClass;

// Looks up the five classes above, in that order. The kit's start-up calls it once.
void init();

Class NSProcessInfoClass();
Class NSArrayClass();
Class NSBooleanClass();
Class NSDataClass();
Class NSDateClass();
Class NSDictionaryClass();
Class NSStringClass();
Class NSBundleClass();
Class NSKeyedArchiverClass();
Class NSKeyedUnarchiverClass();
Class NSLocaleClass();

// Singletons, not retained.
id NSFileManagerDefaultManager();
id NSProcessInfoCurrent();
// The standard user defaults under the two names the system uses; each keeps its own cache.
id NSUserDefaultsStandard();
id NSUserDefaults_standard();
// Not cached: looked up and asked on every call.
id NSNotificationCenterDefaultCenter();

// "isKindOfClass:"; NO for a nil object or a nil class.
inline bool isKindOfClass(id object, Class cls) {
    return objc::send<BOOL>(object, "isKindOfClass:"_sel, cls);
}

} // namespace Foundation
