#pragma once

// The C library's extended attributes in their macOS shape: a position argument (only resource forks
// have one, so anything but 0 is EINVAL) and the options below. They work on Linux's attributes in the
// "user." namespace: the macOS name "com.example.note" is the Linux attribute
// "user.com.example.note". Failures leave errno as Linux sets it (ENODATA for a missing attribute,
// what macOS calls ENOATTR). Named apart from the C library's own getxattr and setxattr.

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace darwin {

inline constexpr int XATTR_NOFOLLOW = 0x0001;
inline constexpr int XATTR_CREATE = 0x0002;
inline constexpr int XATTR_REPLACE = 0x0004;

// The attribute's size when `value` is NULL, else its bytes copied into `value` (at most `size`);
// -1 with errno on failure (ERANGE when `size` is too small).
ssize_t getxattr(const char* path, const char* name, void* value, std::size_t size, std::uint32_t position,
                 int options);
// 0 when written, else -1 with errno (EEXIST with XATTR_CREATE, ENODATA with XATTR_REPLACE).
int setxattr(const char* path, const char* name, const void* value, std::size_t size, std::uint32_t position,
             int options);

} // namespace darwin
