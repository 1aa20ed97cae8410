#pragma once

// Naming the graphics processor: the OpenGL renderer when a context can be made without showing
// anything, else the first DRM card's PCI vendor and device, named from the PCI id database.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace cocoa::metal {

// The name the device reports; empty when there is no graphics processor to name.
std::string systemGpuName();

// The OpenGL renderer string; empty on the offscreen and minimal platforms, off the main thread, or
// when no context can be made.
std::string openGLRendererName();

// The first card under `drmRoot` (a /sys/class/drm) named from the first database in `pciIds` that
// exists, "GPU <vendor>:<device>" (hex) when none lists it; empty when there is no card.
std::string drmGpuName(const std::filesystem::path& drmRoot,
                       const std::vector<std::filesystem::path>& pciIds);

// "<vendor> <device>" from a pci.ids database, each the part in brackets when the entry has one
// ("Advanced Micro Devices, Inc. [AMD/ATI]" gives "AMD/ATI"); empty when the device is not listed.
std::string pciDeviceName(std::istream& database, unsigned vendor, unsigned device);

} // namespace cocoa::metal
