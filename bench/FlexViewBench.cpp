// The flex view at 1,000, 10,000 and 100,000 items of 64 × 64 points under ten headers, in a shown,
// exposed window, against Qt's list view in icon mode over as many items, built and run in the same
// process, round by round. Measured: building and showing (until the first paint) per item beyond
// what an empty view takes, the resident set each adds per item, and a relayout as a person's resize
// makes it: the window's width alternates by 80 points, so that every row flows again, and the
// event loop runs until idle (the resize event, the layout pass, every paint they cause), with the
// window resized in front and active, as a person's is (the title bar blurs what lies beneath it
// only then). The items draw the same on both sides: their rectangle in the window's colour, no
// text. Qt's list view waits a tenth of a second after a resize before it lays out; its round lays
// out at once instead, as that wait ends. Goals: the relayout of 10,000 items at most 1.5 times
// Qt's, and the time an item adds between 1,000 and 100,000 items (the difference of the median
// rounds over the difference of the counts; a round over the count reads small whatever the
// scaling, as most of a round is what is in sight) at most 1.3 times the time per item at 1,000.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/objc/AutoreleasePool.h"

#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kItemSide = 64;
constexpr int kHeaders = 10;
constexpr int kNarrow = 800;
constexpr int kWidthStep = 80;
constexpr int kFlexHeight = 600;
constexpr int kTitleBar = 28;
// An item some rows down, which moves whenever the rows flow again.
constexpr int kProbeItem = 200;
// Items a round must draw at least: those in sight, some ninety at either width.
constexpr int kItemsInSight = 50;

// A window with a flex view of `count` items, a header before each tenth of them, filling it and
// following its width, shown, laid out and painted.
class ShownFlexView final : public bench::ShownWindow {
public:
    explicit ShownFlexView(int count)
        : ShownWindow(kNarrow, kFlexHeight + kTitleBar) {
        m_flex->setWidth(kNarrow);
        m_flex->setHeight(kFlexHeight);
        m_flex->setLockLeft(true);
        m_flex->setLockRight(true);
        m_flex->setLockTop(true);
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
        bench::untilIdle();
    }

    // The window's other width, as a person's resize gives it, and what the event loop does until idle.
    void resizeAndSettle() {
        m_wide = !m_wide;
        topLevel()->resize(kNarrow + (m_wide ? kWidthStep : 0), kFlexHeight + kTitleBar);
        bench::untilIdle();
    }

    // Whether the last round flowed the rows again: an item some rows down moved.
    bool flowedAgain() {
        const auto& item = m_flex->items.at(kProbeItem);
        const QPoint place(item->Left(), item->Top());
        return std::exchange(m_probePlace, place) != place;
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
    QPoint m_probePlace;
};

// An item drawn as the flex view's are: its rectangle in the window's colour.
class WindowColourItem final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        painter->fillRect(option.rect, option.palette.window());
    }
};

// Qt's list view in icon mode, wrapping `count` items of 64 × 64 points, shown and painted.
class ShownIconList {
public:
    explicit ShownIconList(int count) {
        for (int index = 0; index < count; ++index) {
            auto* row = new QStandardItem;
            row->setSizeHint(QSize(kItemSide, kItemSide));
            m_model.appendRow(row);
        }
        m_view.setViewMode(QListView::IconMode);
        m_view.setResizeMode(QListView::Adjust);
        m_view.setSpacing(4);
        m_view.setItemDelegate(&m_delegate);
        m_view.setModel(&m_model);
        m_view.resize(kNarrow, kFlexHeight);
        m_view.show();
        m_exposed = bench::waitUntilExposed(&m_view);
        bench::untilIdle();
    }

    bool exposed() const { return m_exposed; }
    QWidget* window() { return &m_view; }

    void resizeAndSettle() {
        m_wide = !m_wide;
        m_view.resize(kNarrow + (m_wide ? kWidthStep : 0), kFlexHeight);
        m_view.doItemsLayout();
        bench::untilIdle();
    }

    bool flowedAgain() {
        const QPoint place = m_view.visualRect(m_model.index(kProbeItem, 0)).topLeft();
        return std::exchange(m_probePlace, place) != place;
    }

private:
    QStandardItemModel m_model;
    WindowColourItem m_delegate;
    QListView m_view;
    bool m_wide { false };
    bool m_exposed { false };
    QPoint m_probePlace;
};

// Each side's median round at each count run so far, for the time an item adds.
struct MedianRounds {
    double kit { 0 };
    double qt { 0 };
};
std::map<int, MedianRounds> s_medianRounds;

// The time an item adds between the smallest count run before and this one, on each side, in
// microseconds, and its ratio to the time per item at that smallest count.
void reportMarginalCost(benchmark::State& state, int count, MedianRounds rounds) {
    s_medianRounds[count] = rounds;
    const auto& [smallest, first] = *s_medianRounds.begin();
    if (smallest >= count)
        return;
    const double items = double(count - smallest);
    const double kit = (rounds.kit - first.kit) * 1e6 / items;
    state.counters["relayout_marginal_us_per_item"] = kit;
    state.counters["qt_relayout_marginal_us_per_item"] = (rounds.qt - first.qt) * 1e6 / items;
    state.counters["relayout_marginal_to_per_item_at_smallest"] = kit / (first.kit * 1e6 / smallest);
}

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
    bench::InterleavedRounds rounds(state, flex->topLevel(), yardstick->window());
    rounds.activateEachSide();
    rounds.expect(kItemsInSight, 1);
    rounds.checkShown([&] { return flex->flowedAgain(); }, [&] { return yardstick->flowedAgain(); });
    rounds.run(
        [&] {
            // The pass autoreleases the headers it brings to the front, as a turn of the event loop would.
            objc::AutoreleasePool pool;
            flex->resizeAndSettle();
        },
        [&] { yardstick->resizeAndSettle(); });
    rounds.report("the flex view", "the Qt list view");
    reportMarginalCost(state, count,
                       { bench::medianOf(rounds.kitRounds()), bench::medianOf(rounds.qtRounds()) });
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
