#include "bridge/core/macOSSystem.h"

#include "platform/cocoa/libc/sysctl.h"
#include "platform/rendo/dialogs/MessageDialog.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace macOSSystem {

namespace {

// The first family whose mask bits are all set in the type names it.
struct Family {
    std::int64_t mask;
    const char* shortName32;
    const char* shortName64;
    const char* displayName;
};

constexpr Family kFamilies[] = {
    { 7, "i386", "x86_64", "Intel" },
    { 18, "PPC", "PPC64", "PowerPC" },
    { 12, "arm", "arm64", "Apple Silicon" },
};

const Family* familyOf(std::int64_t type) {
    for (const Family& family : kFamilies)
        if ((type & family.mask) == family.mask)
            return &family;
    return nullptr;
}

bool is64Bit(std::int64_t type) {
    return (type & kCPUArch64Bit) == kCPUArch64Bit;
}

// Upper-case digits, no prefix, no leading zeros.
std::string hex(std::int64_t type) {
    std::ostringstream text;
    text << std::uppercase << std::hex << static_cast<std::uint64_t>(type);
    return text.str();
}

bool askSize(const char* name, std::size_t& size) {
    return sysctlbyname(name, nullptr, &size, nullptr, 0) == 0;
}

bool read(const char* name, rendo::MemoryBlock& block, std::size_t& size) {
    return sysctlbyname(name, block.Data(), &size, nullptr, 0) == 0;
}

} // namespace

rendo::Ref<rendo::MemoryBlock> sysctl(const rendo::String& name, rendo::String& error) {
    std::string key = name.str();
    std::size_t size = 0;
    if (!askSize(key.c_str(), size)) {
        rendo::MsgBox("There's a problem collecting \"" + name + "\" in macOSSystem.sysctl");
        return nullptr;
    }
    auto block = rendo::New<rendo::MemoryBlock>(static_cast<std::int64_t>(size));
    if (read(key.c_str(), *block, size))
        return block;
    error = std::strerror(errno);
    return nullptr;
}

std::uint64_t systemCPUArchitecture() {
    std::size_t size = 0;
    if (!askSize("hw.cputype", size)) {
        rendo::MsgBox("There's a problem collecting the CPUType in macOSSystem.systemCPUArchitecture");
        return 0;
    }
    auto block = rendo::New<rendo::MemoryBlock>(static_cast<std::int64_t>(size));
    read("hw.cputype", *block, size);
    std::uint64_t type = block->UInt32Value(0);
    // Later failures are not reported: the block then still holds what it held.
    askSize("hw.cpu64bit_capable", size);
    if (block->Size() != static_cast<std::int64_t>(size))
        block = rendo::New<rendo::MemoryBlock>(static_cast<std::int64_t>(size));
    read("hw.cpu64bit_capable", *block, size);
    if (block->UInt32Value(0) == 1)
        type |= kCPUArch64Bit;
    return type;
}

rendo::String architectureShortName(std::int64_t type) {
    if (const Family* family = familyOf(type))
        return is64Bit(type) ? family->shortName64 : family->shortName32;
    return "unkown " + hex(type) + (is64Bit(type) ? "_64" : "_32");
}

rendo::String architectureDisplayName(std::int64_t type) {
    const Family* family = familyOf(type);
    std::string name = family ? family->displayName : "Unknown " + hex(type);
    return name + " " + (is64Bit(type) ? "64" : "32") + "-Bit";
}

std::int64_t processIsTranslated() {
    rendo::MemoryBlock block(4);
    std::size_t size = 4;
    if (sysctlbyname("sysctl.proc_translated", block.Data(), &size, nullptr, 0) == -1)
        return errno == ENOENT ? 0 : -1;
    return block.Int32Value(0);
}

} // namespace macOSSystem
