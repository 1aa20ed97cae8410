#pragma once

// What a UI benchmark needs to measure until the pixels are on screen: a wait for the window to be
// exposed, a count of the widgets Qt painted (so a run that painted nothing fails rather than
// reporting a figure), the resident set for memory per item, and a Qt yardstick's ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts every paint event Qt delivers to a widget while it lives.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    std::int64_t painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_painted;
        return false;
    }

private:
    std::int64_t m_painted { 0 };
};

// Runs the event loop until the top-level widget's window is exposed; false after five seconds.
inline bool waitUntilExposed(QWidget* topLevel) {
    QElapsedTimer waited;
    waited.start();
    while (!(topLevel->windowHandle() && topLevel->windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return true;
}

// Resident set of the process in bytes.
inline double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Fails the benchmark loudly when the measured rounds painted nothing on screen.
inline void requirePainted(benchmark::State& state, std::int64_t painted, const char* what) {
    if (painted == 0)
        state.SkipWithError((std::string(what) + ": nothing was painted").c_str());
    state.counters["painted"] = benchmark::Counter(double(painted), benchmark::Counter::kAvgIterations);
}

// The kit's time against the Qt yardstick's, both summed over the same interleaved rounds.
inline void reportRatio(benchmark::State& state, double kitSeconds, double qtSeconds) {
    const double rounds = double(state.iterations());
    state.counters["qt_ms"] = qtSeconds * 1e3 / rounds;
    state.counters["ratio"] = qtSeconds > 0 ? kitSeconds / qtSeconds : 0;
}

} // namespace bench
