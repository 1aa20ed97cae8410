#pragma once

// Property lists between bytes, libplist's nodes and Foundation objects. Every reader of a property
// list goes through here (NSPropertyListSerialization, the collections' file readers, user defaults,
// bundles), so damaged input is refused in one place: a failure answers an empty result and a reason,
// never a partial object.

#include "platform/cocoa/foundation/system/PropertyListReader.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <string_view>

namespace cocoa::detail {

// A deep copy of `node` as autoreleased objects; nil and the reason for what objects cannot hold
// (text that is not UTF-8, keyed-archive UIDs).
id objectFromNode(void* node, NSPropertyListMutabilityOptions mutability, std::string& reason);

using SkipEntry = std::function<void(std::string_view key, const std::string& reason)>;
// A dictionary node as an autoreleased dictionary that leaves out, and hands to `skip`, each entry
// whose key or value objects cannot hold.
id dictionaryFromNode(void* node, NSPropertyListMutabilityOptions mutability, const SkipEntry& skip);

// A node for `object`; null and the reason ("property lists cannot contain objects of type 'X'")
// when something inside is no property-list object or nests too deeply (as a container holding
// itself does).
PlistNode nodeFromObject(id object, std::string& reason);

// The bytes of `node` in `format` (XML or binary; the caller refuses the others).
QByteArray serializePlist(void* node, NSPropertyListFormat format);

PlistNode copyNode(void* node);

// NSCocoaErrorDomain errors for property lists, autoreleased, with the reason as NSDebugDescription.
id plistReadError(const std::string& reason);
id plistWriteError(NSPropertyListFormat format, const std::string& reason);

} // namespace cocoa::detail
