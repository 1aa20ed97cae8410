// The main window's start-page layout, which runs at every step of a live resize. Goal: a pass under
// 1 ms. Measured on a shown window started as the program starts it, whose width alternates by one
// point, so each pass lays the column out for a new size; the whole resize step (the window's new
// size, its controls following their locks and the pass the window runs itself) is measured beside it.
// And the "Labels" page shown in it, beside a Qt yardstick (goal under 30 ms).

#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bench/OnScreen.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "demo/mainwindow/demoWindow.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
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

// The labels page's yardstick: the same labels in four group boxes, in faces of the same weights and
// sizes, two of them on a highlight; built afresh in a shown window and painted, as the page is.
class QtLabelsPage {
public:
    QtLabelsPage() {
        m_window.resize(1000, 800);
        m_window.show();
        m_exposed = bench::waitUntilExposed(&m_window);
    }
    bool exposed() const { return m_exposed; }

    void rebuild() {
        delete m_page;
        m_page = new QWidget(&m_window);
        m_page->setGeometry(m_window.rect());
        auto* row = new QHBoxLayout(m_page);
        row->addWidget(box("Label Weights", 12, [](int index, QLabel& label) {
            label.setFont(weighted(QFont::Weight(100 + 100 * (index % 9))));
        }));
        row->addWidget(box("Label Colors", 13, [](int index, QLabel& label) {
            label.setAutoFillBackground(index == 10 || index == 11);
            label.setBackgroundRole(QPalette::Highlight);
            label.setForegroundRole(index == 10 || index == 11 ? QPalette::HighlightedText
                                                               : QPalette::WindowText);
        }));
        row->addWidget(box("User Interface Fonts", 10, [](int index, QLabel& label) {
            QFont font = label.font();
            font.setPixelSize(9 + index % 5);
            label.setFont(font);
        }));
        row->addWidget(box("NSFontTextStyle (macOS 11 or newer)", 11, [](int index, QLabel& label) {
            QFont font = label.font();
            font.setPixelSize(26 - 2 * index);
            label.setFont(font);
        }));
        m_page->show();
        m_window.repaint();
    }

private:
    static QFont weighted(QFont::Weight weight) {
        QFont font = QApplication::font();
        font.setWeight(weight);
        return font;
    }
    template <class Style> static QGroupBox* box(const char* caption, int count, Style style) {
        auto* box = new QGroupBox(caption);
        auto* column = new QVBoxLayout(box);
        for (int index = 0; index < count; ++index) {
            auto* label = new QLabel(QStringLiteral("NSFontWeightSemibold %1").arg(index), box);
            style(index, *label);
            column->addWidget(label);
        }
        return box;
    }

    QWidget m_window;
    QWidget* m_page { nullptr };
    bool m_exposed { false };
};

// The "Labels" page: its four sample items made and painted, as choosing the page does, with every
// installed family in the font database (the main window has them loaded). Goal: under 30 ms.
void BM_LabelsPageShows(benchmark::State& state) {
    startDemoShell();
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    QtLabelsPage yardstick;
    QWidget* window = cocoa::widgetOfWindow(objc::toId(shown.window().Handle()));
    if (!bench::waitUntilExposed(window) || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    QFontDatabase::families();
    bench::InterleavedRounds rounds(state);
    rounds.run(
        [&] {
            objc::AutoreleasePool pool;
            shown.window().displayPage(demoPageID::labels);
            // The flex view places its new items in the turn of the event loop that follows.
            QApplication::processEvents();
            window->repaint();
        },
        [&] { yardstick.rebuild(); });
    rounds.report("labels page", "Qt labels page");
}
BENCHMARK(BM_LabelsPageShows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
