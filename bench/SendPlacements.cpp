#include "bench/SendPlacements.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace bench {
namespace {

// The round's function begins a line (the file is built with loops, jumps and labels unaligned), and
// `Step` times 4 bytes of no-ops come before its loop. `call` is taken by value, so the loop keeps
// its receiver in a register, as a caller's loop would.
template <std::size_t Step, class Call>
[[gnu::noinline, gnu::aligned(64)]] std::int64_t roundAt(const Call call, std::int64_t calls) {
    asm volatile(".nops %c0" ::"i"(Step * 4));
    NSInteger value = 0;
    for (std::int64_t i = 0; i < calls; ++i)
        benchmark::DoNotOptimize(value = call(value));
    return value;
}

template <std::size_t Step> std::int64_t sendRound(id receiver, SEL selector, std::int64_t calls) {
    return roundAt<Step>(
        [receiver, selector](NSInteger value) { return objc_msgSend<NSInteger>(receiver, selector, value); },
        calls);
}

template <std::size_t Step> std::int64_t virtualRound(Counter* counter, std::int64_t calls) {
    return roundAt<Step>([counter](NSInteger value) { return counter->add(value); }, calls);
}

template <std::size_t... Steps> constexpr auto sendRoundsAt(std::index_sequence<Steps...>) {
    return std::array<SendRound, kPlacements> { &sendRound<Steps>... };
}

template <std::size_t... Steps> constexpr auto virtualRoundsAt(std::index_sequence<Steps...>) {
    return std::array<VirtualRound, kPlacements> { &virtualRound<Steps>... };
}

} // namespace

const std::array<SendRound, kPlacements>& sendRoundsAtPlacements() {
    static constexpr auto rounds = sendRoundsAt(std::make_index_sequence<kPlacements>());
    return rounds;
}

const std::array<VirtualRound, kPlacements>& virtualRoundsAtPlacements() {
    static constexpr auto rounds = virtualRoundsAt(std::make_index_sequence<kPlacements>());
    return rounds;
}

} // namespace bench
