#pragma once

// The one way into libplist's parser. Bytes are checked first (detail/PlistLimits.h) and refused
// when libplist could not take them safely: nesting deep enough to overflow its recursion, a binary
// list whose shared references expand without bound, a NUL inside a string (libplist aborts when
// it hands such a string out). A tree it answers can therefore be read with libplist's own calls.

#include "platform/cocoa/foundation/system/NSPropertyListSerialization.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cocoa {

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

// The text of a string node, as many bytes as it holds.
std::string plistString(void* node);

// Calls `visit` with the key and value of every entry of a dictionary node, in order.
void forEachPlistEntry(void* dictionary, const std::function<void(std::string_view key, void* value)>& visit);

} // namespace cocoa
