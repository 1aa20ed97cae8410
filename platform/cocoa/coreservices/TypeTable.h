#pragma once

// The uniform type identifiers the platform declares: each with its MIME types, file-name extensions,
// description and the types it conforms to. Types outside the table are met through the shared MIME
// database (TypeIdentifiers.h).

#include <span>
#include <string_view>

namespace cocoa::uti {

struct TypeRecord {
    const char* identifier;
    // Space-separated; the first is the preferred one.
    const char* mimeTypes;
    const char* extensions;
    const char* description;
    // The types it conforms to directly, space-separated.
    const char* parents;
};

std::span<const TypeRecord> declaredTypes();

// The record of a declared identifier (letter case ignored, as identifiers compare); nullptr when
// it is not declared.
const TypeRecord* declaredType(std::string_view identifier);

} // namespace cocoa::uti
