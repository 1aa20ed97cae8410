// One libFuzzer program per target: KIVO_FUZZ_TARGET names it (fuzz/CMakeLists.txt).

#include "fuzz/Targets.h"

#include <cstdlib>

namespace {

const kivo::fuzz::Target* s_target = nullptr;

} // namespace

// Fontconfig keeps the font cache it builds at the first text drawn for the rest of the process;
// the leak checker runs after inputs, not only at exit, so it is told.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Targets read files of the source tree (the demo's Info.plist), as the tests do.
    setenv("KIVO_SOURCE_DIR", KIVO_SOURCE_DIR, 0);
    kivo::fuzz::initializeOutsideTests((*argv)[0]);
    s_target = kivo::fuzz::targetNamed(KIVO_FUZZ_TARGET);
    if (!s_target)
        kivo::fuzz::fail(KIVO_FUZZ_TARGET, "no such target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    s_target->run({ data, size });
    return 0;
}
