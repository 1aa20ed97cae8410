#include "platform/cocoa/corefoundation/CFBase.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <map>
#include <mutex>
#include <string>

namespace {

id requireObject(CFTypeRef object, const char* function) {
    if (!object)
        objc::raise(objc::kInvalidArgumentException, std::string(function) + " called with NULL");
    return reinterpret_cast<id>(const_cast<void*>(object));
}

} // namespace

CFTypeRef CFRetain(CFTypeRef object) {
    return objc_retain(requireObject(object, "CFRetain"));
}

void CFRelease(CFTypeRef object) {
    objc_release(requireObject(object, "CFRelease"));
}

CFIndex CFGetRetainCount(CFTypeRef object) {
    return static_cast<CFIndex>(
        objc::send<NSUInteger>(requireObject(object, "CFGetRetainCount"), "retainCount"_sel));
}

Boolean CFEqual(CFTypeRef first, CFTypeRef second) {
    if (!first || !second)
        return first == second;
    id object = reinterpret_cast<id>(const_cast<void*>(first));
    return objc::send<BOOL>(object, "isEqual:"_sel, reinterpret_cast<id>(const_cast<void*>(second))) ? 1 : 0;
}

namespace cocoa {

id constantString(const char* text) {
    static std::mutex lock;
    // Never destroyed, so the strings stay reachable until the process ends.
    static auto* strings = new std::map<std::string, id, std::less<>>;
    std::lock_guard guard(lock);
    auto found = strings->find(std::string_view(text));
    if (found != strings->end())
        return found->second;
    id string = objc_retain(makeNSString(text));
    strings->emplace(text, string);
    return string;
}

} // namespace cocoa
