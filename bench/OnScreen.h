#pragma once

// What a UI benchmark needs to measure until the pixels are on screen: a wait for the window to be
// exposed, a count of the widgets Qt painted (so a run that painted nothing fails rather than
// reporting a figure), the resident set and the heap for memory per item, and a Qt yardstick's ratio.

#include "platform/objc/ObjectHeap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

// Bytes the heaps hold for the program: the general heap's and the object storage's. Unlike the
// resident set, which grows by whole huge pages where the system gives them to every large mapping
// (2 KB an item at 1,000 items), this counts what was asked for, to the byte.
inline double heapBytes() {
    const struct mallinfo2 general = mallinfo2();
    return double(general.uordblks + general.hblkhd + objc::objectStorageInUse());
}

// What building a shown view took, in seconds, resident bytes and heap bytes.
struct BuildCost {
    double seconds { 0 };
    double bytes { 0 };
    double heapBytes { 0 };
};

template <class Shown> std::unique_ptr<Shown> builtTaking(int count, BuildCost& cost) {
    // Heap memory freed before (by the other side's build, its temporaries) stays resident, and
    // what this build takes of it would not count: given back first, every build grows from the same
    // state.
    malloc_trim(0);
    const double before = residentBytes();
    const double heapBefore = heapBytes();
    const auto start = std::chrono::steady_clock::now();
    auto shown = std::make_unique<Shown>(count);
    cost = BuildCost { secondsSince(start), residentBytes() - before, heapBytes() - heapBefore };
    return shown;
}

// A shown view of `count` items, with the seconds and resident bytes each item added. An empty view
// built just before gives what does not grow with the items (a window, its first paint), which is
// taken off; one of up to a hundred items built before it takes what a process does once (fonts,
// styles, the glyphs and caches the first items drawn fill). All three stay alive, so memory one
// freed is not counted for the next, and go in the reverse order.
template <class Shown> struct Built {
    explicit Built(int count) {
        BuildCost full;
        once = builtTaking<Shown>(std::min(count, 100), full);
        empty = builtTaking<Shown>(0, fixed);
        shown = builtTaking<Shown>(count, full);
        secondsPerItem = (full.seconds - fixed.seconds) / count;
        bytesPerItem = (full.bytes - fixed.bytes) / count;
        heapBytesPerItem = (full.heapBytes - fixed.heapBytes) / count;
    }
    Shown* operator->() const { return shown.get(); }

    std::unique_ptr<Shown> once;
    std::unique_ptr<Shown> empty;
    std::unique_ptr<Shown> shown;
    // What the empty view took.
    BuildCost fixed;
    double secondsPerItem { 0 };
    double bytesPerItem { 0 };
    double heapBytesPerItem { 0 };
};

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

// Rounds that time the kit's step and then the Qt yardstick's, counting what each painted, so both
// run under the same conditions; the kit's time is the iteration's. Used with UseManualTime.
class InterleavedRounds {
public:
    explicit InterleavedRounds(benchmark::State& state)
        : m_state(state) {}

    template <class KitStep, class QtStep> void run(KitStep&& kitStep, QtStep&& qtStep) {
        for (auto _ : m_state) {
            m_state.SetIterationTime(timed(kitStep, m_kit));
            timed(qtStep, m_qt);
        }
    }

    // As run, each side's timed step right after an untimed one of its own, as steps follow each
    // other while a person scrolls: the other side's step (Qt's walk over 100,000 widgets) empties
    // the processor's caches, and a step timed after it measures that rather than its own work.
    template <class KitStep, class QtStep> void runWarm(KitStep&& kitStep, QtStep&& qtStep) {
        for (auto _ : m_state) {
            kitStep();
            m_state.SetIterationTime(timed(kitStep, m_kit));
            qtStep();
            timed(qtStep, m_qt);
        }
    }

    // Fails the run when either side painted nothing, and reports the ratio, and each side's median
    // round, which a round slowed by another process on a shared machine does not move.
    void report(const char* kitName, const char* qtName) {
        requirePainted(m_state, m_qt.painted, qtName);
        requirePainted(m_state, m_kit.painted, kitName);
        reportRatio(m_state, m_kit.seconds, m_qt.seconds);
        m_state.counters["median_ms"] = median(m_kit.rounds) * 1e3;
        m_state.counters["qt_median_ms"] = median(m_qt.rounds) * 1e3;
    }

    double kitSeconds() const { return m_kit.seconds; }

private:
    struct Side {
        double seconds { 0 };
        std::int64_t painted { 0 };
        std::vector<double> rounds;
    };

    static double median(std::vector<double> rounds) {
        if (rounds.empty())
            return 0;
        const auto middle = rounds.begin() + std::ptrdiff_t(rounds.size() / 2);
        std::nth_element(rounds.begin(), middle, rounds.end());
        return *middle;
    }

    template <class Step> double timed(Step& step, Side& side) {
        const std::int64_t mark = m_paints.painted();
        const auto start = std::chrono::steady_clock::now();
        step();
        const double took = secondsSince(start);
        side.seconds += took;
        side.rounds.push_back(took);
        side.painted += m_paints.painted() - mark;
        return took;
    }

    benchmark::State& m_state;
    PaintCounter m_paints;
    Side m_kit;
    Side m_qt;
};

} // namespace bench
