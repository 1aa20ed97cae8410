// The runtime's hot paths against their yardsticks, in one run: a cached send against a C++ virtual
// call, and respondsToSelector: (a hit, a miss and an availability-marked selector) against a cached
// send. Each side runs many short rounds, the sides in turn, so a busy spell of the machine falls on
// all of them alike. Another process on a shared machine only ever adds time, so a side's figure at a
// stack position is its fastest round there.
//
// Where the loader put the stack and the heap at launch (even the size of the environment moves
// them) used to move a side's figure from one launch to the next: the same binary gave a cached send
// 1.12 ns in most layouts and 1.3 to 1.7 ns in about one in seven, with a period of 4 KiB, which points
// at loads held up behind stores to addresses equal in their low 12 bits. So each round runs with the
// stack at another depth, over 4 KiB in 16-byte steps, and a side's figure is the median over those
// depths of its fastest round at each, the figure of a typical call site; its worst depth and its
// median round stand beside it. The ratios are taken on those medians. Where a side's rounds run at
// one of two speeds by stretches (a virtual call on some processors), its fastest rounds say nothing
// of how often it is fast: each side's two states are reported, and the send's faster state against
// each state of the virtual call.
//
// A send costs more when its selector lies past its first cache slot, which selector addresses, and
// so the heap's layout at start, decide: the `send_first_slot` counter says which the run measured.
//
// Run it pinned to one core (`taskset -c 3 kivo_bench --benchmark_filter=runtimeRatios`); the label
// says when it was not. A side whose calls did not all answer as expected, or that took no time,
// fails the run rather than giving a figure.

#include "bench/RuntimeObjects.h"
#include "bench/SendPlacements.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/detail/MethodCache.h"

#include <benchmark/benchmark.h>

#include <alloca.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPositions = 256;
constexpr std::size_t kPositionStep = 16; // bytes, the stack's alignment: the positions cover 4 KiB
constexpr int kRounds = 12800;
constexpr int kWarmUpRounds = 50;
constexpr std::int64_t kCallsPerRound = 4000;

// One side of the comparison. A round makes `calls` calls and answers how many of them gave the answer
// the side expects.
struct Side {
    std::string name;
    std::function<std::int64_t(std::int64_t calls)> round;
    std::vector<double> nanoseconds {}; // per call, one figure a round
    std::array<double, kPositions> fastestAt = filled(std::numeric_limits<double>::infinity());
    std::int64_t wrong { 0 };

    double typical() const { return medianOf(std::vector<double>(fastestAt.begin(), fastestAt.end())); }
    double worstPosition() const { return *std::max_element(fastestAt.begin(), fastestAt.end()); }
    double medianRound() const { return medianOf(nanoseconds); }

    // The side's rounds split into two states where they fall into two (a virtual call on some
    // processors runs at one of two speeds, a stretch of rounds at a time): the median round of each
    // and the share of the faster. Rounds over twice the median were interrupted and count in
    // neither. The split is where two-medians over the rest settles; states within a tenth of each
    // other, or one of them under a twentieth of the rounds, are one state, given twice.
    struct States {
        double fast;
        double slow;
        double fastShare;
    };
    States states() const {
        std::vector<double> sorted = nanoseconds;
        std::ranges::sort(sorted);
        sorted.erase(std::ranges::upper_bound(sorted, 2 * medianRound()), sorted.end());
        const auto middleOf = [](auto first, auto last) { return *(first + (last - first) / 2); };
        double fast = sorted[sorted.size() / 10];
        double slow = sorted[sorted.size() * 9 / 10];
        auto split = sorted.begin();
        for (int pass = 0; pass < 32; ++pass) {
            split = std::ranges::lower_bound(sorted, (fast + slow) / 2);
            if (split == sorted.begin() || split == sorted.end())
                break;
            fast = middleOf(sorted.begin(), split);
            slow = middleOf(split, sorted.end());
        }
        const double share = double(split - sorted.begin()) / double(sorted.size());
        if (share < 0.05 || share > 0.95 || slow < fast * 1.1)
            return { medianRound(), medianRound(), 1 };
        return { fast, slow, share };
    }

    static std::array<double, kPositions> filled(double value) {
        std::array<double, kPositions> values;
        values.fill(value);
        return values;
    }
    static double medianOf(std::vector<double> values) {
        const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }
};

// Times one round of `side` with the stack `position` steps deeper than the caller's.
[[gnu::noinline]] void timeRound(Side& side, std::size_t position) {
    void* gap = alloca(position * kPositionStep);
    benchmark::DoNotOptimize(gap);
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t answered = side.round(kCallsPerRound);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double perCall = took.count() / double(kCallsPerRound);
    side.nanoseconds.push_back(perCall);
    side.fastestAt[position] = std::min(side.fastestAt[position], perCall);
    side.wrong += kCallsPerRound - answered;
}

void runRounds(std::vector<Side>& sides) {
    for (int round = 0; round < kWarmUpRounds; ++round)
        for (Side& side : sides)
            side.round(kCallsPerRound);
    for (int round = 0; round < kRounds; ++round)
        for (Side& side : sides)
            timeRound(side, std::size_t(round) % kPositions);
}

bool inFirstSlot(id object, SEL selector) {
    const objc::detail::ClassCache cache = objc::detail::classCache(object->isa);
    const auto* entry =
        objc::detail::entryAt(cache.entries, objc::detail::firstOffset(cache.firstMask, selector));
    return entry->selector.load(std::memory_order_relaxed) == selector;
}

bool isPinned() {
    cpu_set_t cpus;
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) == 1;
}

// A round of respondsToSelector: sends that counts the answers equal to `expected`.
std::function<std::int64_t(std::int64_t)> respondsRound(id receiver, SEL selector, BOOL expected) {
    return [receiver, selector, expected](std::int64_t calls) {
        const SEL responds = sel_registerName("respondsToSelector:");
        std::int64_t matching = 0;
        for (std::int64_t i = 0; i < calls; ++i)
            matching += objc_msgSend<BOOL>(receiver, responds, selector) == expected;
        return matching;
    };
}

// Whether the platform's mark narrows the class's answer for `selector`: an older reported system
// must hear NO. Without it the marked side would time an ordinary hit.
bool isMarked(id receiver, SEL selector) {
    cocoa::setReportedOSVersion(10, 0);
    const bool narrowed = !objc_msgSend<BOOL>(receiver, sel_registerName("respondsToSelector:"), selector);
    cocoa::resetReportedOSVersion();
    return narrowed;
}

// The send's loop at each placement in a line, against the virtual call's loop at its best: the
// median placement's ratio is the figure of a send in the program, whose loops are not aligned;
// beside it the best and the worst placement, how many placements keep within 1.2 times, the median
// placement's faster state against each state of the virtual call, and the send's median placement
// against the virtual call's median and best placements. The aligned virtual call's loop runs at its
// best placement's speed in some launches of the same binary and two cycles slower in others, so the
// ratio to it flips from one launch to the next; the virtual call's fastest placement in the run is a
// yardstick that does not.
void reportPlacements(benchmark::State& state, std::span<const Side> sends, std::span<const Side> calls,
                      const Side::States& call) {
    std::vector<double> typical;
    std::vector<double> fast;
    for (const Side& side : sends) {
        typical.push_back(side.typical());
        fast.push_back(side.states().fast);
    }
    std::vector<double> callTypical;
    for (const Side& side : calls)
        callTypical.push_back(side.typical());
    const double median = Side::medianOf(typical);
    const double callBest = *std::ranges::min_element(callTypical);
    state.counters["placed_virtual_ns"] = Side::medianOf(callTypical);
    state.counters["placed_send_per_placed_virtual"] = median / Side::medianOf(callTypical);
    state.counters["placed_virtual_best_ns"] = callBest;
    state.counters["placed_send_per_best_placed_virtual"] = median / callBest;
    const double virtualCall = state.counters["virtual_ns"];
    state.counters["placed_send_ns"] = median;
    state.counters["placed_send_per_virtual"] = median / virtualCall;
    state.counters["placed_best_per_virtual"] = *std::ranges::min_element(typical) / virtualCall;
    state.counters["placed_worst_per_virtual"] = *std::ranges::max_element(typical) / virtualCall;
    state.counters["placed_within_1.2"] =
        double(std::ranges::count_if(typical, [&](double ns) { return ns <= 1.2 * virtualCall; }));
    state.counters["placed_per_virtual_fast"] = Side::medianOf(fast) / call.fast;
    state.counters["placed_per_virtual_slow"] = Side::medianOf(fast) / call.slow;
}

void runtimeRatios(benchmark::State& state) {
    bool up = state.max_iterations > 0;
    benchmark::DoNotOptimize(up);
    const std::unique_ptr<bench::Counter> counter = bench::makeCounter(up);
    const id object = bench::counterObject();
    const SEL add = sel_registerName("add:");
    const id view = bench::platformView();
    const id font = reinterpret_cast<id>(NSClassFromString("NSFont"));
    const SEL marked = sel_registerName("systemFontOfSize:weight:");
    if (!view || !font || !isMarked(font, marked)) {
        state.SkipWithError("the platform's classes or its availability marks are not loaded");
        return;
    }
    // Each loop keeps its receiver in a register, as a caller's loop would, rather than reading it from
    // the closure on every call.
    std::vector<Side> sides {
        { "virtual",
          [&counter](std::int64_t calls) {
              bench::Counter* const receiver = counter.get();
              NSInteger value = 0;
              for (std::int64_t i = 0; i < calls; ++i)
                  benchmark::DoNotOptimize(value = receiver->add(value));
              return std::int64_t(value);
          } },
        { "send",
          [object, add](std::int64_t calls) {
              const id receiver = object;
              const SEL selector = add;
              NSInteger value = 0;
              for (std::int64_t i = 0; i < calls; ++i)
                  benchmark::DoNotOptimize(value = objc_msgSend<NSInteger>(receiver, selector, value));
              return std::int64_t(value);
          } },
        { "hit", respondsRound(view, sel_registerName("setFrame:"), YES) },
        { "miss", respondsRound(view, sel_registerName("noSuchSelectorAnywhere:"), NO) },
        { "marked",
          respondsRound(font, marked, objc_msgSend<BOOL>(font, "respondsToSelector:"_sel, marked)) },
    };
    const std::size_t firstPlacement = sides.size();
    for (std::size_t step = 0; step < bench::kPlacements; ++step)
        sides.push_back({ "placed_" + std::to_string(step * 4),
                          [object, add, round = bench::sendRoundsAtPlacements()[step]](std::int64_t calls) {
                              return round(object, add, calls);
                          } });
    for (std::size_t step = 0; step < bench::kPlacements; ++step)
        sides.push_back({ "placed_" + std::to_string(step * 4),
                          [&counter, round = bench::virtualRoundsAtPlacements()[step]](std::int64_t calls) {
                              return round(counter.get(), calls);
                          } });
    for (auto _ : state)
        runRounds(sides);

    for (const Side& side : sides) {
        if (side.wrong != 0 || side.typical() <= 0) {
            state.SkipWithError((side.name + ": " + std::to_string(side.wrong) +
                                 " calls did not answer as expected, or the rounds took no time")
                                    .c_str());
            return;
        }
        if (side.name.starts_with("placed_"))
            continue;
        state.counters[side.name + "_ns"] = side.typical();
        state.counters[side.name + "_worst_depth_ns"] = side.worstPosition();
        state.counters[side.name + "_median_ns"] = side.medianRound();
    }
    const Side& send = sides[1];
    state.counters["send_per_virtual"] = send.typical() / sides[0].typical();
    // Against each state of the virtual call, the send's faster state.
    const Side::States call = sides[0].states();
    const Side::States sent = send.states();
    state.counters["virtual_fast_ns"] = call.fast;
    state.counters["virtual_slow_ns"] = call.slow;
    state.counters["virtual_fast_share"] = call.fastShare;
    state.counters["send_fast_ns"] = sent.fast;
    state.counters["send_slow_ns"] = sent.slow;
    state.counters["send_per_virtual_fast"] = sent.fast / call.fast;
    state.counters["send_per_virtual_slow"] = sent.fast / call.slow;
    state.counters["send_first_slot"] = inFirstSlot(object, add) ? 1 : 0;
    reportPlacements(state, std::span(sides).subspan(firstPlacement, bench::kPlacements),
                     std::span(sides).subspan(firstPlacement + bench::kPlacements), call);
    for (std::size_t i = 2; i < firstPlacement; ++i)
        state.counters[sides[i].name + "_per_send"] = sides[i].typical() / send.typical();
    state.SetLabel(isPinned() ? "pinned" : "NOT PINNED: run under taskset -c <core>");
}
BENCHMARK(runtimeRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
