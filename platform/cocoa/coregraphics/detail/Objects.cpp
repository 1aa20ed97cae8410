#include "platform/cocoa/coregraphics/detail/Objects.h"

#include "platform/objc/Exception.h"

#include <string>

namespace cocoa::cg {

Class requireClass(const char* name) {
    Class cls = objc_lookUpClass(name);
    if (!cls)
        objc::raise(objc::kInternalInconsistencyException,
                    std::string("class ") + name + " is not registered");
    return cls;
}

bool isKind(id object, Class cls) {
    for (Class walk = object_getClass(object); walk; walk = class_getSuperclass(walk)) {
        if (walk == cls)
            return true;
    }
    return false;
}

void raiseWrongKind(const char* function, id object, Class expected) {
    std::string given = object ? object_getClassName(object) : "NULL";
    objc::raise(objc::kInvalidArgumentException,
                std::string(function) + ": expected a " + class_getName(expected) + ", got " + given);
}

} // namespace cocoa::cg
