#pragma once

// What a UI benchmark needs to measure until the pixels are on screen: a wait for the window to be
// exposed, the event loop run until idle, a count per window of the views drawn (so a run that drew
// less than it should fails rather than reporting a figure) and a read-back of what a window shows,
// the resident set and the heap for memory per item, and a Qt yardstick's ratio.

#include "bench/PaintClock.h"
#include "platform/cocoa/appkit/views/DrawnViews.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/objc/ObjC.h"
#include "platform/objc/ObjectHeap.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace bench {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts, per window, what drew there while it lives: in a framework window the views drawn (many
// of them by an ancestor's widget, without a paint event of their own) and the Qt widgets hosted in
// views that Qt painted (a text view's editor), in any other window the widgets Qt painted. The null
// window counts what drew in any window. Views drawn under one view chosen (a page's) are counted
// apart too, wherever they drew.
class DrawnCounter final : public QObject {
public:
    DrawnCounter() {
        QCoreApplication::instance()->installEventFilter(this);
        cocoa::setViewDrawnObserver([this](id view, QWidget* window) {
            if (window)
                ++m_drawn[window];
            ++m_drawn[nullptr];
            if (m_watched && objc::send<BOOL>(view, "isDescendantOf:"_sel, m_watched))
                ++m_drawnUnderWatched;
        });
    }
    ~DrawnCounter() override {
        cocoa::setViewDrawnObserver({});
        QCoreApplication::instance()->removeEventFilter(this);
    }
    DrawnCounter(const DrawnCounter&) = delete;
    DrawnCounter& operator=(const DrawnCounter&) = delete;

    std::int64_t drawnIn(const QWidget* window) const {
        const auto found = m_drawn.find(window);
        return found == m_drawn.end() ? 0 : found->second;
    }
    // From now on counts the views drawn under `view` (itself included); nil stops it.
    void watchViewsUnder(id view) { m_watched = view; }
    std::int64_t drawnUnderWatched() const { return m_drawnUnderWatched; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            const QWidget* widget = static_cast<QWidget*>(object);
            const QWidget* window = widget->window();
            // A view's own widget and the window's are heard of through the views they draw.
            if (!isFrameworkWindow(window) ||
                (widget != window && !dynamic_cast<const cocoa::appkit::ViewWidget*>(widget))) {
                ++m_drawn[window];
                ++m_drawn[nullptr];
            }
        }
        return false;
    }

private:
    bool isFrameworkWindow(const QWidget* window) {
        const auto known = m_framework.find(window);
        if (known != m_framework.end())
            return known->second;
        return m_framework[window] = cocoa::windowOfWidget(window) != nullptr;
    }

    std::unordered_map<const QWidget*, std::int64_t> m_drawn;
    std::unordered_map<const QWidget*, bool> m_framework;
    id m_watched { nil };
    std::int64_t m_drawnUnderWatched { 0 };
};

// Runs the event loop until a turn of it delivers no event: what a change set off (placements,
// layout passes, the paints they cause, and what those paints set off in turn) has all run, as it
// has once a person sees the result. Gives up after five seconds of turns that kept finding events.
// `longestTurn`, when given, is raised to the longest turn in seconds: how long input waited at most.
inline void untilIdle(double* longestTurn = nullptr) {
    class Tally final : public QObject {
    public:
        Tally() { QCoreApplication::instance()->installEventFilter(this); }
        ~Tally() override { QCoreApplication::instance()->removeEventFilter(this); }
        Tally(const Tally&) = delete;
        Tally& operator=(const Tally&) = delete;
        std::int64_t events { 0 };

    protected:
        bool eventFilter(QObject*, QEvent*) override {
            ++events;
            return false;
        }
    } tally;
    QElapsedTimer waited;
    waited.start();
    do {
        tally.events = 0;
        const auto turn = std::chrono::steady_clock::now();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (longestTurn)
            *longestTurn = std::max(*longestTurn, secondsSince(turn));
    } while (tally.events > 0 && waited.elapsed() < 5000);
}

// Runs the event loop for `milliseconds`, as a person goes on looking after the change: what arrives
// from other threads meanwhile (images loaded in the background) is delivered and drawn.
inline void runEventsFor(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(milliseconds - waited.elapsed()));
}

// The colour the window shows at `point`, read back from what was painted (on the offscreen
// platform, the window's backing store), not drawn again.
inline QColor shownColour(QWidget* window, QPoint point) {
    return window->screen()
        ->grabWindow(window->winId(), point.x(), point.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

// Runs the event loop, waiting for events, until `condition` holds; false after `milliseconds`.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop until the top-level widget's window is exposed; false after five seconds.
inline bool waitUntilExposed(QWidget* topLevel) {
    if (!runUntil([topLevel] { return topLevel->windowHandle() && topLevel->windowHandle()->isExposed(); }))
        return false;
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

// The process's peak resident set so far, in megabytes.
inline double peakResidentMegabytes() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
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

// Fails the benchmark loudly when the measured rounds drew nothing in `window`.
inline void requireDrawn(benchmark::State& state, std::int64_t drawn, const char* what) {
    if (drawn == 0)
        state.SkipWithError((std::string(what) + ": nothing was drawn").c_str());
    state.counters["drawn"] = benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
}

inline double medianOf(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The kit's time against the Qt yardstick's, both summed over the same interleaved rounds.
inline void reportRatio(benchmark::State& state, double kitSeconds, double qtSeconds) {
    const double rounds = double(state.iterations());
    state.counters["qt_ms"] = qtSeconds * 1e3 / rounds;
    state.counters["ratio"] = qtSeconds > 0 ? kitSeconds / qtSeconds : 0;
}

// Rounds that time the kit's step and then the Qt yardstick's, each in its own exposed window, so
// both run under the same conditions, each timed by the PaintClock; the kit's time is the
// iteration's. Used with UseManualTime. Each step is followed by the event loop until idle, so a
// side is timed to its window's last paint, not to a repaint its step made at once (what the change
// posted, a second paint or a layout, would otherwise be left untimed, or fall on the other side).
// Each round must draw in each side's window what `expect` says (by default something): in the
// framework's window the views drawn, in the yardstick's the widgets painted; a side's check of the
// pixels, run after each of its rounds and not timed, must pass too. Otherwise the run fails rather
// than reporting a figure.
class InterleavedRounds {
public:
    InterleavedRounds(benchmark::State& state, QWidget* kitWindow, QWidget* qtWindow)
        : m_state(state) {
        m_kit.window = kitWindow;
        m_qt.window = qtWindow;
    }

    // What each round must draw at least: views in the kit's window, widgets in the yardstick's.
    void expect(std::int64_t kitViews, std::int64_t qtWidgets) {
        m_kit.expected = kitViews;
        m_qt.expected = qtWidgets;
    }
    // Checks of what each window shows after a round of its side (a pixel of the last cell moved).
    void checkShown(std::function<bool()> kitCheck, std::function<bool()> qtCheck) {
        m_kit.check = std::move(kitCheck);
        m_qt.check = std::move(qtCheck);
    }
    // Each side's window is raised and made active before its round, untimed, as the window a
    // person resizes or types into is: a window draws differently in front (the title bar's
    // material blurs what lies beneath it only then). A round whose window was not active when it
    // ended fails the run.
    void activateEachSide() { m_activates = true; }

    template <class KitStep, class QtStep> void run(KitStep&& kitStep, QtStep&& qtStep) {
        for (auto _ : m_state) {
            bringToFront(m_kit);
            m_state.SetIterationTime(timed(kitStep, m_kit));
            bringToFront(m_qt);
            timed(qtStep, m_qt);
        }
    }

    // As run, each side's timed step right after an untimed one of its own, as steps follow each
    // other while a person scrolls: the other side's step (Qt's walk over 100,000 widgets) empties
    // the processor's caches, and a step timed after it measures that rather than its own work.
    template <class KitStep, class QtStep> void runWarm(KitStep&& kitStep, QtStep&& qtStep) {
        for (auto _ : m_state) {
            bringToFront(m_kit);
            settled(kitStep);
            m_state.SetIterationTime(timed(kitStep, m_kit));
            bringToFront(m_qt);
            settled(qtStep);
            timed(qtStep, m_qt);
        }
    }

    // As run, a round being a run of `length(round)` steps on each side, each step timed on its own
    // (a step is given its round and its place in the run), and each side's window brought to the
    // front once before its run, as a person types a sentence into the window in front rather than
    // each key after a turn in another window. The kit's run is the iteration's time.
    template <class Length, class KitStep, class QtStep>
    void runRuns(Length&& length, KitStep&& kitStep, QtStep&& qtStep) {
        std::int64_t round = 0;
        for (auto _ : m_state) {
            const std::int64_t steps = length(round);
            bringToFront(m_kit);
            double kitSeconds = 0;
            for (std::int64_t step = 0; step < steps; ++step) {
                auto kitOne = [&] { kitStep(round, step); };
                kitSeconds += timed(kitOne, m_kit);
            }
            m_state.SetIterationTime(kitSeconds);
            bringToFront(m_qt);
            for (std::int64_t step = 0; step < steps; ++step) {
                auto qtOne = [&] { qtStep(round, step); };
                timed(qtOne, m_qt);
            }
            ++round;
        }
    }

    // Fails the run when a side's rounds fell short of what they must draw or show, and reports the
    // ratio of the sums, each side's median round, which a round slowed by another process on a
    // shared machine does not move, and the spread of the rounds' own ratios.
    void report(const char* kitName, const char* qtName) {
        requireRounds(m_qt, qtName);
        requireRounds(m_kit, kitName);
        reportRatio(m_state, m_kit.seconds, m_qt.seconds);
        const double rounds = double(std::max<std::size_t>(m_kit.rounds.size(), 1));
        m_state.counters["drawn"] = double(m_kit.drawn) / rounds;
        m_state.counters["qt_drawn"] = double(m_qt.drawn) / rounds;
        m_state.counters["median_ms"] = medianOf(m_kit.rounds) * 1e3;
        m_state.counters["qt_median_ms"] = medianOf(m_qt.rounds) * 1e3;
        std::vector<double> ratios;
        for (std::size_t index = 0; index < m_kit.rounds.size() && index < m_qt.rounds.size(); ++index)
            ratios.push_back(m_kit.rounds[index] / m_qt.rounds[index]);
        if (ratios.empty())
            return;
        m_state.counters["round_ratio_min"] = *std::ranges::min_element(ratios);
        m_state.counters["round_ratio_median"] = medianOf(ratios);
        m_state.counters["round_ratio_max"] = *std::ranges::max_element(ratios);
    }

    double kitSeconds() const { return m_kit.seconds; }
    const std::vector<double>& kitRounds() const { return m_kit.rounds; }
    const std::vector<double>& qtRounds() const { return m_qt.rounds; }

private:
    struct Side {
        QWidget* window { nullptr };
        std::int64_t expected { 1 };
        std::function<bool()> check;
        double seconds { 0 };
        std::int64_t drawn { 0 };
        int shortRounds { 0 };
        int failedChecks { 0 };
        int inactiveRounds { 0 };
        std::vector<double> rounds;
    };

    // Raises the side's window and makes it active, when asked to, and runs the event loop until it
    // is and what that redraws has drawn; gives up after five seconds, which the round then reports.
    void bringToFront(const Side& side) {
        if (!m_activates)
            return;
        QWidget* window = side.window;
        // The offscreen platform stacks nothing, and warns at every raise.
        if (QGuiApplication::platformName() != "offscreen")
            window->raise();
        window->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!window->isActiveWindow() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        untilIdle();
    }

    void requireRounds(const Side& side, const char* name) {
        if (side.shortRounds > 0)
            m_state.SkipWithError((std::string(name) + ": " + std::to_string(side.shortRounds) + " of " +
                                   std::to_string(side.rounds.size()) + " rounds drew fewer than " +
                                   std::to_string(side.expected) + " in its window")
                                      .c_str());
        else if (side.inactiveRounds > 0)
            m_state.SkipWithError((std::string(name) + ": " + std::to_string(side.inactiveRounds) + " of " +
                                   std::to_string(side.rounds.size()) + " rounds ran in an inactive window")
                                      .c_str());
        else if (side.failedChecks > 0)
            m_state.SkipWithError((std::string(name) + ": " + std::to_string(side.failedChecks) + " of " +
                                   std::to_string(side.rounds.size()) + " rounds did not show what they drew")
                                      .c_str());
    }

    template <class Step> static void settled(Step& step) {
        step();
        untilIdle();
    }

    template <class Step> double timed(Step& step, Side& side) {
        const std::int64_t mark = m_drawn.drawnIn(side.window);
        m_clock.start(side.window);
        settled(step);
        const double took = m_clock.stop();
        const std::int64_t drawn = m_drawn.drawnIn(side.window) - mark;
        side.seconds += took;
        side.rounds.push_back(took);
        side.drawn += drawn;
        side.shortRounds += drawn < side.expected ? 1 : 0;
        side.inactiveRounds += m_activates && !side.window->isActiveWindow() ? 1 : 0;
        if (side.check && !side.check())
            ++side.failedChecks;
        return took;
    }

    benchmark::State& m_state;
    bool m_activates { false };
    DrawnCounter m_drawn;
    // After the counter, so that it sees each paint once: the clock delivers them.
    PaintClock m_clock;
    Side m_kit;
    Side m_qt;
};

} // namespace bench
