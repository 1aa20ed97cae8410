// One VqControlAnimator scope of 500 views, from the end of the scope (every view compared and put
// back) through the 1 ms playback timer to the group that starts 500 frame animations, and then every
// frame of the playback, the animation clock stepping 16 ms a frame, until the last view stands at its
// new place. Fails when no frame played or a view did not arrive. Goal: the start under 16 ms, one frame.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/animation/VqControlAnimator.h"
#include "platform/rendo/app/Application.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Animation time that moves only when told to, so the animations of one iteration end before the next.
class BenchAnimationClock final : public QAnimationDriver {
public:
    BenchAnimationClock() { install(); }
    ~BenchAnimationClock() override { uninstall(); }

    bool running() const { return m_running; }
    // One frame's step of the clock, and the frame it plays.
    void nextFrame() {
        m_elapsed += 16;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed - m_startedAt; }

protected:
    void start() override {
        m_startedAt = m_elapsed;
        m_running = true;
        QAnimationDriver::start();
    }
    void stop() override {
        m_running = false;
        QAnimationDriver::stop();
    }

private:
    qint64 m_elapsed { 0 };
    qint64 m_startedAt { 0 };
    bool m_running { false };
};

id makeBenchView(NSRect frame) {
    return objc::send<id>(objc::send<id>(NSClassFromString("NSView"), "alloc"_sel), "initWithFrame:"_sel,
                          frame);
}

void VqControlAnimatorPlaybackOf500Views(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    // Scopes ask the application whether animation is on.
    rendo::Application::registerInstance(rendo::New<rendo::Application>());
    BenchAnimationClock clock;
    id root = makeBenchView(NSMakeRect(0, 0, 2000, 2000));
    std::vector<id> views;
    for (int i = 0; i < 500; ++i) {
        views.push_back(makeBenchView(NSMakeRect(i % 25 * 60, i / 25 * 30, 50, 20)));
        objc::send<void>(root, "addSubview:"_sel, views.back());
        objc_release(views.back());
    }
    double step = 10;
    std::int64_t frames = 0;
    bool arrived = true;
    for (auto _ : state) {
        {
            auto scope = rendo::New<VqControlAnimator>("bench");
            for (id view : views) {
                scope->registerView(objc::toInteger(view), 0);
                NSRect frame = objc::send<NSRect>(view, "frame"_sel);
                objc::send<void>(view, "setFrameOrigin:"_sel,
                                 NSMakePoint(frame.origin.x + step, frame.origin.y));
            }
        }
        while (!clock.running())
            QCoreApplication::processEvents();
        while (clock.running()) {
            clock.nextFrame();
            ++frames;
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        arrived = arrived &&
                  objc::send<NSRect>(views.back(), "frame"_sel).origin.x == 24 * 60 + (step > 0 ? step : 0);
        step = -step;
        state.ResumeTiming();
    }
    if (frames == 0 || !arrived)
        state.SkipWithError(frames == 0 ? "no frame played" : "a view did not arrive at its new place");
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    objc_release(root);
    rendo::Application::registerInstance(nullptr);
}
BENCHMARK(VqControlAnimatorPlaybackOf500Views)->Unit(benchmark::kMillisecond);

} // namespace
