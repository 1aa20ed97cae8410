// respondsToSelector: and instancesRespondToSelector: with the platform loaded, availability marks
// included: a hit, a miss, and a selector the reported system's version decides.

#include "bench/RuntimeObjects.h"

#include <benchmark/benchmark.h>

namespace {

void respondsToSelector(benchmark::State& state, id receiver, const char* selectorName) {
    SEL responds = sel_registerName("respondsToSelector:");
    SEL selector = sel_registerName(selectorName);
    if (!receiver)
        state.SkipWithError("the platform's classes are not loaded");
    for (auto _ : state)
        benchmark::DoNotOptimize(objc_msgSend<BOOL>(receiver, responds, selector));
}

void respondsHit(benchmark::State& state) {
    respondsToSelector(state, bench::platformView(), "setFrame:");
}
BENCHMARK(respondsHit)->Threads(1)->Threads(4);

void respondsMiss(benchmark::State& state) {
    respondsToSelector(state, bench::platformView(), "noSuchSelectorAnywhere:");
}
BENCHMARK(respondsMiss)->Threads(1)->Threads(4);

// A class method marked as newer than some systems, so the availability rules decide.
void respondsMarked(benchmark::State& state) {
    respondsToSelector(state, NSClassFromString("NSFont"), "systemFontOfSize:weight:");
}
BENCHMARK(respondsMarked)->Threads(1)->Threads(4);

void instancesRespondOnTextView(benchmark::State& state) {
    Class textView = NSClassFromString("NSTextView");
    SEL instancesRespond = sel_registerName("instancesRespondToSelector:");
    SEL selector = sel_registerName("setString:");
    for (auto _ : state)
        benchmark::DoNotOptimize(objc_msgSend<BOOL>(textView, instancesRespond, selector));
}
BENCHMARK(instancesRespondOnTextView)->Threads(1)->Threads(4);

} // namespace
