#include "platform/cocoa/libc/xattr.h"

#include <cerrno>
#include <string>
#include <sys/xattr.h>

namespace darwin {

namespace {

std::string linuxName(const char* name) {
    return std::string("user.") + name;
}

// Whether the arguments are ones Linux can carry out; sets errno when not.
bool acceptable(const char* path, const char* name, std::uint32_t position, int options, int allowed) {
    if (!path || !name || position != 0 || (options & ~allowed)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

int linuxFlags(int options) {
    int flags = 0;
    if (options & XATTR_CREATE)
        flags |= ::XATTR_CREATE;
    if (options & XATTR_REPLACE)
        flags |= ::XATTR_REPLACE;
    return flags;
}

} // namespace

ssize_t getxattr(const char* path, const char* name, void* value, std::size_t size, std::uint32_t position,
                 int options) {
    if (!acceptable(path, name, position, options, XATTR_NOFOLLOW))
        return -1;
    const std::string attribute = linuxName(name);
    if (!value)
        size = 0;
    return options & XATTR_NOFOLLOW ? ::lgetxattr(path, attribute.c_str(), value, size)
                                    : ::getxattr(path, attribute.c_str(), value, size);
}

int setxattr(const char* path, const char* name, const void* value, std::size_t size, std::uint32_t position,
             int options) {
    if (!acceptable(path, name, position, options, XATTR_NOFOLLOW | XATTR_CREATE | XATTR_REPLACE))
        return -1;
    const std::string attribute = linuxName(name);
    return options & XATTR_NOFOLLOW ? ::lsetxattr(path, attribute.c_str(), value, size, linuxFlags(options))
                                    : ::setxattr(path, attribute.c_str(), value, size, linuxFlags(options));
}

} // namespace darwin
