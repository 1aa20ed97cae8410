#pragma once

// A look at property-list bytes before libplist parses them. libplist reads, copies and frees
// nested containers recursively, so a file that nests tens of thousands of levels deep overflows the
// stack, and a binary list that references one array from many places is expanded into copies
// without bound. Such input is damaged or hostile, never a real property list; it is refused here,
// by a scan that is itself iterative and linear in the size of the bytes.

#include <QByteArray>

#include <cstdint>
#include <string>

namespace cocoa::detail {

// Deeper nesting is refused, in both directions (Foundation objects to bytes as well).
inline constexpr int kMaximumPlistDepth = 512;
// So are lists of more values than this, counting a shared container once for each place it is in.
inline constexpr std::uint64_t kMaximumPlistValues = 1u << 22;

// False and the reason for bytes that nest too deeply, expand too far or are malformed in a way the
// scan sees (a binary list's offsets and references out of range, or a reference cycle).
bool isWithinPlistLimits(const QByteArray& bytes, std::string& reason);

} // namespace cocoa::detail
