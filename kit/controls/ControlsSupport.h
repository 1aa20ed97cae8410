#pragma once

// What the custom controls share: AppKit's classes and named colours, looked up by name.

#include "platform/objc/ObjC.h"

#include <string_view>

namespace KIVO::controls {

inline id appKitClass(const char* name) {
    return reinterpret_cast<id>(NSClassFromString(name));
}

// NSColor's class colour of that name ("controlTextColor").
inline id namedColor(const char* name) {
    return objc::send<id>(appKitClass("NSColor"), std::string_view(name));
}

} // namespace KIVO::controls
