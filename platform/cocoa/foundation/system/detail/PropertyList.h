#pragma once

// Property lists between bytes, libplist's nodes and Foundation objects. Every reader of a property
// list goes through here (NSPropertyListSerialization, the collections' file readers, user defaults,
// bundles), so damaged input is refused in one place: a failure answers an empty result and a reason,
// never a partial object.

#include "platform/cocoa/foundation/system/NSPropertyListSerialization.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>

namespace cocoa::detail {

struct PlistFree {
    void operator()(void* node) const;
};
// An owned libplist node (plist_t); null for none.
using PlistNode = std::unique_ptr<void, PlistFree>;

struct ParsedPlist {
    PlistNode root;
    NSPropertyListFormat format;
};

// Parses XML or binary bytes. Empty input, another format and damaged bytes give nullopt and the
// reason.
std::optional<ParsedPlist> parsePlist(const QByteArray& bytes, std::string& reason);

// A deep copy of `node` as autoreleased objects; nil and the reason for what objects cannot hold
// (text that is not UTF-8, keyed-archive UIDs).
id objectFromNode(void* node, NSPropertyListMutabilityOptions mutability, std::string& reason);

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
