// Moving many controls, as a layout pass over a long list does: a shown, exposed window holds one
// container of 10,000 canvases in a grid of 100 by 100 cells of 40 by 28 points, of which the window
// shows 500. Each round moves every canvas by one point and resizes it (Left, Top, Width and Height:
// 40,000 writes); then the event loop runs until idle, as it does before a person sees the result:
// the views follow the frames and the window paints what is in sight. The yardstick, interleaved
// round by round, is the same grid of plain QWidgets, each given its new geometry, then the event
// loop until idle; a second row times the grid of opaque widgets filling their whole rectangle, as
// the canvases do. A third row repaints each window at once after the writes, before the event loop
// runs and without placing anything itself (the repaint places what moved): Qt paints its whole
// window rather than the union of the 20,000 rectangles its widgets left and entered. Every round
// must draw the 500 cells in sight in each window, and the last of them must show where it moved to.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

constexpr int kColumns = 100;
constexpr int kGridRows = 100;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 28;
constexpr int kGridWidth = 800;
constexpr int kGridHeight = 700;
constexpr int kCellsInSight = (kGridWidth / kCellWidth) * (kGridHeight / kCellHeight);
const QColor kFill(40, 90, 160);

// The cell's place in round `step` (0 or 1) of the alternation.
QRect cellRect(int column, int row, int step) {
    return QRect(column * kCellWidth + step, row * kCellHeight + step, kCellWidth - 4 + step,
                 kCellHeight - 4 + step);
}

// A point of the last cell in sight that shows its fill where step 0 puts the cell and not where step
// 1 does.
QPoint lastCellProbe() {
    return cellRect(kGridWidth / kCellWidth - 1, kGridHeight / kCellHeight - 1, 0).topLeft() + QPoint(2, 2);
}

bool showsStep(QWidget* window, QPoint probe, int step) {
    return (bench::shownColour(window, probe) == kFill) == (step == 0);
}

class MovingGrid final : public bench::ShownWindow {
public:
    MovingGrid()
        : ShownWindow(kGridWidth, kGridHeight + 28) {
        m_container->EmbedWithin(window(), 0, 0, kGridWidth, kGridHeight);
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                m_cells.push_back(makeCell(cellRect(column, row, 0)));
        show();
    }

    // Every canvas one point further along (or back), a point wider (or narrower).
    void moveAll() {
        m_step = m_step == 0 ? 1 : 0;
        std::size_t index = 0;
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const QRect rect = cellRect(column, row, m_step);
                rendo::Canvas& cell = *m_cells[index++];
                cell.setLeft(rect.left());
                cell.setTop(rect.top());
                cell.setWidth(rect.width());
                cell.setHeight(rect.height());
            }
    }

    bool showsLastMove() {
        QWidget* container = bench::widgetOf(m_container);
        return showsStep(topLevel(), container->mapTo(topLevel(), lastCellProbe()), m_step);
    }
    std::size_t count() const { return m_cells.size(); }

private:
    rendo::Ref<rendo::Canvas> makeCell(QRect rect) {
        auto cell = rendo::New<rendo::Canvas>();
        cell->setLeft(rect.left());
        cell->setTop(rect.top());
        cell->setWidth(rect.width());
        cell->setHeight(rect.height());
        cell->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(kFill.red(), kFill.green(), kFill.blue()));
            g->FillRectangle(2, 2, g->Width() - 4, g->Height() - 4);
        };
        m_container->AddControl(cell);
        return cell;
    }

    rendo::Ref<rendo::ContainerControl> m_container = rendo::New<rendo::ContainerControl>();
    std::vector<rendo::Ref<rendo::Canvas>> m_cells;
    int m_step { 0 };
};

// A cell that fills an inset rectangle, as the canvases do; an opaque one fills its background too.
class QtCell final : public QWidget {
public:
    QtCell(QWidget* parent, bool opaque)
        : QWidget(parent)
        , m_opaque(opaque) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_opaque)
            painter.fillRect(rect(), palette().window());
        painter.fillRect(rect().adjusted(2, 2, -2, -2), kFill);
    }

private:
    bool m_opaque;
};

class QtGrid {
public:
    explicit QtGrid(bool opaque) {
        m_window.resize(kGridWidth, kGridHeight);
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                auto* cell = new QtCell(&m_window, opaque);
                cell->setGeometry(cellRect(column, row, 0));
                m_cells.push_back(cell);
            }
        m_window.show();
        m_exposed = bench::waitUntilExposed(&m_window);
    }

    bool exposed() const { return m_exposed; }
    QWidget* window() { return &m_window; }

    // Each cell's new geometry in one write.
    void moveAll() {
        m_step = m_step == 0 ? 1 : 0;
        std::size_t index = 0;
        for (int row = 0; row < kGridRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                m_cells[index++]->setGeometry(cellRect(column, row, m_step));
    }

    bool showsLastMove() { return showsStep(&m_window, lastCellProbe(), m_step); }

private:
    QWidget m_window;
    std::vector<QWidget*> m_cells;
    int m_step { 0 };
    bool m_exposed { false };
};

// The 40,000 writes of one round and what the event loop does until idle (or, with at_once, the
// window repainted at once), against the plain (0) or the opaque (1) widget grid.
void moveTenThousandControlsAndPaint(benchmark::State& state) {
    const bool opaque = state.range(0) == 1;
    const bool atOnce = state.range(1) == 1;
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    MovingGrid moving;
    QtGrid yardstick(opaque);
    if (!moving.exposed() || !yardstick.exposed()) {
        state.SkipWithError("a window was never exposed");
        return;
    }
    bench::untilIdle();
    bench::InterleavedRounds rounds(state, moving.topLevel(), yardstick.window());
    rounds.expect(kCellsInSight, kCellsInSight);
    rounds.checkShown([&] { return moving.showsLastMove(); }, [&] { return yardstick.showsLastMove(); });
    rounds.run(
        [&] {
            moving.moveAll();
            if (atOnce)
                moving.paint();
            else
                bench::untilIdle();
        },
        [&] {
            yardstick.moveAll();
            if (atOnce)
                yardstick.window()->repaint();
            else
                bench::untilIdle();
        });
    state.counters["writes"] = double(moving.count() * 4);
    rounds.report("the canvases", opaque ? "the opaque Qt grid" : "the plain Qt grid");
}
BENCHMARK(moveTenThousandControlsAndPaint)
    ->ArgNames({ "opaque_qt", "at_once" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, 1 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
