// One page of a sidebar: 30 source-list rows (headers, items with template icons tinted in the
// accent colour, badges) painted, each cell on its own context shared with AppKit.

#include "bench/OnScreen.h"
#include "kit/lists/VqSourceList.h"
#include "kit/util/Pictures.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

rendo::Ref<rendo::Picture> filledSquare(int side) {
    auto picture = rendo::New<rendo::Picture>(side, side);
    picture->Graphics()->FillOval(2, 2, side - 4, side - 4);
    return picture;
}

struct Sidebar {
    Sidebar() {
        rendo::Application::registerInstance(app);
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 240, 800));
        list->setWidth(240);
        list->setHeight(800);
        window->AddControl(list);
        for (int row = 0; row < 30; ++row) {
            if (row % 10 == 0) {
                list->addHeader("Section " + std::to_string(row / 10));
                continue;
            }
            list->addItem("Item " + std::to_string(row), rendo::Variant(std::int64_t(row)), nullptr,
                          row % 3 == 0 ? filledSquare(12) : nullptr);
            list->setRowPicture(row, true, filledSquare(18));
            list->rowAttributes(row)->iconColor = VqSourceListAttributes::iconColorValue::accentColor;
        }
        window->Show();
        QApplication::processEvents();
    }
    ~Sidebar() {
        window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    void paint() {
        objc::AutoreleasePool pool;
        cocoa::widgetOfView(list->nativeView())->repaint();
    }

    rendo::Ref<rendo::Application> app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<VqSourceList> list = rendo::New<VqSourceList>();
};

void sourceListPage(benchmark::State& state) {
    Sidebar shown;
    shown.paint();
    bench::DrawnCounter drawn;
    drawn.watchViewsUnder(shown.list->nativeView());
    for (auto _ : state)
        shown.paint();
    bench::requireDrawn(state, drawn.drawnUnderWatched(), "the source list");
}
BENCHMARK(sourceListPage)->Unit(benchmark::kMillisecond);

} // namespace
