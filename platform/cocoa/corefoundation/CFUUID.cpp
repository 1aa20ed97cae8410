#include "platform/cocoa/corefoundation/CFUUID.h"

#include "platform/objc/ObjC.h"

CFUUIDRef CFUUIDCreate(CFAllocatorRef) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSUUID")), "alloc"_sel),
                          "init"_sel);
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
    return objc_retain(objc::send<id>(uuid, "UUIDString"_sel));
}
