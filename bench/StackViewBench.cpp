// The stack view over many rows, in a shown, exposed window. Each row is a row container holding one
// label. Measured: a layout pass over 200 rows with its paint; and at 1,000, 10,000 and 100,000 rows,
// building and showing (until the first paint) per row beyond what an empty view takes, the resident
// set each row adds, and a scroll step (one position assignment, which places the rows, plus the
// paint that follows; each side's timed step right after one of its own, as steps follow each other
// while a person scrolls), each against a Qt scroll area holding a column of as many labels, built
// and run in the same process, round by round; and the step's growth from 1,000 to 100,000 rows with
// both sizes in one process, round by round. Goals: a layout pass and a scroll step over 200 rows under 8
// ms each; a scroll step at 100,000 rows at most 1.5 times that at 1,000; building and showing per row flat.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/stackview/VqStackView.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/Label.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kStackRowHeight = 24;
constexpr int kScrollStep = 37;

rendo::Ref<VqStackViewItem> labelledRow(int index) {
    auto row = rendo::New<VqStackViewItem>();
    row->setHeight(kStackRowHeight);
    auto label = rendo::New<rendo::Label>();
    label->setLeft(8);
    label->setTop(4);
    label->setWidth(200);
    label->setHeight(16);
    label->setText("Row " + std::to_string(index));
    row->AddControl(label);
    return row;
}

// Drained after the window has closed and the application before it is back: closing the window
// autoreleases what must go with it, as a turn of the event loop would drain it.
struct ClosingPool {
    objc::AutoreleasePool closing;
};

// A window with a stack view of `rows` rows, shown, laid out and painted.
class ShownStack final : private ClosingPool, public bench::ShownWindow {
public:
    explicit ShownStack(int rows)
        : ShownWindow(400, 628) {
        // Layout passes and scrolling are measured without animation.
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(YES),
                         Foundation::NSString("animationDisabledForThisApplication"));
        m_stack->setHeight(600);
        m_stack->defaultRowHeight = kStackRowHeight;
        window()->AddControl(m_stack);
        for (int index = 0; index < rows; ++index)
            m_stack->append(labelledRow(index), false);
        show();
        settle();
    }

    // Runs the event loop until the pending pass has run, then paints what it moved.
    void settle() {
        while (m_stack->awaitingLayoutUpdate() > 0)
            QCoreApplication::processEvents();
        placeAndPaint();
    }
    void scrollStep() {
        m_position = m_position == 0 ? kScrollStep : 0;
        m_stack->setScrollPosition(m_position);
        placeAndPaint();
    }

    VqStackView& stack() { return *m_stack; }

private:
    rendo::Ref<VqStackView> m_stack = rendo::New<VqStackView>();
    double m_position { 0 };
};

// The yardstick: a Qt scroll area holding a column of labels, shown and painted.
class ShownLabelColumn {
public:
    explicit ShownLabelColumn(int rows) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (int index = 0; index < rows; ++index)
            layout->addWidget(new QLabel("Row " + QString::number(index)));
        m_area.setWidget(column);
        m_area.resize(400, 600);
        m_area.show();
        m_exposed = bench::waitUntilExposed(&m_area);
        m_area.repaint();
    }

    bool exposed() const { return m_exposed; }
    QWidget* window() { return &m_area; }

    void scrollStep() {
        QScrollBar* bar = m_area.verticalScrollBar();
        bar->setValue(bar->value() == 0 ? kScrollStep : 0);
        m_area.repaint();
    }

private:
    QScrollArea m_area;
    bool m_exposed { false };
};

void layoutPassOver200Rows(benchmark::State& state) {
    bench::DrawnCounter drawn;
    ShownStack shown(200);
    if (!shown.exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    const std::int64_t before = drawn.drawnIn(shown.topLevel());
    int step = 0;
    for (auto _ : state) {
        // A height change of the first row moves every row below it.
        shown.stack().item(0)->setHeight(kStackRowHeight + (++step % 2), false);
        const auto start = std::chrono::steady_clock::now();
        shown.stack().updateLayoutInternal(false, nullptr, "bench");
        shown.placeAndPaint();
        state.SetIterationTime(bench::secondsSince(start));
    }
    bench::requireDrawn(state, drawn.drawnIn(shown.topLevel()) - before, "the stack view");
}
BENCHMARK(layoutPassOver200Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

void stackViewScrollStep(benchmark::State& state) {
    const int rows = int(state.range(0));
    const bench::Built<ShownStack> stack(rows);
    const bench::Built<ShownLabelColumn> yardstick(rows);
    if (!stack->exposed() || !yardstick->exposed()) {
        state.SkipWithError("a window was never exposed");
        return;
    }
    bench::InterleavedRounds rounds(state, stack->topLevel(), yardstick->window());
    rounds.runWarm([&] { stack->scrollStep(); }, [&] { yardstick->scrollStep(); });
    rounds.report("the stack view", "the Qt scroll area");
    state.counters["build_us_per_row"] = stack.secondsPerItem * 1e6;
    state.counters["qt_build_us_per_row"] = yardstick.secondsPerItem * 1e6;
    state.counters["KB_per_row"] = stack.bytesPerItem / 1024;
    state.counters["qt_KB_per_row"] = yardstick.bytesPerItem / 1024;
    state.counters["heap_KB_per_row"] = stack.heapBytesPerItem / 1024;
    state.counters["qt_heap_KB_per_row"] = yardstick.heapBytesPerItem / 1024;
    state.counters["empty_build_ms"] = stack.fixed.seconds * 1e3;
    state.counters["qt_empty_build_ms"] = yardstick.fixed.seconds * 1e3;
}
// Built once per size: the run's first rounds would otherwise build 100,000 rows again and again.
BENCHMARK(stackViewScrollStep)
    ->Arg(1000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The step's growth from 1,000 to 100,000 rows within one process: the two sizes' rounds alternate,
// each kit step (timed after an untimed one, as above) right after its own yardstick's steps, as in
// stackViewScrollStep. Separate processes on a shared machine differ by more than the step grows.
void stackViewScrollStepGrowth(benchmark::State& state) {
    bench::DrawnCounter drawn;
    ShownStack small(1000);
    ShownStack large(100'000);
    ShownLabelColumn qtSmall(1000);
    ShownLabelColumn qtLarge(100'000);
    if (!small.exposed() || !large.exposed() || !qtSmall.exposed() || !qtLarge.exposed()) {
        state.SkipWithError("a window was never exposed");
        return;
    }
    const auto warmTimed = [](auto& shown) {
        shown.scrollStep();
        const auto start = std::chrono::steady_clock::now();
        shown.scrollStep();
        return bench::secondsSince(start);
    };
    std::vector<double> kitSmall, kitLarge, qtSmallTimes, qtLargeTimes;
    const auto drawnInKitWindows = [&] {
        return drawn.drawnIn(small.topLevel()) + drawn.drawnIn(large.topLevel());
    };
    const std::int64_t before = drawnInKitWindows();
    for (auto _ : state) {
        qtSmallTimes.push_back(warmTimed(qtSmall));
        kitSmall.push_back(warmTimed(small));
        qtLargeTimes.push_back(warmTimed(qtLarge));
        kitLarge.push_back(warmTimed(large));
        state.SetIterationTime(kitLarge.back());
    }
    bench::requireDrawn(state, drawnInKitWindows() - before, "the stack views");
    state.counters["ms_1000"] = bench::medianOf(kitSmall) * 1e3;
    state.counters["ms_100000"] = bench::medianOf(kitLarge) * 1e3;
    state.counters["growth"] = bench::medianOf(kitLarge) / bench::medianOf(kitSmall);
    const auto sum = [](const std::vector<double>& times) {
        return std::accumulate(times.begin(), times.end(), 0.0);
    };
    state.counters["mean_growth"] = sum(kitLarge) / sum(kitSmall);
    state.counters["qt_growth"] = bench::medianOf(qtLargeTimes) / bench::medianOf(qtSmallTimes);
}
BENCHMARK(stackViewScrollStepGrowth)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
