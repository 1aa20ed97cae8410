// The kit scroll view over a list document of 5,000 rows of 20 points in a shown window: the metrics pass
// (updateScrollBars), and one phased touchpad event from Qt's input through the window to the
// document's new place. Goal: under 1 ms each.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/native/ListBoxForScrollView.h"
#include "kit/native/VqScrollView.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kScrollRows = 5000;
constexpr int kScrollRowHeight = 20;

struct ScrollViewBench {
    ScrollViewBench() {
        Foundation::init();
        AppKit::init();
        rendo::Application::registerInstance(rendo::New<rendo::Application>());
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 500));
        view->setLeft(20);
        view->setTop(20);
        view->setHeight(400);
        window->AddControl(view);
        document->setWidth(280);
        document->setRowHeight(kScrollRowHeight);
        window->AddControl(document);
        window->Show();
        view->setDocument(document);
        for (int row = 0; row < kScrollRows; ++row)
            document->AddRow("Row " + std::to_string(row));
        document->updateHeight(true);
        QCoreApplication::processEvents();
    }
    ~ScrollViewBench() {
        window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    void wheel(Qt::ScrollPhase phase, int dy) {
        QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        const QPointF at(120, 150);
        QWheelEvent event(at, top->mapToGlobal(at), QPoint(0, dy), QPoint(0, dy * 10), Qt::NoButton,
                          Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(top->windowHandle(), &event);
    }

    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<VqScrollView> view = rendo::New<VqScrollView>();
    rendo::Ref<ListBoxForScrollView> document = rendo::New<ListBoxForScrollView>();
};

void ScrollViewMetricsPassOver5000Rows(benchmark::State& state) {
    ScrollViewBench bench;
    for (auto _ : state)
        bench.view->updateScrollBars();
}
BENCHMARK(ScrollViewMetricsPassOver5000Rows)->Unit(benchmark::kMicrosecond);

void ScrollViewPhasedWheelEventOver5000Rows(benchmark::State& state) {
    ScrollViewBench bench;
    bench.wheel(Qt::ScrollBegin, 0);
    int direction = -1;
    for (auto _ : state) {
        // Back and forth inside the range: every event scrolls.
        if (bench.view->vScrollbar()->value() > 50'000)
            direction = 1;
        else if (bench.view->vScrollbar()->value() < 100)
            direction = -1;
        bench.wheel(Qt::ScrollUpdate, 7 * direction);
    }
}
BENCHMARK(ScrollViewPhasedWheelEventOver5000Rows)->Unit(benchmark::kMicrosecond);

} // namespace
