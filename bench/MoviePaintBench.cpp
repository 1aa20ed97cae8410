// A decoded 1920 x 1080 movie frame painted into the kit's 600 x 400 player view in a shown, exposed
// window. Each round changes the video gravity (fit, then stretch), so the frame is scaled anew for
// its new place, and the window paints: the cost of a new picture or a resize, the worst repaint.
// The movie is written for the run (two uncompressed frames). The yardstick, interleaved round by
// round, is a plain QWidget that draws the same frame smoothly scaled into the same rectangles.
// Goal: under 4 ms.

#include "bench/AviFile.h"
#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "kit/native/AVPlayerView.h"
#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

using bench::avi::chunk;
using bench::avi::list;
using bench::avi::put32;

// An AVI of two uncompressed 32-bit frames, bottom-up BGRA: a gradient.
QByteArray gradientMovieBytes() {
    const std::uint32_t frameSize = kFrameWidth * kFrameHeight * 4;
    QByteArray avih;
    for (std::uint32_t value : { 40000u, frameSize * 25, 0u, 0x10u, 2u, 0u, 1u, frameSize,
                                 std::uint32_t(kFrameWidth), std::uint32_t(kFrameHeight), 0u, 0u, 0u, 0u })
        put32(avih, value);
    QByteArray strh("vids\0\0\0\0", 8);
    // Flags, priority and language, initial frames, scale, rate, start, length, buffer size, quality,
    // sample size, then the frame rectangle as four 16-bit numbers.
    for (std::uint32_t value : { 0u, 0u, 0u, 1u, 25u, 0u, 2u, frameSize, 0xFFFFFFFFu, 0u, 0u,
                                 std::uint32_t(kFrameWidth) | std::uint32_t(kFrameHeight) << 16 })
        put32(strh, value);
    QByteArray strf;
    for (std::uint32_t value : { 40u, std::uint32_t(kFrameWidth), std::uint32_t(kFrameHeight), 0x00200001u,
                                 0u, frameSize, 0u, 0u, 0u, 0u })
        put32(strf, value);
    QByteArray frame(frameSize, Qt::Uninitialized);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            char* pixel = frame.data() + (std::size_t(y) * kFrameWidth + x) * 4;
            pixel[0] = char(x * 255 / kFrameWidth);
            pixel[1] = char(y * 255 / kFrameHeight);
            pixel[2] = char(128);
            pixel[3] = char(255);
        }
    const QByteArray header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    const QByteArray movie = list("movi", chunk("00db", frame) + chunk("00db", frame));
    return chunk("RIFF", QByteArray("AVI ") + header + movie);
}

QRect placeFor(bool fitted) {
    return fitted ? QRect(0, (400 - 338) / 2, 600, 338) : QRect(0, 0, 600, 400);
}

class ShownPlayer final : public bench::ShownWindow {
public:
    ShownPlayer()
        : ShownWindow(600, 428) {
        QFile file(QDir::temp().filePath("kivo-movie-bench.avi"));
        file.open(QIODevice::WriteOnly);
        file.write(gradientMovieBytes());
        file.close();
        m_player->setWidth(600);
        m_player->setHeight(400);
        window()->AddControl(m_player);
        show();
        m_player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::None);
        rendo::String error;
        m_loaded = m_player->loadMovie(rendo::New<rendo::FolderItem>(file.fileName().toStdString()), error);
        while (m_loaded && m_player->isPolling())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_frame = cocoa::av::currentPicture(objc::toId(m_player->player()));
    }

    bool ready() const { return exposed() && m_player->readyForDisplay() && !m_frame.isNull(); }
    const QImage& frame() const { return m_frame; }

    void paint(bool fitted) {
        m_player->setVideoGravity(fitted ? "AVLayerVideoGravityResizeAspect" : "AVLayerVideoGravityResize");
        ShownWindow::paint();
    }

private:
    rendo::Ref<AVPlayerView> m_player = rendo::New<AVPlayerView>();
    QImage m_frame;
    bool m_loaded { false };
};

class QtPicture final : public QWidget {
public:
    explicit QtPicture(const QImage& frame)
        : m_frame(frame) {
        resize(600, 400);
        setAttribute(Qt::WA_OpaquePaintEvent);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }

    bool exposed() const { return m_exposed; }
    void paint(bool fitted) {
        m_fitted = fitted;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(placeFor(m_fitted), m_frame);
    }

private:
    QImage m_frame;
    bool m_fitted { false };
    bool m_exposed { false };
};

void MoviePaint1920x1080FrameInto600x400View(benchmark::State& state) {
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    ShownPlayer player;
    if (!player.ready()) {
        state.SkipWithError("the movie was not decoded");
        return;
    }
    QtPicture yardstick(player.frame());
    if (!yardstick.exposed()) {
        state.SkipWithError("the yardstick was not exposed");
        return;
    }
    bench::InterleavedRounds rounds(state, player.topLevel(), &yardstick);
    bool fitted = false;
    rounds.run(
        [&] {
            fitted = !fitted;
            player.paint(fitted);
        },
        [&] { yardstick.paint(fitted); });
    rounds.report("player view", "QWidget yardstick");
}
BENCHMARK(MoviePaint1920x1080FrameInto600x400View)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
