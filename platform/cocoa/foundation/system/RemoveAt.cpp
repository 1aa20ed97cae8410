#include "platform/cocoa/foundation/system/RemoveAt.h"

#include "platform/cocoa/foundation/system/FileDescriptor.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace cocoa {

namespace {

// Folders nested deeper are left: each level holds a descriptor and a frame while it is emptied.
constexpr int kMaxDepth = 64;

bool removeEntryAt(int parent, const std::string& name, int depth);

bool removeContentsAt(int folder, int depth) {
    bool whole = true;
    for (const std::string& name : namesIn(folder))
        whole = removeEntryAt(folder, name, depth) && whole;
    return whole;
}

bool removeEntryAt(int parent, const std::string& name, int depth) {
    const FileDescriptor inner(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!inner.isValid())
        return ::unlinkat(parent, name.c_str(), 0) == 0;
    return depth < kMaxDepth && removeContentsAt(inner.get(), depth + 1) &&
           ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

} // namespace

std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    // fdopendir takes the descriptor over, and a copy shares its place in the listing.
    const int copy = ::dup(folder);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

bool removeContentsAt(int folder) {
    return removeContentsAt(folder, 0);
}

bool removeEntryAt(int parent, const std::string& name) {
    return removeEntryAt(parent, name, 0);
}

} // namespace cocoa
