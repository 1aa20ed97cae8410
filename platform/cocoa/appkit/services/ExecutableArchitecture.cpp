#include "platform/cocoa/appkit/services/ExecutableArchitecture.h"

#include <array>
#include <cstdint>
#include <elf.h>
#include <fstream>

namespace cocoa::services {

namespace {

// NSBundleExecutableArchitecture… and the Mach-O type of 32-bit ARM, which has no constant of its own.
constexpr NSInteger kI386 = 0x00000007;
constexpr NSInteger kX86_64 = 0x01000007;
constexpr NSInteger kARM = 0x0000000c;
constexpr NSInteger kARM64 = 0x0100000c;
constexpr NSInteger kPPC = 0x00000012;
constexpr NSInteger kPPC64 = 0x01000012;

NSInteger architectureOfMachine(std::uint16_t machine) {
    switch (machine) {
    case EM_386:
        return kI386;
    case EM_X86_64:
        return kX86_64;
    case EM_ARM:
        return kARM;
    case EM_AARCH64:
        return kARM64;
    case EM_PPC:
        return kPPC;
    case EM_PPC64:
        return kPPC64;
    default:
        return 0;
    }
}

} // namespace

NSInteger executableArchitecture(const QString& path) {
    // e_ident, e_type, then e_machine: the same 20 bytes in 32- and 64-bit files.
    std::array<unsigned char, EI_NIDENT + 4> header {};
    std::ifstream file(path.toStdString(), std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
        return 0;
    if (header[EI_MAG0] != ELFMAG0 || header[EI_MAG1] != ELFMAG1 || header[EI_MAG2] != ELFMAG2 ||
        header[EI_MAG3] != ELFMAG3)
        return 0;
    const unsigned char low = header[EI_NIDENT + 2], high = header[EI_NIDENT + 3];
    switch (header[EI_DATA]) {
    case ELFDATA2LSB:
        return architectureOfMachine(static_cast<std::uint16_t>(low | high << 8));
    case ELFDATA2MSB:
        return architectureOfMachine(static_cast<std::uint16_t>(low << 8 | high));
    default:
        return 0;
    }
}

} // namespace cocoa::services
