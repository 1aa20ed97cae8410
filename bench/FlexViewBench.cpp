// The flex view at 1,000, 10,000 and 100,000 items of 64 × 64 points under ten headers, in a shown,
// exposed window, against Qt's list view in icon mode over as many items, built and run in the same
// process, round by round. Measured: building and showing (until the first paint) per item beyond
// what an empty view takes, the resident set each adds per item, and a relayout with the view's
// width alternating by 80 points, so that every row flows again, until the pixels are painted: the
// layout pass, the items in sight following their new frames, and the window's paint. Goals:
// the relayout of 10,000 items at most twice Qt's relayout and repaint, and time per item linear in the
// number of items.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/objc/AutoreleasePool.h"

#include <QListView>
#include <QStandardItemModel>

#include <memory>

namespace {

constexpr int kItemSide = 64;
constexpr int kHeaders = 10;
constexpr int kNarrow = 800;
constexpr int kWidthStep = 80;
constexpr int kHeight = 600;

// A window with a flex view of `count` items, a header before each tenth of them, shown, laid out
// and painted.
class ShownFlexView final : public bench::ShownWindow {
public:
    explicit ShownFlexView(int count)
        : ShownWindow(kNarrow + kWidthStep + 20, kHeight + 28) {
        m_flex->setWidth(kNarrow);
        m_flex->setHeight(kHeight);
        window()->AddControl(m_flex);
        m_flex->cellSpacingHorizontal = 4;
        m_flex->cellSpacingVertical = 4;
        for (int index = 0; index < count; ++index) {
            if (index % (count / kHeaders) == 0)
                m_flex->append(made(kNarrow, 24, true));
            m_flex->append(made(kItemSide, kItemSide, false));
        }
        // Shown before its first pass, as a program fills a view: the pass runs at the first paint.
        show();
        while (m_flex->awaitingLayoutUpdate() > 0)
            QCoreApplication::processEvents();
        placeAndPaint();
    }

    // The other of the two widths, the pass that flows every row again, and the paint that follows.
    void relayoutAndPaint() {
        m_wide = !m_wide;
        m_flex->setWidth(kNarrow + (m_wide ? kWidthStep : 0));
        m_flex->updateLayoutInternal(false);
        placeAndPaint();
    }

private:
    static rendo::Ref<VqFlexViewItem> made(int width, int height, bool header) {
        auto item = rendo::New<VqFlexViewItem>();
        item->setWidth(width);
        item->setHeight(height);
        item->setIsHeaderRow(header);
        return item;
    }

    rendo::Ref<VqFlexView> m_flex = rendo::New<VqFlexView>();
    bool m_wide { false };
};

// Qt's list view in icon mode, wrapping `count` items of 64 × 64 points, shown and painted.
class ShownIconList {
public:
    explicit ShownIconList(int count) {
        for (int index = 0; index < count; ++index) {
            auto* row = new QStandardItem(QString::number(index));
            row->setSizeHint(QSize(kItemSide, kItemSide));
            m_model.appendRow(row);
        }
        m_view.setViewMode(QListView::IconMode);
        m_view.setResizeMode(QListView::Adjust);
        m_view.setSpacing(4);
        m_view.setModel(&m_model);
        m_view.resize(kNarrow, kHeight);
        m_view.show();
        m_exposed = bench::waitUntilExposed(&m_view);
        m_view.viewport()->repaint();
    }

    bool exposed() const { return m_exposed; }

    void relayoutAndPaint() {
        m_wide = !m_wide;
        m_view.resize(kNarrow + (m_wide ? kWidthStep : 0), kHeight);
        m_view.doItemsLayout();
        m_view.viewport()->repaint();
    }

private:
    QStandardItemModel m_model;
    QListView m_view;
    bool m_wide { false };
    bool m_exposed { false };
};

void flexViewRelayoutWithPaint(benchmark::State& state) {
    const int count = int(state.range(0));
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    const bench::Built<ShownFlexView> flex(count);
    const bench::Built<ShownIconList> yardstick(count);
    if (!flex->exposed() || !yardstick->exposed()) {
        state.SkipWithError("a window was never exposed");
        return;
    }
    bench::InterleavedRounds rounds(state);
    rounds.run(
        [&] {
            // The pass autoreleases the headers it brings to the front, as a turn of the event loop would.
            objc::AutoreleasePool pool;
            flex->relayoutAndPaint();
        },
        [&] { yardstick->relayoutAndPaint(); });
    rounds.report("the flex view", "the Qt list view");
    state.counters["relayout_us_per_item"] = rounds.kitSeconds() * 1e6 / double(state.iterations()) / count;
    state.counters["build_us_per_item"] = flex.secondsPerItem * 1e6;
    state.counters["qt_build_us_per_item"] = yardstick.secondsPerItem * 1e6;
    state.counters["KB_per_item"] = flex.bytesPerItem / 1024;
    state.counters["qt_KB_per_item"] = yardstick.bytesPerItem / 1024;
    state.counters["heap_KB_per_item"] = flex.heapBytesPerItem / 1024;
    state.counters["qt_heap_KB_per_item"] = yardstick.heapBytesPerItem / 1024;
    state.counters["empty_build_ms"] = flex.fixed.seconds * 1e3;
    state.counters["qt_empty_build_ms"] = yardstick.fixed.seconds * 1e3;
}
// Built once per size: the run's first rounds would otherwise build 100,000 items again and again.
BENCHMARK(flexViewRelayoutWithPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
