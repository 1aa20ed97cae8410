#pragma once

// Facts about the machine and the process from the kernel's system-control values, and CPU types as
// text. A CPU type is "hw.cputype" with the 64-bit flag (0x1000000) added on a 64-bit machine.

#include "platform/rendo/core/MemoryBlock.h"

#include <cstdint>

namespace macOSSystem {

inline constexpr std::int64_t kCPUArch64Bit = 0x1000000;

// The value's bytes, in a block sized by a first size-only query. A name the kernel does not have
// shows a message box naming it and answers Nil, leaving `error` alone; a failed read answers Nil
// with the C library's text in `error`.
rendo::Ref<rendo::MemoryBlock> sysctl(const rendo::String& name, rendo::String& error);
// 0, after a message box, when the CPU type cannot be read.
std::uint64_t systemCPUArchitecture();
// "x86_64", "i386", "arm64", "arm", "PPC64", "PPC"; "unkown <hex>_64" or "_32" for another family.
rendo::String architectureShortName(std::int64_t type);
// "Intel 64-Bit", "Apple Silicon 64-Bit", "PowerPC 32-Bit", "Unknown <hex> 32-Bit", ...
rendo::String architectureDisplayName(std::int64_t type);
// 1 in a process run through translation, 0 natively or where the system has no translation, -1 on
// any other error.
std::int64_t processIsTranslated();

} // namespace macOSSystem
