#pragma once

// The text form of the file types a file dialog offers, as its Filter takes it: items separated by
// ";", each one of
//
// | item                      | offers                                                          |
// |---------------------------|-----------------------------------------------------------------|
// | ".txt"                    | files with that extension                                       |
// | "Text (.txt .text)"       | a type of that name with those extensions (a FileType's text)  |
// | "Text"                    | the document type of that name, found by the FileTypeResolver; |
// |                           | without one of that name, the extension "Text"                  |
//
// Extensions given alone together make one unnamed type, offered first: ".txt;.text" is one type
// of two extensions; "Text;Movie" (a FileTypeGroup's All) two named types. The empty text offers
// every file.
//
// An extension holds no blank, "/", ";", parenthesis or wildcard ("*", "?", "[", "]"), so a filter
// can never widen what the dialog shows; anything else raises InvalidArgumentException.

#include "platform/rendo/core/String.h"

#include <functional>
#include <optional>
#include <vector>

namespace rendo {

struct FileTypeFilter {
    // Empty for the type of the extensions given alone.
    String name;
    // Without the leading ".".
    std::vector<String> extensions;
};

std::vector<FileTypeFilter> parseFileFilter(const String& filter);

// Finds the document type of a name (extensions with or without dots); std::nullopt when there is
// none. The one in place at start finds the types of the application's FileTypeGroups; an empty
// resolver knows no names. Answers the resolver it replaces.
using FileTypeResolver = std::function<std::optional<FileTypeFilter>(const String& name)>;
FileTypeResolver setFileTypeResolver(FileTypeResolver resolver);

} // namespace rendo
