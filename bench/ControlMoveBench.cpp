// Moving many controls, as a layout pass over a long list does: a shown window holds one container
// of 10,000 canvases in a grid of 100 by 100 cells of 40 by 28 points, of which the window shows
// about 500. Each round moves every canvas by one point and resizes it (Left, Top, Width and
// Height: 40,000 writes); the window then paints once. The writes only store frames; the widgets
// follow once, before that paint.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 28;

class MovingGrid {
public:
    MovingGrid() {
        rendo::Application::registerInstance(m_app);
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, 800, 728));
        m_container->EmbedWithin(m_window, 0, 0, 800, 700);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                m_cells.push_back(makeCell(column * kCellWidth, row * kCellHeight));
        m_window->Show();
        paint();
    }
    ~MovingGrid() {
        m_window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    // Every canvas one point further along (or back), a point wider (or narrower).
    void moveAll() {
        m_step = m_step == 0 ? 1 : 0;
        std::size_t index = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                rendo::Canvas& cell = *m_cells[index++];
                cell.setLeft(column * kCellWidth + m_step);
                cell.setTop(row * kCellHeight + m_step);
                cell.setWidth(kCellWidth - 4 + m_step);
                cell.setHeight(kCellHeight - 4 + m_step);
            }
    }

    // What the window's next update does, at once.
    void paint() { cocoa::widgetOfWindow(objc::toId(m_window->Handle()))->repaint(); }

    std::size_t count() const { return m_cells.size(); }

private:
    rendo::Ref<rendo::Canvas> makeCell(int left, int top) {
        auto cell = rendo::New<rendo::Canvas>();
        cell->setLeft(left);
        cell->setTop(top);
        cell->setWidth(kCellWidth - 4);
        cell->setHeight(kCellHeight - 4);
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
};

MovingGrid& grid() {
    static MovingGrid* s_grid = new MovingGrid;
    return *s_grid;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The 40,000 writes of one round.
void moveTenThousandControls(benchmark::State& state) {
    MovingGrid& moving = grid();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        moving.moveAll();
        state.SetIterationTime(secondsSince(start));
        moving.paint();
    }
    state.counters["writes"] = double(moving.count() * 4);
}
BENCHMARK(moveTenThousandControls)->UseManualTime()->Unit(benchmark::kMillisecond);

// The one paint after a round of writes, with the widgets following the frames first.
void paintAfterMoves(benchmark::State& state) {
    MovingGrid& moving = grid();
    for (auto _ : state) {
        moving.moveAll();
        const auto start = std::chrono::steady_clock::now();
        moving.paint();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(paintAfterMoves)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
