#include "tests/support/Harness.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace kivo::test {

namespace {

std::filesystem::path g_home;

} // namespace

void makeSandbox(const std::filesystem::path& parent) {
    std::string pattern = (parent / "kivo-test-XXXXXX").string();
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

void removeSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

const std::filesystem::path& sandboxHome() {
    return g_home;
}

std::filesystem::path sourceRoot() {
    const char* source = std::getenv("KIVO_SOURCE_DIR");
    if (!source)
        throw std::runtime_error("CTest names the source folder in KIVO_SOURCE_DIR");
    return source;
}

} // namespace kivo::test
