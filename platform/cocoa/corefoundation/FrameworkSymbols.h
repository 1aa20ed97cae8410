#pragma once

// The system frameworks the platform stands in for, as CFBundleCreate finds them at
// "/System/Library/Frameworks/<Name>.framework", and the data symbols they export: the constants the
// system reads by name at run time. AppKit's drawing constants (font weights, text styles, image
// and attribute names) are those of its drawing classes (appKitDataSymbol); appearance,
// notification and pasteboard names and Foundation's constants are kept here. Each symbol is a
// variable of the process holding the value the framework has, so the address handed out stays
// valid for good. "Cocoa" is the umbrella that exports AppKit's and Foundation's symbols.

#include <string_view>

namespace cocoa::cf {

struct Framework {
    const char* name;
    const char* identifier;
};

// nullptr for a name no framework has.
const Framework* systemFramework(std::string_view name);
// The framework at "/System/Library/Frameworks/<Name>.framework" (a clean path), or the system
// bundle "/System/Library/CoreServices/CoreTypes.bundle"; nullptr for any other path.
const Framework* systemFrameworkAt(std::string_view path);

// The address of the symbol's value (a CGFloat, or an NSString id), or nullptr when the framework
// exports no symbol of that name. Thread-safe.
const void* dataPointer(const Framework& framework, std::string_view symbol);

} // namespace cocoa::cf
