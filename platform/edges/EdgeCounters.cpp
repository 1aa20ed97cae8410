#include "platform/edges/EdgeCounters.h"

// The hook calls no function, not even an inline one of the standard library: at -O0 that call would
// go to whichever copy the loader found first, maybe one of an instrumented library, which would call
// the hook again. Hence plain variables read and written through the compiler's atomic built-ins.

namespace {

std::uint8_t* s_counters = nullptr;
std::uintptr_t s_mask = 0;
std::uintptr_t s_previous = 0;

} // namespace

namespace kivo::fuzz {

void setEdgeCounters(std::uint8_t* counters, std::size_t size) {
    __atomic_store_n(&s_mask, size - 1, __ATOMIC_RELAXED);
    __atomic_store_n(&s_counters, counters, __ATOMIC_RELEASE);
}

} // namespace kivo::fuzz

// The block's own address and the one before it, mixed as AFL does: the same block reached from two
// places counts as two edges.
extern "C" void __sanitizer_cov_trace_pc() {
    std::uint8_t* counters = __atomic_load_n(&s_counters, __ATOMIC_ACQUIRE);
    if (!counters)
        return;
    const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const std::uintptr_t previous = __atomic_load_n(&s_previous, __ATOMIC_RELAXED);
    __atomic_store_n(&s_previous, block >> 1, __ATOMIC_RELAXED);
    ++counters[(block ^ previous) & __atomic_load_n(&s_mask, __ATOMIC_RELAXED)];
}
