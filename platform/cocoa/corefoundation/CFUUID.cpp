#include "platform/cocoa/corefoundation/CFUUID.h"

#include "platform/objc/ObjC.h"

CFUUIDRef CFUUIDCreate(CFAllocatorRef) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSUUID")), "alloc"), "init");
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
    return objc_retain(objc::send<id>(uuid, "UUIDString"));
}
