#pragma once

// Checks and conversions the files of the bridge's support module and the kit's utility module share;
// not part of their interface.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

namespace rendo {
class Window;
}

namespace KIVO {

// Foundation's NSUserDomainMask, for URLsForDirectory:inDomains: and its kin.
inline constexpr NSUInteger kUserDomain = 1;

// The object `object` refers to; Nil raises NilObjectException with `message` (the framework's own
// text without one).
template <typename T> T& required(const rendo::Ref<T>& object, const char* message = nullptr) {
    if (!object)
        throw message ? rendo::NilObjectException(message) : rendo::NilObjectException();
    return *object;
}

// The window's NSWindow; a Nil window raises as `required` does.
id nativeWindow(const rendo::Ref<rendo::Window>& window, const char* message = nullptr);

// An autoreleased file NSURL of the native path.
id fileURL(const rendo::String& path, bool isFolder);

// The text between double quotes, as messages name a file or a key.
rendo::String quoted(const rendo::String& text);

} // namespace KIVO
