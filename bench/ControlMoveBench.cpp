// Moving many controls, as a layout pass over a long list does: a shown, exposed window holds one
// container of 10,000 canvases in a grid of 100 by 100 cells of 40 by 28 points, of which the window
// shows about 500. Each round moves every canvas by one point and resizes it (Left, Top, Width and
// Height: 40,000 writes); the window then paints, as its next update does: the views follow the
// frames, then Qt paints what is in sight. The yardstick, interleaved round by round, is the same grid
// of opaque plain QWidgets, each given its new geometry and then painted.

#include "bench/OnScreen.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/Window.h"

#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 28;

// The cell's place in round `step` (0 or 1) of the alternation.
QRect cellRect(int column, int row, int step) {
    return QRect(column * kCellWidth + step, row * kCellHeight + step, kCellWidth - 4 + step,
                 kCellHeight - 4 + step);
}

class MovingGrid {
public:
    MovingGrid() {
        rendo::Application::registerInstance(m_app);
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, 800, 728));
        m_container->EmbedWithin(m_window, 0, 0, 800, 700);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                m_cells.push_back(makeCell(cellRect(column, row, 0)));
        m_window->Show();
        m_exposed = bench::waitUntilExposed(topLevel());
    }
    ~MovingGrid() {
        m_window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    bool exposed() const { return m_exposed; }

    // Every canvas one point further along (or back), a point wider (or narrower).
    void moveAll() {
        m_step = m_step == 0 ? 1 : 0;
        std::size_t index = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const QRect rect = cellRect(column, row, m_step);
                rendo::Canvas& cell = *m_cells[index++];
                cell.setLeft(rect.left());
                cell.setTop(rect.top());
                cell.setWidth(rect.width());
                cell.setHeight(rect.height());
            }
    }

    // What the window's next update does, at once: the views follow their frames, then Qt paints.
    void paint() {
        cocoa::appkit::placeWidgetsNow();
        topLevel()->repaint();
    }

    std::size_t count() const { return m_cells.size(); }

private:
    QWidget* topLevel() { return cocoa::widgetOfWindow(objc::toId(m_window->Handle())); }

    rendo::Ref<rendo::Canvas> makeCell(QRect rect) {
        auto cell = rendo::New<rendo::Canvas>();
        cell->setLeft(rect.left());
        cell->setTop(rect.top());
        cell->setWidth(rect.width());
        cell->setHeight(rect.height());
        cell->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(40, 90, 160));
            g->FillRectangle(2, 2, g->Width() - 4, g->Height() - 4);
        };
        m_container->AddControl(cell);
        return cell;
    }

    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> m_window = rendo::New<rendo::Window>();
    rendo::Ref<rendo::ContainerControl> m_container = rendo::New<rendo::ContainerControl>();
    std::vector<rendo::Ref<rendo::Canvas>> m_cells;
    int m_step { 0 };
    bool m_exposed { false };
};

// An opaque cell that fills an inset rectangle, as the canvases do.
class QtCell final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.fillRect(rect().adjusted(2, 2, -2, -2), QColor(40, 90, 160));
    }
};

class QtGrid {
public:
    QtGrid() {
        m_window.resize(800, 700);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                auto* cell = new QtCell(&m_window);
                cell->setAttribute(Qt::WA_OpaquePaintEvent);
                cell->setGeometry(cellRect(column, row, 0));
                m_cells.push_back(cell);
            }
        m_window.show();
        m_exposed = bench::waitUntilExposed(&m_window);
    }

    bool exposed() const { return m_exposed; }

    // Each cell's new geometry in one write, then the window's paint.
    void moveAllAndPaint() {
        m_step = m_step == 0 ? 1 : 0;
        std::size_t index = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                m_cells[index++]->setGeometry(cellRect(column, row, m_step));
        m_window.repaint();
    }

private:
    QWidget m_window;
    std::vector<QWidget*> m_cells;
    int m_step { 0 };
    bool m_exposed { false };
};

// The 40,000 writes of one round and the exposed window's paint that follows, against the yardstick.
void moveTenThousandControlsAndPaint(benchmark::State& state) {
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    MovingGrid moving;
    QtGrid yardstick;
    if (!moving.exposed() || !yardstick.exposed()) {
        state.SkipWithError("a window was never exposed");
        return;
    }
    bench::InterleavedRounds rounds(state);
    rounds.run(
        [&] {
            moving.moveAll();
            moving.paint();
        },
        [&] { yardstick.moveAllAndPaint(); });
    state.counters["writes"] = double(moving.count() * 4);
    rounds.report("the canvases", "the Qt grid");
}
BENCHMARK(moveTenThousandControlsAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
