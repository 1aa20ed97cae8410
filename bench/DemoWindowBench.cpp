// The main window's start-page layout, which runs at every step of a live resize. Goal: a pass under
// 1 ms. Measured on a shown window started as the program starts it, whose width alternates by one
// point, so each pass lays the column out for a new size; the whole resize step (the window's new
// size, its controls following their locks and the pass the window runs itself) is measured beside it.
// And the "Labels" page shown in it, beside a Qt yardstick (goal under 30 ms), and every page of the
// sidebar chosen in turn, beside a generic Qt page.

#include "bench/DemoShell.h"
#include "bench/OnScreen.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "demo/mainwindow/demoPages.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/mainwindow/demoWindow.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/ui/controls/PagePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

// The page panel the pages lie in, which the window keeps to itself.
struct demoWindowTesting {
    static id pagePanelView(const demoWindow& window) { return window.PagePanel1()->nativeView(); }
};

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

void BM_UpdateLayoutAtAResizeStep(benchmark::State& state) {
    bench::startDemoShell();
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
    bench::startDemoShell();
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        shown.window().setWidth(shown.nextWidth());
    }
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMicrosecond);

// The labels page's yardstick: the same labels in four group boxes, in faces of the same weights and
// sizes, two of them on a highlight; built afresh in a shown window and painted, as the page is. The
// generic page adds a text field, a combo box and a table of 200 rows, as a page of a Qt program
// might hold.
class QtLabelsPage {
public:
    explicit QtLabelsPage(bool generic = false)
        : m_generic(generic) {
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
        if (m_generic)
            row->addLayout(formControls());
        m_page->show();
    }
    QWidget* window() { return &m_window; }

private:
    static QVBoxLayout* formControls() {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLineEdit(QStringLiteral("Search")));
        auto* combo = new QComboBox;
        combo->addItems({ QStringLiteral("Automatic"), QStringLiteral("Light"), QStringLiteral("Dark") });
        column->addWidget(combo);
        auto* table = new QTableWidget(200, 3);
        for (int row = 0; row < 200; ++row)
            for (int column = 0; column < 3; ++column)
                table->setItem(row, column,
                               new QTableWidgetItem(QStringLiteral("Cell %1.%2").arg(row).arg(column)));
        column->addWidget(table);
        return column;
    }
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

    bool m_generic;
    QWidget m_window;
    QWidget* m_page { nullptr };
    bool m_exposed { false };
};

// The "Labels" page: its four sample items made and painted, as choosing the page does, with every
// installed family in the font database (the main window has them loaded). Goal: under 30 ms.
void BM_LabelsPageShows(benchmark::State& state) {
    bench::startDemoShell();
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    QtLabelsPage yardstick;
    QWidget* window = cocoa::widgetOfWindow(objc::toId(shown.window().Handle()));
    if (!bench::waitUntilExposed(window) || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    QFontDatabase::families();
    bench::InterleavedRounds rounds(state, window, yardstick.window());
    rounds.run(
        [&] {
            objc::AutoreleasePool pool;
            shown.window().displayPage(demoPageID::labels);
            // The flex view places its new items in the turn of the event loop that follows.
            QApplication::processEvents();
            window->repaint();
        },
        [&] {
            yardstick.rebuild();
            yardstick.window()->repaint();
        });
    rounds.report("labels page", "Qt labels page");
}
BENCHMARK(BM_LabelsPageShows)->UseManualTime()->Unit(benchmark::kMillisecond);

// A caption as a counter's name, in one word: "Popover & HUD Window" is Popover_HUD_Window.
std::string counterName(std::string caption) {
    std::ranges::replace(caption, ' ', '_');
    std::erase(caption, '&');
    std::string name;
    for (const char c : caption)
        if (c != '_' || name.empty() || name.back() != '_')
            name += c;
    return name;
}

// The pages of the sidebar, each chosen in turn as a click on its row chooses it (the row selected,
// whose change shows the page), until the event loop is idle; after each, the generic Qt page rebuilt
// in its window until idle. Both are timed to their last paint (bench::PaintClock). Each side then goes on
// for 100 ms untimed, as a person goes on looking: what a page draws then (a page's images arriving from a
// background thread) is counted and reported, since the timed step did not wait for it. Each switch must draw
// the page's own views (those in the page panel, not the sidebar's row alone; a page that is a window of its
// own, views outside the main window when the window first shows: chosen again, it is brought forward as it
// stands), the generic page in its window. Reported:
// each page's median switch and the views it drew after it, the generic page's, and the median
// page's and the slowest page's ratio to it, over the run and in each round. Goals: the median page
// at most 1.3 times the generic page, the slowest at most 2.5 times.
void BM_SidebarPageSwitch(benchmark::State& state) {
    bench::startDemoShell();
    objc::AutoreleasePool closing;
    ShownMainWindow shown;
    QtLabelsPage yardstick(true);
    QWidget* window = cocoa::widgetOfWindow(objc::toId(shown.window().Handle()));
    if (!bench::waitUntilExposed(window) || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    QFontDatabase::families();
    std::vector<const demo::sidebarRow*> pages;
    for (const demo::sidebarRow& row : demo::kSidebarRows)
        if (row.page)
            pages.push_back(&row);
    // Each switch changes the page: the rounds start from the last one.
    shown.window().sidebarPanel().selectPageRow(std::int64_t(*pages.back()->page));
    bench::untilIdle();
    bench::DrawnCounter drawn;
    drawn.watchViewsUnder(demoWindowTesting::pagePanelView(shown.window()));
    // Each side timed alike, to its last paint in any window (a page may be a window of its own).
    bench::PaintClock clock;
    // What the step drew (in the window, and of the page's views) and what drew in the 100 ms after.
    struct Drawn {
        std::int64_t inWindow { 0 };
        std::int64_t pageViews { 0 };
        std::int64_t elsewhere { 0 };
        std::int64_t after { 0 };
    };
    const auto timed = [&](QWidget* in, auto&& change, std::vector<double>& times) {
        const std::int64_t before = drawn.drawnIn(in);
        const std::int64_t pageBefore = drawn.drawnUnderWatched();
        const std::int64_t anywhereBefore = drawn.drawnIn(nullptr);
        clock.start(nullptr);
        change();
        bench::untilIdle();
        times.push_back(clock.stop());
        const std::int64_t settled = drawn.drawnIn(in);
        bench::runEventsFor(100);
        const std::int64_t inWindow = drawn.drawnIn(in) - before;
        return Drawn { settled - before, drawn.drawnUnderWatched() - pageBefore,
                       drawn.drawnIn(nullptr) - anywhereBefore - inWindow, drawn.drawnIn(in) - settled };
    };
    std::vector<std::vector<double>> pageTimes(pages.size());
    std::vector<std::vector<double>> pageLateViews(pages.size());
    std::vector<double> qtTimes;
    std::string undrawn;
    std::vector<bool> shownBefore(pages.size(), false);
    for (auto _ : state) {
        double round = 0;
        for (std::size_t index = 0; index < pages.size(); ++index) {
            objc::AutoreleasePool pool;
            const auto page = std::int64_t(*pages[index]->page);
            const Drawn switched = timed(
                window, [&] { shown.window().sidebarPanel().selectPageRow(page); }, pageTimes[index]);
            const bool ownWindow = demo::formOfPage(demoPageID(page)) == demo::pageForm::window;
            if (!ownWindow ? switched.pageViews == 0 : !shownBefore[index] && switched.elsewhere == 0)
                undrawn += std::string(" ") + pages[index]->caption + ";";
            shownBefore[index] = true;
            pageLateViews[index].push_back(double(switched.after));
            round += pageTimes[index].back();
            if (timed(
                    yardstick.window(), [&] { yardstick.rebuild(); }, qtTimes)
                    .inWindow == 0)
                undrawn += " the generic Qt page;";
        }
        state.SetIterationTime(round);
    }
    if (!undrawn.empty())
        return state.SkipWithError(("switches that drew none of the page's views:" + undrawn).c_str());
    // Each round's own ratios: its pages' switches against its generic page's median.
    const std::size_t count = pages.size();
    for (std::size_t round = 0; round < qtTimes.size() / count; ++round) {
        const auto first = qtTimes.begin() + std::ptrdiff_t(round * count);
        const double qt = bench::medianOf(std::vector<double>(first, first + std::ptrdiff_t(count)));
        std::vector<double> ratios;
        for (const std::vector<double>& times : pageTimes)
            ratios.push_back(times[round] / qt);
        const std::string name = "round" + std::to_string(round + 1);
        state.counters[name + "_median_ratio"] = bench::medianOf(ratios);
        state.counters[name + "_slowest_ratio"] = *std::ranges::max_element(ratios);
    }
    const double qt = bench::medianOf(qtTimes);
    std::vector<double> ratios;
    std::string slowest;
    for (std::size_t index = 0; index < count; ++index) {
        const double page = bench::medianOf(pageTimes[index]);
        state.counters[counterName(pages[index]->caption) + "_ms"] = page * 1e3;
        state.counters[counterName(pages[index]->caption) + "_views_after"] =
            bench::medianOf(pageLateViews[index]);
        ratios.push_back(page / qt);
        if (ratios.back() >= *std::ranges::max_element(ratios))
            slowest = pages[index]->caption;
    }
    state.counters["qt_page_ms"] = qt * 1e3;
    state.counters["median_page_ratio"] = bench::medianOf(ratios);
    state.counters["slowest_page_ratio"] = *std::ranges::max_element(ratios);
    state.SetLabel("slowest: " + slowest);
}
BENCHMARK(BM_SidebarPageSwitch)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
