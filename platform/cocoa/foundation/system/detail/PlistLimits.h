#pragma once

// A look at property-list bytes before libplist parses them. libplist copies and frees nested
// containers recursively, so a file that nests tens of thousands of levels deep overflows the stack
// (XmlPlistScan.h says how XML is counted); a binary list that references one array from many places
// is expanded into copies without bound; and libplist aborts the process when it hands out a string
// holding a NUL. Such input is damaged or hostile, never a real property list; it is refused here,
// by scans that are themselves iterative and linear in the size of the bytes.

#include <QByteArray>

#include <cstdint>
#include <string>

namespace cocoa::detail {

// Deeper nesting is refused, in both directions (Foundation objects to bytes as well).
inline constexpr int kMaximumPlistDepth = 512;
// So are lists of more values than this, counting a shared container once for each place it is in.
inline constexpr std::uint64_t kMaximumPlistValues = 1u << 22;
// And binary lists that expand to more than this many times the values their references name:
// writers share strings and numbers, not containers, so a real list expands to one value per
// reference, while a few hundred bytes of arrays sharing arrays expand to millions.
inline constexpr std::uint64_t kMaximumPlistSharing = 4;

// False and the reason for bytes that nest too deeply, expand too far, hold a NUL in a string or are
// malformed in a way the scan sees (a binary list's offsets and references out of range, or a
// reference cycle).
bool isWithinPlistLimits(const QByteArray& bytes, std::string& reason);

} // namespace cocoa::detail
