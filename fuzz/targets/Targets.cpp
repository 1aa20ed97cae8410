#include "fuzz/Targets.h"

#include "tests/support/Harness.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kivo::fuzz {

namespace {

constexpr std::array kTargets {
    Target { "property-list", &fuzzPropertyList },
    Target { "user-defaults", &fuzzUserDefaults },
    Target { "strings-table", &fuzzStringsTable },
    Target { "color-archive", &fuzzColorArchive },
    Target { "info-plist", &fuzzInfoPlist },
    Target { "json", &fuzzJson },
    Target { "command-line", &fuzzCommandLine },
    Target { "image-source", &fuzzImageSource },
    Target { "image-thumbnail", &fuzzImageThumbnail },
    Target { "closest-size", &fuzzClosestSize },
    Target { "restoration-record", &fuzzRestorationRecord, false },
    Target { "document", &fuzzDocument, false },
    Target { "saved-frame", &fuzzSavedFrame },
    Target { "rich-text", &fuzzRichText },
    Target { "spelling-dictionary", &fuzzSpellingDictionary },
};

} // namespace

std::span<const Target> targets() {
    return kTargets;
}

const Target* targetNamed(std::string_view name) {
    for (const Target& target : kTargets)
        if (target.name == name)
            return &target;
    return nullptr;
}

void initializeOutsideTests(const char* program) {
    // A memory file system keeps the many small writes of some targets off the disk.
    std::error_code error;
    const std::filesystem::path memory("/dev/shm");
    test::makeSandbox(std::filesystem::is_directory(memory, error) ? memory
                                                                   : std::filesystem::temp_directory_path());
    std::atexit(&test::removeSandbox);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps the arguments; libFuzzer's own are none of its business.
    static int argc = 1;
    static char* argv[] = { const_cast<char*>(program), nullptr };
    // Never destroyed: Qt's own clean-up at exit runs after parts of it are gone already.
    static auto* application = new QApplication(argc, argv);
    (void)application;
}

void writeFile(const std::filesystem::path& path, Input input) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

void fail(const char* target, const char* what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what);
    std::abort();
}

} // namespace kivo::fuzz
