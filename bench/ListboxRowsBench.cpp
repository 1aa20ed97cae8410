// One visible page of a long list box painted with the system's alternating row colours, as the list
// box comparison page paints it: the cost must not grow with the number of rows.

#include "kit/util/appkit/ListboxRows.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

struct AlternatingList {
    explicit AlternatingList(std::int64_t rows) {
        rendo::Application::registerInstance(app);
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 420, 440));
        list->setLeft(10);
        list->setTop(10);
        list->setWidth(400);
        list->setHeight(400);
        list->setColumnCount(3);
        list->setHasHeading(true);
        for (std::int64_t row = 0; row < rows; ++row)
            list->AddRow({ "Row " + std::to_string(row), "Second", "Third" });
        list->CellBackgroundPaint = [this](rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                           std::int64_t column) {
            ++cells;
            KIVO::drawAlternatingRows(list, g, row, column);
            return true;
        };
        window->AddControl(list);
        window->Show();
        list->setScrollPosition(rows / 2);
        QApplication::processEvents();
    }
    ~AlternatingList() {
        window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    // What the window's next update does, at once: the list's visible rows, and nothing else.
    void paint() { cocoa::widgetOfView(list->nativeView())->repaint(); }

    std::int64_t cells = 0;
    rendo::Ref<rendo::Application> app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<rendo::Listbox> list = rendo::New<rendo::Listbox>();
};

void alternatingListPage(benchmark::State& state) {
    AlternatingList shown(state.range(0));
    shown.paint();
    shown.cells = 0;
    for (auto _ : state)
        shown.paint();
    // Every visible cell, each pass: 19 rows under the heading, 3 columns.
    state.counters["cells per page"] = double(shown.cells) / double(state.iterations());
}
BENCHMARK(alternatingListPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
