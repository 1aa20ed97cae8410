#pragma once

// Path and file-URL text of FolderItem. Internal to platform/rendo/files.
//
// A path here is always absolute and lexically normal: no ".", "..", doubled or trailing "/", except
// that the root is "/".

#include "platform/rendo/core/String.h"

#include <string>

namespace rendo::detail {

// `path` made absolute (against the current folder) and normal. An empty path, or one holding a NUL
// byte, raises InvalidArgumentException.
std::string normalPath(const String& path);

// The path of a "file:" URL ("file:///…" or "file://localhost/…"), percent-decoded. Another scheme,
// another host or a bad escape raises InvalidArgumentException.
std::string pathFromFileURL(const String& url);
// "file://" and the percent-encoded path, with a trailing "/" for a folder.
String fileURLFromPath(const std::string& path, bool isFolder);

// Follows the symbolic links that `path` itself names, hop by hop, to the first item that is not
// one (which need not exist). A cycle raises IOException with ELOOP.
std::string resolvedPath(const std::string& path);

// The last component; "/" for the root.
std::string lastComponent(const std::string& path);
// The folder holding `path`; empty for the root.
std::string parentPath(const std::string& path);
// `name` inside `folder`. A name that would address another folder ("", ".", "..", anything with
// "/") or holds a NUL byte raises InvalidArgumentException.
std::string childPath(const std::string& folder, const String& name);

} // namespace rendo::detail
