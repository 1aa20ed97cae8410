#pragma once

// The sizes a TIFF's pages declare, read from its header and directories without the TIFF library.
//
// The library reads the first page's directory at every open of a file, and for an uncompressed page
// stored as one strip it splits that strip into one of about 8 KB each (a row each for 65535 x 65535
// grey): two tables of 64 K entries filled and a warning printed at every open, milliseconds per open
// for a file of 130 bytes; a later page costs the same when it is asked for. A source refuses a TIFF
// with a page beyond the limits before handing the file to the library at all.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace cocoa::imageio {

struct DeclaredTiffPage {
    int page; // from 0
    std::uint32_t width;
    std::uint32_t height;

    std::uint64_t pixels() const { return std::uint64_t(width) * height; }
    bool operator==(const DeclaredTiffPage&) const = default;
};

// The page declaring the most pixels (the first of them) in a classic TIFF or a BigTIFF, in either
// byte order, whose width and height are of one of the integer types the library reads them as
// (BYTE, SBYTE, SHORT, SSHORT, LONG, SLONG, LONG8, SLONG8; an 8-byte value of a classic TIFF where
// its entry points), one value each, within the library's range (a negative or wider one fails the
// page there). The walk follows the chain of directories
// from the header and stops at its end, at a directory outside the bytes or seen before, and after
// kMostTiffPagesScanned pages or kMostTiffEntriesScanned entries in all. Empty when the bytes are no
// TIFF or no page scanned declares both sizes.
std::optional<DeclaredTiffPage> largestDeclaredTiffPage(const QByteArray& bytes);

// Far more than a document scanned page by page holds, and the entries of that many pages.
inline constexpr int kMostTiffPagesScanned = 65536;
inline constexpr std::int64_t kMostTiffEntriesScanned = 1 << 22;

} // namespace cocoa::imageio
