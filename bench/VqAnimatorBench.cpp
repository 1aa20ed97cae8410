// One tick of VqAnimator's shared timer serving 1,000 running animations, each target computing its
// value from the progress as the kit's targets do. Goal: under 0.5 ms.

#include "kit/animation/VqAnimator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class BenchTarget : public rendo::Object, public virtual VqAnimatableObject {
public:
    void animationUpdate(const rendo::String& identifier, double progress, const rendo::Variant& startValue,
                         const rendo::Variant& endValue, const rendo::Ref<VqAnimator>&) override {
        if (identifier == "knob")
            shown = endValue.DoubleValue() * progress + startValue.DoubleValue() * (1 - progress);
    }
    void animationCompleted(const rendo::String&, const rendo::Ref<VqAnimator>&) override {}

    double shown { 0 };
};

void VqAnimatorTickOf1000(benchmark::State& state) {
    std::vector<rendo::Ref<BenchTarget>> targets;
    for (int i = 0; i < 1000; ++i) {
        targets.push_back(rendo::New<BenchTarget>());
        VqAnimator::animate(targets.back(), "knob", 3600, 0.0, 1.0)->setRepeat(-1);
    }
    rendo::Ref<rendo::Timer> timer = VqAnimator::sharedTimer();
    timer->setEnabled(false); // only the ticks below
    for (auto _ : state)
        timer->elapseForTesting();
    benchmark::DoNotOptimize(targets.front()->shown);
    for (const auto& target : targets)
        VqAnimator::removeAllAnimations(target);
    VqAnimator::pauseAllAnimations();
}
BENCHMARK(VqAnimatorTickOf1000)->Unit(benchmark::kMicrosecond);

} // namespace
