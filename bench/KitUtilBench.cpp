// The kit utility module's measures that layout code calls often: the width and height a placed
// label's text needs, and an icon rendered into a picture with its double-resolution bitmap.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/Pictures.h"
#include "kit/util/TextHelpers.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A label in a shown window, so it is measured in its font rather than answering its own size.
struct PlacedLabel {
    PlacedLabel() {
        label->setText("A label of the usual length");
        label->setWidth(200);
        label->setHeight(22);
        window->AddControl(label);
        window->Show();
    }
    ~PlacedLabel() { window->close(); }

    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<rendo::Label> label = rendo::New<rendo::Label>();
};

void labelContentWidth(benchmark::State& state) {
    PlacedLabel placed;
    benchmark::DoNotOptimize(KIVO::contentWidth(placed.label));
    for (auto _ : state)
        benchmark::DoNotOptimize(KIVO::contentWidth(placed.label));
}
BENCHMARK(labelContentWidth)->Unit(benchmark::kMicrosecond);

void labelContentHeight(benchmark::State& state) {
    PlacedLabel placed;
    benchmark::DoNotOptimize(KIVO::contentHeight(placed.label));
    for (auto _ : state)
        benchmark::DoNotOptimize(KIVO::contentHeight(placed.label));
}
BENCHMARK(labelContentHeight)->Unit(benchmark::kMicrosecond);

void iconPictureWithItsDoubleResolution(benchmark::State& state) {
    id icon = objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFileType:"_sel,
                             Foundation::NSString("txt"));
    objc::send<void>(icon, "setSize:"_sel, NSMakeSize(16, 16));
    for (auto _ : state)
        benchmark::DoNotOptimize(KIVO::rendoPictureFromNSImage(icon, 16, 16, 1, true));
}
BENCHMARK(iconPictureWithItsDoubleResolution)->Unit(benchmark::kMicrosecond);

} // namespace

// Headless, with HOME and the XDG folders in a folder of the run's own.
int main(int argc, char** argv) {
    char folder[] = "/tmp/kivo-bench-XXXXXX";
    const std::filesystem::path home = ::mkdtemp(folder);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HOME", home.c_str(), 1);
    for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        ::setenv(variable, (home / variable).c_str(), 1);
    QApplication application(argc, argv);
    Foundation::init();
    AppKit::init();
    benchmark::Initialize(&argc, argv);
    {
        // What the benchmarks autorelease (a closed window among it) goes while the application is
        // still there: the thread's last pool drains only at its exit, after the application.
        objc::AutoreleasePool pool;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
