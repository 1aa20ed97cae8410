#pragma once

// A bundle's Info.plist: a property list (XML, or binary) whose top level is a dictionary. Values
// become framework values: text String, integer Int64, real Double, Boolean, date Date, data
// MemoryBlock, array an array of Variants, dictionary a Dictionary. Top-level keys match byte for
// byte, as property-list keys do.

#include "platform/rendo/core/String.h"
#include "platform/rendo/core/Variant.h"

#include <filesystem>
#include <map>
#include <string>

namespace rendo {

class InfoPlist {
public:
    InfoPlist() = default;
    // IOException naming the file when it cannot be read, is larger than a property list can
    // reasonably be, or is no property list with a dictionary at the top.
    static InfoPlist read(const std::filesystem::path& file);

    bool isEmpty() const { return m_values.empty(); }
    bool HasKey(const String& key) const { return m_values.contains(key.str()); }
    // Nil when the key is absent.
    Variant Value(const String& key) const;
    // The text under the key; empty when absent. TypeMismatchException for a value that is no text.
    String StringValue(const String& key) const;

private:
    std::map<std::string, Variant> m_values;
};

} // namespace rendo
