// The resident set over five rounds of what a person does with the movie player: Ctrl+O in the main
// window, the movie chosen in the Open dialog (answered by the dialog driver), the player's play button
// clicked, two seconds of a 1920 x 1080 movie (written for the run: 100 JPEG frames), Ctrl+W. The event
// loop's turns drain the autorelease pool, as the application's loop does before it waits, and the heap
// hands large blocks back as the program's does. Reported, in MB: the resident set before the first
// round, after the first and after the fifth, its anonymous and file-backed parts, and the heap in use
// against the heap held (mallinfo2). The first round maps the playback libraries (Qt Multimedia, FFmpeg
// and theirs) for the rest of the run: their file-backed pages stay resident, shared with the page
// cache. Fails when the anonymous part after the fifth round is more than 10 MB above where it started,
// or the rounds after the first kept more than 10 MB between them. Run it on the desktop's platform
// (QT_QPA_PLATFORM=xcb) too: the offscreen one makes no OpenGL context.

#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bench/AviFile.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/dialogs/DialogDriver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace {

constexpr int kMovieWidth = 1920;
constexpr int kMovieHeight = 1080;
constexpr int kFrames = 100;
constexpr double kAllowedMB = 10;

using bench::avi::chunk;
using bench::avi::list;
using bench::avi::put32;

QByteArray jpegFrame(int index) {
    QImage image(kMovieWidth, kMovieHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kMovieWidth, kMovieHeight);
    gradient.setColorAt(0, QColor::fromHsv(index * 7 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 7 + 180) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// An AVI of kFrames Motion JPEG frames at 25 per second.
QByteArray jpegMovieBytes() {
    QByteArray frames;
    std::uint32_t largest = 0;
    for (int index = 0; index < kFrames; ++index) {
        const QByteArray frame = jpegFrame(index);
        largest = std::max(largest, std::uint32_t(frame.size()));
        frames += chunk("00dc", frame);
    }
    QByteArray avih;
    for (std::uint32_t value : { 40000u, largest * 25, 0u, 0x10u, std::uint32_t(kFrames), 0u, 1u, largest,
                                 std::uint32_t(kMovieWidth), std::uint32_t(kMovieHeight), 0u, 0u, 0u, 0u })
        put32(avih, value);
    QByteArray strh("vidsMJPG", 8);
    for (std::uint32_t value : { 0u, 0u, 0u, 1u, 25u, 0u, std::uint32_t(kFrames), largest, 0xFFFFFFFFu, 0u,
                                 0u, std::uint32_t(kMovieWidth) | std::uint32_t(kMovieHeight) << 16 })
        put32(strh, value);
    QByteArray strf;
    // The bitmap header: 24 bits a pixel, compressed as "MJPG".
    for (std::uint32_t value : { 40u, std::uint32_t(kMovieWidth), std::uint32_t(kMovieHeight), 0x00180001u,
                                 0x47504A4Du, std::uint32_t(kMovieWidth * kMovieHeight * 3), 0u, 0u, 0u, 0u })
        put32(strf, value);
    const QByteArray header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    return chunk("RIFF", QByteArray("AVI ") + header + list("movi", frames));
}

double statusMB(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size() + 1)) / 1024;
    return 0;
}

struct Memory {
    double resident = statusMB("VmRSS");
    double anonymous = statusMB("RssAnon");
    double file = statusMB("RssFile");
    double heapInUse = 0;
    double heapHeld = 0;
    Memory() {
        const struct mallinfo2 heap = mallinfo2();
        heapInUse = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
        heapHeld = double(heap.arena + heap.hblkhd) / (1024 * 1024);
    }
};

// The demo's shell as the program starts it, with its main window in front.
class Shell {
public:
    explicit Shell(const QString& movie) {
        Foundation::init();
        AppKit::init();
        RendoCanvasDelegates::init();
        demo::registerWithShell();
        m_app = app::newAppInstance();
        rendo::Application::registerInstance(m_app);
        ApplicationAddMenuHandlers(*m_app);
        rendo::setDialogDriver([movie](const rendo::DialogRequest&) {
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action,
                                         .paths = { movie.toStdString() } };
        });
        m_main = rendo::New<demoWindow>();
        m_main->Show();
    }
    ~Shell() {
        while (m_app->WindowCount() > 0 && m_app->Window(0)->closeForQuit())
            settle(100);
        rendo::setDialogDriver(nullptr);
        rendo::Application::registerInstance(nullptr);
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Turns of the event loop until the condition holds, the pool drained after each, as the
    // application's loop drains it before it waits.
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
        QDeadlineTimer deadline(milliseconds);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            m_pool.drain();
        }
        return true;
    }
    void settle(int milliseconds) {
        waitFor([] { return false; }, milliseconds);
    }

    // Ctrl+O, the movie played for two seconds from its play button, Ctrl+W.
    bool round() {
        QWindow* main = windowOf(*m_main);
        main->requestActivate();
        if (!waitFor([&] { return bool(objc::send<BOOL>(objc::toId(m_main->Handle()), "isKeyWindow"_sel)); }))
            return false;
        QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier);
        rendo::Ref<quicktimePlayerWindow> player;
        if (!waitFor([&] {
                player = m_app->WindowCount() == 2 ? rendo::Cast<quicktimePlayerWindow>(m_app->Window(0))
                                                   : nullptr;
                return player && player->Visible() && !player->AVPlayerView1()->isPolling();
            }))
            return false;
        QTest::mouseClick(windowOf(*player), Qt::LeftButton, {}, playButton(*player));
        settle(2000);
        const bool played = player->AVPlayerView1()->player() &&
                            objc::send<float>(objc::toId(player->AVPlayerView1()->player()), "rate"_sel) > 0;
        QTest::keyClick(windowOf(*player), Qt::Key_W, Qt::ControlModifier);
        player = nullptr;
        const bool closed = waitFor([&] { return m_app->WindowCount() == 1; });
        settle(1000);
        return played && closed;
    }

private:
    static QWidget* widgetOf(const rendo::Window& window) {
        return cocoa::widgetOfWindow(objc::toId(window.Handle()));
    }
    static QWindow* windowOf(const rendo::Window& window) { return widgetOf(window)->windowHandle(); }
    // The floating controls' play button: the second of the panel above the view's bottom edge.
    static QPoint playButton(quicktimePlayerWindow& player) {
        const QWidget* view = cocoa::widgetOfView(objc::toId(player.AVPlayerView1()->AVPlayerViewInstance));
        const int panel = std::min(view->width() - 24, 440);
        const QPoint inView(view->width() / 2 - panel / 2 + 8 + 26 + 11, view->height() - 16 - 22);
        return view->mapTo(widgetOf(player), inView);
    }

    objc::AutoreleasePool m_pool;
    rendo::Ref<class App> m_app;
    rendo::Ref<demoWindow> m_main;
};

void MoviePlayerOpenPlayCloseFiveTimes(benchmark::State& state) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const QString movie = QDir::temp().filePath("kivo-movie-memory-bench.avi");
    QFile file(movie);
    file.open(QIODevice::WriteOnly);
    file.write(jpegMovieBytes());
    file.close();
    for (auto _ : state) {
        Shell shell(movie);
        shell.settle(1000);
        const Memory start;
        bool played = shell.round();
        const Memory first;
        for (int round = 1; round < 5 && played; ++round)
            played = shell.round();
        const Memory fifth;
        state.counters["start MB"] = start.resident;
        state.counters["first MB"] = first.resident;
        state.counters["fifth MB"] = fifth.resident;
        state.counters["anon +MB"] = fifth.anonymous - start.anonymous;
        state.counters["file +MB"] = fifth.file - start.file;
        state.counters["heap use MB"] = fifth.heapInUse;
        state.counters["heap held MB"] = fifth.heapHeld;
        // An error hides the counters: the figures go into its message.
        static std::string failure;
        failure = QString::asprintf("resident %.1f, %.1f after the first round, %.1f after the fifth "
                                    "(anonymous %+.1f, file-backed %+.1f); heap in use %.1f of %.1f held",
                                    start.resident, first.resident, fifth.resident,
                                    fifth.anonymous - start.anonymous, fifth.file - start.file,
                                    fifth.heapInUse, fifth.heapHeld)
                      .toStdString();
        if (!played)
            failure = "a round did not open, play and close the movie: " + failure;
        else if (fifth.anonymous - start.anonymous > kAllowedMB)
            failure = "the anonymous resident set grew by more than 10 MB over five rounds: " + failure;
        else if (fifth.resident - first.resident > kAllowedMB)
            failure = "the rounds after the first kept more than 10 MB: " + failure;
        else
            continue;
        state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(MoviePlayerOpenPlayCloseFiveTimes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
