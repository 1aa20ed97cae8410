// One libFuzzer program per target: KIVO_FUZZ_TARGET names it (fuzz/CMakeLists.txt).

#include "fuzz/Targets.h"

namespace {

const kivo::fuzz::Target* s_target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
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
