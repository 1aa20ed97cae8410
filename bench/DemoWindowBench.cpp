// The main window's start-page layout, which runs at every step of a live resize. Goal: a pass under
// 1 ms. Measured on a shown window started as the program starts it, whose width alternates by one
// point, so each pass lays the column out for a new size; the whole resize step (the window's new
// size, its controls following their locks and the pass the window runs itself) is measured beside it.

#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "demo/mainwindow/demoWindow.h"
#include "platform/objc/AutoreleasePool.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

class ShownMainWindow {
public:
    ShownMainWindow() {
        m_window->Show();
        QApplication::processEvents();
    }
    ~ShownMainWindow() {
        m_window->close();
        QApplication::processEvents();
    }
    demoWindow& window() { return *m_window; }
    // The next width of the alternation.
    int nextWidth() const { return m_window->Width() == 800 ? 801 : 800; }

private:
    rendo::Ref<demoWindow> m_window = rendo::New<demoWindow>();
};

// The application as the program starts it, once for the process; its settings and records go to a
// private home, not the user's.
void startDemoShell() {
    static const bool started = [] {
        std::string home = "/tmp/kivo-demo-bench-XXXXXX";
        if (!mkdtemp(home.data()))
            return false;
        setenv("HOME", home.c_str(), 1);
        for (const char* variable :
             { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            unsetenv(variable);
        objc::AutoreleasePool pool;
        Foundation::init();
        AppKit::init();
        RendoCanvasDelegates::init();
        demo::registerWithShell();
        // Kept to the process's end and never released: released at exit, it would take its windows'
        // widgets down after the QApplication has gone.
        auto* application = new rendo::Ref<class App>(app::newAppInstance());
        rendo::Application::registerInstance(*application);
        return true;
    }();
    if (!started)
        std::abort();
}

void BM_UpdateLayoutAtAResizeStep(benchmark::State& state) {
    startDemoShell();
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    for (auto _ : state) {
        state.PauseTiming();
        // What a turn of the event loop would drain.
        objc::AutoreleasePool pool;
        shown.window().setWidth(shown.nextWidth());
        state.ResumeTiming();
        shown.window().updateLayout();
    }
}
BENCHMARK(BM_UpdateLayoutAtAResizeStep)->Unit(benchmark::kMicrosecond);

void BM_ResizeStep(benchmark::State& state) {
    startDemoShell();
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        shown.window().setWidth(shown.nextWidth());
    }
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMicrosecond);

} // namespace
