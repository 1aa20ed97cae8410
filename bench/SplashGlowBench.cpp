// The start page's glow over a canvas of 800 x 600 points: about fifty rings and the centre disc,
// drawn in the copy blend mode without smoothing. Goal: under 16 ms, one frame. Measured on a picture,
// and as the window paints it: the canvas is layer-backed, so its glow goes to a layer of its own
// that is then laid over the page.

#include "bench/OnScreen.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/Window.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

void SplashGlow800x600(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    auto picture = rendo::New<rendo::Picture>(800, 600);
    const auto g = picture->Graphics();
    for (auto _ : state) {
        VqSplashScreenDragHelper::paintGlow(g, state.range(0) != 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SplashGlow800x600)->ArgName("invertgradient")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A shown window filled by the glowing canvas; each round paints the window into a frame.
void SplashGlowInAWindow800x600(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    auto app = rendo::New<rendo::Application>();
    rendo::Application::registerInstance(app);
    auto window = rendo::New<rendo::Window>();
    window->setBounds(rendo::New<rendo::Rect>(40, 40, 800, 600));
    auto glow = rendo::New<VqSplashScreenDragHelper>();
    glow->setWidth(800);
    glow->setHeight(600);
    glow->setTransparent(true);
    glow->setInvertgradient(true);
    window->AddControl(glow);
    window->Show();
    glow->show(false);
    QWidget* content = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    // The window shows, and its widgets take their places, as the loop runs.
    while (!content->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QImage frame(content->size(), QImage::Format_RGB32);
    bench::DrawnCounter drawn;
    drawn.watchViewsUnder(glow->nativeView());
    for (auto _ : state)
        content->render(&frame);
    bench::requireDrawn(state, drawn.drawnUnderWatched(), "the glowing canvas");
    window->closeForQuit();
    rendo::Application::registerInstance(nullptr);
}
BENCHMARK(SplashGlowInAWindow800x600)->Unit(benchmark::kMillisecond);

} // namespace
