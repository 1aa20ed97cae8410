// Every file of the fuzz targets' seed corpus (fuzz/corpus/<target>), reproducers of past faults
// among them, goes through its target under the sanitizers of the normal build. A target aborts on
// what must not happen; a hang meets the test's time limit and unbounded memory the limit below.

#include "fuzz/Targets.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

// Memory a reader may use, however hostile the file (AddressSanitizer aborts beyond it).
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=2048";
}

namespace kivo::fuzz {

// GoogleTest names a target by its name rather than its bytes.
void PrintTo(const Target& target, std::ostream* stream);
void PrintTo(const Target& target, std::ostream* stream) {
    *stream << target.name;
}

namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryFileEndsInTheReadersOwnOutcome) {
    if (!GetParam().replayed)
        GTEST_SKIP() << "fuzzed by libFuzzer only";
    const std::filesystem::path folder = kivo::test::sourceRoot() / "fuzz/corpus" / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(entry.path());
        GetParam().run(bytes);
        ++files;
    }
    EXPECT_GT(files, 0) << "a target without seeds";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(targets().begin(), targets().end()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             std::string name(info.param.name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace kivo::fuzz
