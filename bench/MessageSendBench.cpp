// A cached message send against a direct C++ virtual call, a send by name, a send to nil, selector
// interning and a send of a rectangle by value. The figures that threads share run on one and on four
// threads; their time is CPU time per call, so contention shows as a larger figure.

#include "bench/RuntimeObjects.h"

#include <benchmark/benchmark.h>

struct Rect {
    double x, y, width, height;
};

template <> struct objc::StructEncoding<Rect> {
    static constexpr const char* encoding = "{CGRect={CGPoint=dd}{CGSize=dd}}";
    static constexpr const char* kinds = "{dddd}";
};

namespace {

using bench::counterObject;

// A class whose method takes and answers a rectangle.
Class rectClass() {
    static const Class cls = objc::ClassBuilder("BenchRectInset", "NSObject")
                                 .method("inset:",
                                         [](id, SEL, Rect r) {
                                             return Rect { r.x + 1, r.y + 1, r.width - 2, r.height - 2 };
                                         })
                                 .registerClass();
    return cls;
}

void virtualCall(benchmark::State& state) {
    bool up = state.iterations() >= 0;
    benchmark::DoNotOptimize(up);
    std::unique_ptr<bench::Counter> counter = bench::makeCounter(up);
    NSInteger value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = counter->add(value));
}
BENCHMARK(virtualCall)->Threads(1)->Threads(4);

void cachedSend(benchmark::State& state) {
    id object = counterObject();
    SEL add = sel_registerName("add:");
    NSInteger value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = objc_msgSend<NSInteger>(object, add, value));
}
BENCHMARK(cachedSend)->Threads(1)->Threads(4);

// The form the code base writes.
void sendByName(benchmark::State& state) {
    id object = counterObject();
    NSInteger value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = objc::send<NSInteger>(object, "add:"_sel, value));
}
BENCHMARK(sendByName)->Threads(1)->Threads(4);

void sendToNil(benchmark::State& state) {
    id nothing = nil;
    benchmark::DoNotOptimize(nothing);
    SEL add = sel_registerName("add:");
    for (auto _ : state)
        benchmark::DoNotOptimize(objc_msgSend<NSInteger>(nothing, add, NSInteger(1)));
}
BENCHMARK(sendToNil);

void selectorInterning(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sel_registerName("windowDidChangeOcclusionState:"));
}
BENCHMARK(selectorInterning)->Threads(1)->Threads(4);

void rectByValue(benchmark::State& state) {
    static const id object = objc_msgSend<id>(rectClass(), sel_registerName("new"));
    SEL inset = sel_registerName("inset:");
    Rect rect { 0, 0, 1000, 1000 };
    for (auto _ : state)
        benchmark::DoNotOptimize(rect = objc_msgSend<Rect>(object, inset, rect));
}
BENCHMARK(rectByValue);

} // namespace
