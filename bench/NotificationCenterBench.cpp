// One delivery pass of the notification centre: 1,000 notifications sent within one event to 100
// listeners of the name, up to the last listener's last call. Goal: under 20 ms.

#include "kit/notifications/vqNotificationCenter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class CountingListener : public rendo::Object, public vqNotificationListener {
public:
    void notificationReceived(const rendo::String&, const rendo::Variant&, const rendo::Variant&) override {
        ++received;
    }
    static inline long received = 0;
};

void BM_ThousandSendsToHundredListenersInOnePass(benchmark::State& state) {
    vqNotificationCenter::resetForTesting();
    std::vector<rendo::Ref<CountingListener>> listeners;
    for (int i = 0; i < 100; ++i) {
        listeners.push_back(rendo::New<CountingListener>());
        vqNotificationCenter::listen(listeners.back(), { "bench.changed", "bench.other" });
    }
    for (auto _ : state) {
        CountingListener::received = 0;
        for (int i = 0; i < 1000; ++i)
            vqNotificationCenter::send("bench.changed", i, nullptr);
        QElapsedTimer deadline;
        deadline.start();
        while (CountingListener::received < 100 * 1000 && deadline.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (CountingListener::received != 100 * 1000)
            state.SkipWithError("not every notification was delivered");
    }
    vqNotificationCenter::resetForTesting();
}
BENCHMARK(BM_ThousandSendsToHundredListenersInOnePass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
