#include "platform/cocoa/foundation/FoundationSupport.h"

#include "platform/objc/Exception.h"
#include "platform/objc/Runtime.h"

#include <charconv>

namespace cocoa {

Class requireClass(const char* name) {
    Class cls = objc_lookUpClass(name);
    if (!cls)
        objc::raise(objc::kInternalInconsistencyException,
                    std::string("class ") + name + " is used before Foundation's classes are loaded");
    return cls;
}

bool isKind(id object, Class cls) {
    for (Class k = object_getClass(object); k; k = class_getSuperclass(k))
        if (k == cls)
            return true;
    return false;
}

void raiseInMethod(const char* exception, id self, SEL cmd, const std::string& text) {
    bool isClass = class_isMetaClass(object_getClass(self));
    const char* name = isClass ? class_getName(reinterpret_cast<Class>(self)) : object_getClassName(self);
    objc::raise(exception,
                std::string("*** ") + (isClass ? "+[" : "-[") + name + " " + sel_getName(cmd) + "]: " + text);
}

void requireArgument(id argument, id self, SEL cmd) {
    if (!argument)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "nil argument");
}

std::string shortestText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string shortestText(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

} // namespace cocoa
