#pragma once

// The BSD system-control query, answered from Linux sources: DMI data under /sys, /proc/cpuinfo,
// the CPU frequency files and sysconf. A name this table knows always answers, with 0 or an empty
// text where the machine lacks the source (containers and virtual machines often do); only an
// unknown name fails, with ENOENT. Values cannot be set (EPERM).

#include <cstddef>
#include <filesystem>

int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen);

namespace cocoa {

// Reads /sys and /proc below `root` instead of "/", so tests can present a machine of their own.
// An empty path restores the real ones.
void setSystemRootForTesting(const std::filesystem::path& root);

} // namespace cocoa
