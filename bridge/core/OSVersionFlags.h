#pragma once

// Module state of the kit, set once by its start-up and read everywhere.

namespace KIVO {

// False until the kit's start-up sets them from the running system's version number (SystemInfo.h):
// at least 101600 (macOS 11, or a system that reports itself as 10.16), at least 101400 (10.14).
extern bool operatingSystemisAtLeastBigSur;
extern bool operatingSystemisAtLeastMojave;

} // namespace KIVO
