// The targets that make the demo's application run input after input for as long as the fuzzer runs,
// so each must release what an input made.

#include "fuzz/Targets.h"
#include "tests/support/Harness.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace kivo::fuzz {
namespace {

std::vector<std::uint8_t> seed(std::string_view target, const char* file) {
    std::ifstream stream(test::sourceRoot() / "fuzz/corpus" / target / file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

// Each input's windows kept their widgets, which Qt deletes later only from a running event loop,
// and the fuzzer reached its memory limit within minutes.
TEST(DemoTargets, EachInputReleasesTheWidgetsOfItsWindows) {
    const struct {
        std::string_view target;
        const char* seed;
    } cases[] = { { "restoration-record", "sample.json" }, { "document", "text.bin" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Target* target = targetNamed(c.target);
        ASSERT_TRUE(target);
        const std::vector<std::uint8_t> input = seed(c.target, c.seed);
        ASSERT_FALSE(input.empty());
        // The first input also makes what the process keeps once made.
        target->run(input);
        const auto widgets = QApplication::allWidgets().size();
        target->run(input);
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    }
}

} // namespace
} // namespace kivo::fuzz
