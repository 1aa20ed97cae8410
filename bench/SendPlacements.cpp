#include "bench/SendPlacements.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace bench {
namespace {

// Functions begin a line (the file is built with loops, jumps and labels unaligned), and `Step` times
// 4 bytes of no-ops come before the loop.
template <std::size_t Step>
[[gnu::noinline, gnu::aligned(64)]] std::int64_t sendRound(id receiver, SEL selector, std::int64_t calls) {
    asm volatile(".nops %c0" ::"i"(Step * 4));
    NSInteger value = 0;
    for (std::int64_t i = 0; i < calls; ++i)
        benchmark::DoNotOptimize(value = objc_msgSend<NSInteger>(receiver, selector, value));
    return value;
}

template <std::size_t... Steps>
constexpr std::array<SendRound, kSendPlacements> roundsAt(std::index_sequence<Steps...>) {
    return { &sendRound<Steps>... };
}

} // namespace

const std::array<SendRound, kSendPlacements>& sendRoundsAtPlacements() {
    static constexpr std::array<SendRound, kSendPlacements> rounds =
        roundsAt(std::make_index_sequence<kSendPlacements>());
    return rounds;
}

} // namespace bench
