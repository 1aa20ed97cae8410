#pragma once

// The fuzz targets: each hands one input to a reader of outside data, which must end in its normal
// error (nil and an NSError, a framework exception of the documented kind) or a result, never in a
// crash, a hang, an unexpected exception or unbounded memory. A target aborts when it sees what must
// not happen, so both libFuzzer (fuzz/FuzzMain.cpp, built with KIVO_FUZZ) and the replay of the
// corpus in the normal suite (tests/fuzz) report it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kivo::fuzz {

using Input = std::span<const std::uint8_t>;

struct Target {
    std::string_view name; // also the folder of its seed corpus, fuzz/corpus/<name>
    void (*run)(Input input);
    // Whether the normal suite replays the seeds (tests/fuzz). The targets that make the demo's windows
    // are run by libFuzzer only: their faults have tests of their own, and windows left to the end of
    // a test process outlive its application object.
    bool replayed { true };
};

// Every target; nullptr when none has the name.
std::span<const Target> targets();
const Target* targetNamed(std::string_view name);

// What every target needs, once per process, before the first input: private HOME and XDG folders
// (on a memory file system where there is one), the offscreen Qt platform and an application object.
// The test suite's main has done this already; fuzz programs call it.
void initializeOutsideTests(const char* program);

// Replaces the file at `path` by one holding `input`, as another program may have left it.
void writeFile(const std::filesystem::path& path, Input input);

// Ends the process with a message: something happened that must never happen.
[[noreturn]] void fail(const char* target, const char* what);

void fuzzPropertyList(Input input);
void fuzzUserDefaults(Input input);
void fuzzStringsTable(Input input);
void fuzzColorArchive(Input input);
void fuzzInfoPlist(Input input);
void fuzzJson(Input input);
void fuzzCommandLine(Input input);
void fuzzImageSource(Input input);
void fuzzImageThumbnail(Input input);
void fuzzClosestSize(Input input);
void fuzzRestorationRecord(Input input);
void fuzzDocument(Input input);
void fuzzSavedFrame(Input input);
void fuzzRichText(Input input);
void fuzzSpellingDictionary(Input input);

} // namespace kivo::fuzz
