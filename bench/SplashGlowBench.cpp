// The start page's glow over a canvas of 800 x 600 points: about fifty rings and the centre disc,
// drawn in the copy blend mode without smoothing. Goal: under 16 ms, one frame.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"

#include <benchmark/benchmark.h>

namespace {

void SplashGlow800x600(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    auto picture = rendo::New<rendo::Picture>(800, 600);
    const auto g = picture->Graphics();
    for (auto _ : state) {
        VqSplashScreenDragHelper::paintGlow(g, state.range(0) != 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SplashGlow800x600)->ArgName("invertgradient")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
