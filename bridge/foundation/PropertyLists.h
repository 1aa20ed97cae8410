#pragma once

// Property lists between Foundation objects and bytes, and dictionaries read from URLs. Failures
// answer nil and leave Foundation's NSError in the caller's error variable where there is one.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/MemoryBlock.h"

#include <cstdint>

namespace Foundation {

// The property list serialised in `format` (an NSPropertyListFormat: 100 XML, 200 binary); nil when
// Foundation produced no data.
rendo::Ref<rendo::MemoryBlock> NSDictionaryToString(id plist, std::uint64_t format, id& error);

// The property list parsed from the text (autoreleased), with mutable containers and leaves when
// `isMutable`; nil on failure. An empty text answers nil at once and leaves `error` alone. Foundation
// detects the format itself, so `format` has no effect.
id NSDictionaryFromString(const rendo::String& text, bool isMutable, std::uint64_t format, id& error);

// The dictionary of class `dictionaryClass` read from the URL (autoreleased), or nil. `error` is
// filled only where the class answers "dictionaryWithContentsOfURL:error:".
id NSDictionaryWithURL(Class dictionaryClass, id url, id& error);

} // namespace Foundation
