#pragma once

// The folder of the running test's own in the sandbox's `area` ("kit", "app", ...), made when missing.
// A fixture clears it as its test starts, so that a test run again in the same process
// (--gtest_repeat) finds nothing it left there before.

#include <filesystem>
#include <string>

namespace kivo::test {

std::filesystem::path testFolder(const std::string& area);
void clearTestFolder(const std::string& area);

} // namespace kivo::test
