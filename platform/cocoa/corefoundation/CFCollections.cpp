#include "platform/cocoa/corefoundation/CFCollections.h"

#include "platform/objc/ObjC.h"

namespace {

id asObject(const void* pointer) {
    return reinterpret_cast<id>(const_cast<void*>(pointer));
}

} // namespace

CFIndex CFArrayGetCount(CFArrayRef array) {
    return static_cast<CFIndex>(objc::send<NSUInteger>(array, "count"_sel));
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    return objc::send<id>(array, "objectAtIndex:"_sel, static_cast<NSUInteger>(index));
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) {
    return static_cast<CFIndex>(objc::send<NSUInteger>(dictionary, "count"_sel));
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key) {
    return objc::send<id>(dictionary, "objectForKey:"_sel, asObject(key));
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value) {
    id found = objc::send<id>(dictionary, "objectForKey:"_sel, asObject(key));
    if (found && value)
        *value = found;
    return found ? 1 : 0;
}
