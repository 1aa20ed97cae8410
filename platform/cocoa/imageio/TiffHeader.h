#pragma once

// The size a TIFF's first page declares, read from its header without the TIFF library.
//
// The library reads the first page's directory at every open of a file, and for an uncompressed page
// stored as one strip it splits that strip into one of about 8 KB each (a row each for 65535 x 65535
// grey): two tables of 64 K entries filled and a warning printed at every open, milliseconds per open
// for a file of 130 bytes. A source refuses a TIFF whose first page is beyond the limits before
// handing the file to the library at all.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace cocoa::imageio {

// The pixels (width times height) that the first page of a classic TIFF, little- or big-endian,
// declares; empty when the bytes are no such TIFF, or its first directory lies outside them or lacks
// a width or a height of one of the types the library reads them as (SHORT, LONG).
std::optional<std::uint64_t> declaredTiffPixels(const QByteArray& bytes);

} // namespace cocoa::imageio
