#pragma once

// The process's peak resident memory since the last reset, for tests that bound what an operation
// holds at its worst rather than what it keeps. Linux resets the peak through /proc/self/clear_refs.

#include <fstream>
#include <string>

namespace kivo::test {

// Makes the peak the memory resident now.
inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// VmHWM in kilobytes; 0 where the system does not tell.
inline long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace kivo::test
