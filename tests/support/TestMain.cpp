// Shared main of every test executable: a private home folder, the offscreen Qt platform and a
// QApplication, so GUI tests drive real widgets and the real event loop without a display.

#include "tests/support/Harness.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace kivo::test {

namespace {

std::filesystem::path g_home;

void makeSandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_home = pattern;
    const std::pair<const char*, const char*> places[] = {
        { "XDG_CONFIG_HOME", ".config" }, { "XDG_DATA_HOME", ".local/share" },
        { "XDG_CACHE_HOME", ".cache" },   { "XDG_STATE_HOME", ".local/state" },
        { "XDG_RUNTIME_DIR", "run" },
    };
    setenv("HOME", g_home.c_str(), 1);
    for (auto [variable, folder] : places) {
        auto path = g_home / folder;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
}

} // namespace

const std::filesystem::path& sandboxHome() {
    return g_home;
}

} // namespace kivo::test

int main(int argc, char** argv) {
    kivo::test::makeSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(kivo::test::sandboxHome(), ignored);
    return result;
}
