// Each page's first opening in a process: a click on its sidebar row in a shown main window of a
// process that has opened no page yet, a row of results a page in the sidebar's order
// (`pageFirstOpening/<caption>`). Timed as a person waits, from the click reaching the window through
// the event loop: to the end of the first paint that shows the page (what a person sees change), to
// the last paint of any window (bench::PaintClock), and the longest turn of the event loop in between
// (the click's own handling included): how long a second click would have waited at most.
//
// The Quicktime Player page's player's native view comes once movie playback's libraries are
// mapped (a third of a second, on a worker). Goals: no turn over 50 ms on any page; the Quicktime
// Player page's first paint within 2 times the yardstick's. The yardstick, on the same clocks, is the
// same click in a plain Qt window: a list of the sidebar's rows whose row opens a page of the
// Quicktime Player page's controls (a black player area, a group of five check boxes, two pop-ups
// and two buttons), made afresh.
//
// A first opening comes once a process, so each opening starts this program again (`--open-page
// <page number>` for any page, or `--open-page qt`); the child prints its three figures in
// milliseconds, and fails when the page's views did not draw, playback was loaded before the click,
// the Quicktime Player page's player never came or a minute has passed. Run it pinned (`taskset -c 3
// kivo_first_opening_bench`): the children inherit the core.

#include "bench/DemoShell.h"
#include "bench/OnScreen.h"
#include "demo/mainwindow/demoPages.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/pageQuicktime.h"
#include "kit/lists/VqSourceList.h"
#include "platform/cocoa/appkit/views/DrawnViews.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/ui/controls/PagePanel.h"
#include "tests/support/PlaybackModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

// The page panel the pages lie in, which the window keeps to itself.
struct demoWindowTesting {
    static id pagePanelView(const demoWindow& window) { return window.PagePanel1()->nativeView(); }
};

namespace {

constexpr const char* kChildFlag = "--open-page";
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 900;
constexpr unsigned kChildSeconds = 60;

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// From the first input the window receives to the end of its first paint after which `pageDrawn`
// holds; the null window takes the paints of every window (a page that is a window of its own).
// Installed after the PaintClock, it sees each event first and delivers the paints itself.
class FirstPagePaint final : public QObject {
public:
    FirstPagePaint(const QWidget* window, std::function<bool()> pageDrawn)
        : m_window(window)
        , m_pageDrawn(std::move(pageDrawn)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPagePaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstPagePaint(const FirstPagePaint&) = delete;
    FirstPagePaint& operator=(const FirstPagePaint&) = delete;

    // Milliseconds from the input to the page's first paint; negative when either never came.
    double milliseconds() const {
        return m_input && m_painted ? millisecondsBetween(*m_input, *m_painted) : -1;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event == m_delivering || !object->isWidgetType() ||
            (m_window && static_cast<QWidget*>(object)->window() != m_window))
            return false;
        if (event->isInputEvent() && !m_input)
            m_input = Clock::now();
        if (event->type() != QEvent::Paint || m_painted)
            return false;
        QEvent* const outer = std::exchange(m_delivering, event);
        QCoreApplication::sendEvent(object, event);
        m_delivering = outer;
        if (m_pageDrawn())
            m_painted = Clock::now();
        return true;
    }

private:
    const QWidget* m_window;
    std::function<bool()> m_pageDrawn;
    QEvent* m_delivering { nullptr };
    std::optional<Clock::time_point> m_input;
    std::optional<Clock::time_point> m_painted;
};

// Runs turns of the event loop until `complete` holds once a turn finds nothing to do, raising
// `longest` to the longest turn in milliseconds. Between idle turns it sleeps a millisecond, so that
// a worker on the same core gets on. False after twenty seconds.
bool turnsUntil(const std::function<bool()>& complete, double& longest) {
    const auto started = Clock::now();
    double longestSeconds = longest / 1e3;
    for (;;) {
        bench::untilIdle(&longestSeconds);
        longest = longestSeconds * 1e3;
        if (complete())
            return true;
        if (bench::secondsSince(started) > 20)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Clicks at `point` of the top-level widget, times the first paint showing the page (in `watched`,
// or any window when null), the last paint and the longest turn, and prints the three; 1 when the
// page was not shown whole.
int clickAndReport(QWidget* window, const QWidget* watched, QPoint point,
                   const std::function<bool()>& pageDrawn, const std::function<bool()>& complete) {
    bench::PaintClock clock;
    FirstPagePaint first(watched, pageDrawn);
    clock.start(watched);
    const auto clicked = Clock::now();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    double longest = millisecondsBetween(clicked, Clock::now());
    const bool completed = turnsUntil(complete, longest);
    const double last = clock.stop() * 1e3;
    if (!completed || first.milliseconds() < 0) {
        std::fprintf(stderr, "the page was not shown whole\n");
        return 1;
    }
    std::printf("%.3f %.3f %.3f\n", first.milliseconds(), last, longest);
    return 0;
}

int openKitPage(demoPageID shown) {
    bench::startDemoShell();
    objc::AutoreleasePool closing;
    if (kivo::test::playbackLoaded()) {
        std::fprintf(stderr, "movie playback was loaded before the click\n");
        return 1;
    }
    auto window = rendo::New<demoWindow>();
    window->setWidth(kWindowWidth);
    window->setHeight(kWindowHeight);
    window->Show();
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    if (!bench::waitUntilExposed(top))
        return 1;
    bench::untilIdle();
    const bool ownWindow = demo::formOfPage(shown) == demo::pageForm::window;
    bool pageDrew = false;
    bool playerDrew = false;
    cocoa::setViewDrawnObserver([&](id view, QWidget* in) {
        if (!in)
            return;
        if (ownWindow) {
            pageDrew = pageDrew || in != top;
            return;
        }
        if (in != top ||
            !objc::send<BOOL>(view, "isDescendantOf:"_sel, demoWindowTesting::pagePanelView(*window)))
            return;
        pageDrew = true;
        if (!rendo::IsA<pageQuicktime>(window->currentContainer))
            return;
        const auto player = rendo::Cast<pageQuicktime>(window->currentContainer);
        const std::int64_t native = player->AVPlayerView1()->AVPlayerViewInstance;
        playerDrew =
            playerDrew || (native && objc::send<BOOL>(view, "isDescendantOf:"_sel, objc::toId(native)));
    });
    const auto& list = window->sourceList();
    std::int64_t row = 0;
    while (demo::kSidebarRows[std::size_t(row)].page != shown)
        ++row;
    QWidget* content = cocoa::widgetOfView(window->controlsView());
    const QPoint point = content->mapTo(
        top, QPoint(list->Left() + 60, list->Top() + int(row) * list->RowHeight() + list->RowHeight() / 2));
    const bool player = shown == demoPageID::quicktimePlayer;
    const int result = clickAndReport(
        top, ownWindow ? nullptr : top, point, [&] { return pageDrew; },
        [&] { return pageDrew && (!player || (playerDrew && kivo::test::playbackLoaded())); });
    cocoa::setViewDrawnObserver({});
    window->close();
    return result;
}

// A group box that tells whether it has painted.
class PaintedGroup final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    bool painted { false };

protected:
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        painted = true;
    }
};

// The sidebar's rows in a list; the row of the Quicktime Player page opens the page's controls.
class QtPlayerPageWindow final : public QWidget {
public:
    QtPlayerPageWindow() {
        resize(kWindowWidth, kWindowHeight);
        auto* row = new QHBoxLayout(this);
        row->addWidget(m_list = new QListWidget(this));
        m_list->setFixedWidth(220);
        for (const demo::sidebarRow& sidebarRow : demo::kSidebarRows)
            m_list->addItem(QString::fromUtf8(sidebarRow.caption));
        row->addWidget(m_area = new QWidget(this), 1);
        connect(m_list, &QListWidget::currentRowChanged, this, [this] { openPage(); });
        show();
    }
    QPoint pointOfRow(demoPageID page) const {
        int row = 0;
        while (demo::kSidebarRows[std::size_t(row)].page != page)
            ++row;
        return m_list->viewport()->mapTo(this, m_list->visualItemRect(m_list->item(row)).center());
    }
    bool pageDrawn() const { return m_group && m_group->painted; }

private:
    void openPage() {
        delete m_page;
        m_page = new QWidget(m_area);
        m_page->resize(600, 400);
        auto* columns = new QHBoxLayout(m_page);
        auto* player = new QWidget(m_page);
        player->setFixedSize(312, 400);
        player->setAutoFillBackground(true);
        player->setPalette(QPalette(Qt::black));
        columns->addWidget(player);
        auto* group = m_group = new PaintedGroup(QStringLiteral("AVPlayerView Options"), m_page);
        auto* options = new QVBoxLayout(group);
        options->addWidget(new QCheckBox(QStringLiteral("Picture in Picture"), group));
        auto* style = new QComboBox(group);
        style->addItems({ "No Controls", "Inline Controls", "Floating Controls", "Minimal Controls" });
        options->addWidget(style);
        auto* gravity = new QComboBox(group);
        gravity->addItems({ "Scale Content to Fill", "Scale Content to Fit", "Stretch Content to Fill" });
        options->addWidget(gravity);
        for (const char* caption :
             { "Frame Steppers", "Full Screen Button", "Sharing Button", "Updates Now Playing" })
            options->addWidget(new QCheckBox(QString::fromUtf8(caption), group));
        options->addWidget(new QPushButton(QStringLiteral("Open Movie..."), group));
        options->addWidget(new QPushButton(QStringLiteral("Quicktime Like Window"), group));
        columns->addWidget(group);
        m_page->show();
    }

    QListWidget* m_list;
    QWidget* m_area;
    QWidget* m_page { nullptr };
    PaintedGroup* m_group { nullptr };
};

int openQtPage() {
    QtPlayerPageWindow window;
    if (!bench::waitUntilExposed(&window))
        return 1;
    bench::untilIdle();
    return clickAndReport(
        &window, &window, window.pointOfRow(demoPageID::quicktimePlayer), [&] { return window.pageDrawn(); },
        [&] { return window.pageDrawn(); });
}

// `side` is "qt" or a page's number. A child that has not finished within a minute is ended, so
// that a page that hangs fails the run instead of holding it.
int runChild(const char* side, int argc, char** argv) {
    alarm(kChildSeconds);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return std::strcmp(side, "qt") == 0 ? openQtPage() : openKitPage(demoPageID(std::atoll(side)));
}

struct Opening {
    double firstPaint { -1 };
    double lastPaint { -1 };
    double longestTurn { -1 };
};

Opening openInChild(const std::string& side) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::FILE* child = popen(("'" + program + "' " + kChildFlag + " " + side).c_str(), "r");
    if (!child)
        return {};
    Opening opening;
    if (std::fscanf(child, "%lf %lf %lf", &opening.firstPaint, &opening.lastPaint, &opening.longestTurn) != 3)
        opening = {};
    return pclose(child) == 0 ? opening : Opening {};
}

// The first opening of `page`, each round in a fresh process beside the yardstick's in another.
void pageFirstOpening(benchmark::State& state, demoPageID page) {
    std::vector<double> kitFirst;
    std::vector<double> kitLast;
    std::vector<double> kitLongest;
    std::vector<double> qt;
    std::vector<double> qtLongest;
    for (auto _ : state) {
        const Opening kit = openInChild(std::to_string(std::int64_t(page)));
        const Opening yardstick = openInChild("qt");
        if (kit.firstPaint < 0 || yardstick.firstPaint < 0) {
            state.SkipWithError("a child did not show its page whole in time (see its message above)");
            return;
        }
        state.SetIterationTime(kit.lastPaint / 1e3);
        kitFirst.push_back(kit.firstPaint);
        kitLast.push_back(kit.lastPaint);
        kitLongest.push_back(kit.longestTurn);
        qt.push_back(yardstick.lastPaint);
        qtLongest.push_back(yardstick.longestTurn);
    }
    const double qtMedian = bench::medianOf(qt);
    state.counters["first_paint_median_ms"] = bench::medianOf(kitFirst);
    state.counters["last_paint_median_ms"] = bench::medianOf(kitLast);
    state.counters["longest_turn_median_ms"] = bench::medianOf(kitLongest);
    state.counters["longest_turn_max_ms"] = *std::max_element(kitLongest.begin(), kitLongest.end());
    state.counters["qt_median_ms"] = qtMedian;
    state.counters["qt_longest_turn_median_ms"] = bench::medianOf(qtLongest);
    state.counters["ratio"] = bench::medianOf(kitFirst) / qtMedian;
    state.counters["last_paint_ratio"] = bench::medianOf(kitLast) / qtMedian;
}

// One row a page, in the sidebar's order, named by its caption's letters; not the start page, which
// the window opens on.
void registerPageOpenings() {
    for (const demo::sidebarRow& row : demo::kSidebarRows) {
        if (!row.page || *row.page == demoPageID::splashScreen)
            continue;
        std::string name = "pageFirstOpening/";
        for (const char* letter = row.caption; *letter; ++letter)
            if (std::isalnum(static_cast<unsigned char>(*letter)))
                name += *letter;
        benchmark::RegisterBenchmark(name.c_str(), pageFirstOpening, *row.page)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return runChild(argv[2], argc, argv);
    registerPageOpenings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
