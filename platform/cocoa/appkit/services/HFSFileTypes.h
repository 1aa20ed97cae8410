#pragma once

// HFS type codes as AppKit's file-type text: the four characters of the code between single quotes,
// the form NSWorkspace's iconForFileType: accepts beside extensions and type identifiers.

#include "platform/objc/Types.h"

#include <cstdint>

using OSType = std::uint32_t;

// An autoreleased NSString: "'" + the code's four bytes, most significant first, + "'". Each byte is
// one character (ISO Latin-1), so every code gives valid text.
id NSFileTypeForHFSTypeCode(OSType hfsFileTypeCode);
