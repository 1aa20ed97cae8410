#pragma once

// Whether movie playback's module (the media libraries behind it) is mapped into the process: a
// player loads it when it first needs it, and a page that shows one must paint before that.

#include "platform/cocoa/avfoundation/PlaybackEngine.h"

#include <fstream>
#include <string>

namespace kivo::test {

inline bool playbackLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(cocoa::av::kPlaybackModule) != std::string::npos)
            return true;
    return false;
}

} // namespace kivo::test
