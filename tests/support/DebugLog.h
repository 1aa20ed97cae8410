#pragma once

// The framework's debug log as plain strings, so tests compare it with string literals.

#include "platform/rendo/system/System.h"

#include <string>
#include <vector>

namespace kivo::test {

inline std::vector<std::string> loggedLines() {
    std::vector<std::string> lines;
    for (const rendo::String& line : rendo::System::debugLogLines())
        lines.push_back(line.str());
    return lines;
}

} // namespace kivo::test
