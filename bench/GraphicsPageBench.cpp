// The graphics page's canvases. Goal: a repaint of the rotation example (350 x 350) and of the
// pattern canvas (800 x 600) under 4 ms each, measured until painted, beside a Qt yardstick of the
// same size in the same rounds: a widget that fills itself with a checkerboard brush and draws a
// turned card, a ring and a caption.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/pages/devtools/pageGraphics.h"
#include "platform/objc/AutoreleasePool.h"

#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kGraphicsWidth = 800;
constexpr int kGraphicsHeight = 600;

// A checkerboard brush over the whole widget, a turned card with text, a ring and a caption.
class QtCanvas final : public QWidget {
public:
    QtCanvas(int width, int height) {
        resize(width, height);
        QImage tile(16, 16, QImage::Format_RGB32);
        tile.fill(Qt::white);
        QPainter tiles(&tile);
        tiles.fillRect(0, 8, 8, 8, QColor(0xF4, 0xF5, 0xF5));
        tiles.fillRect(8, 0, 8, 8, QColor(0xF4, 0xF5, 0xF5));
        m_tile = QBrush(tile);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }
    double angle { 0 };

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), m_tile);
        p.save();
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(-angle);
        p.fillRect(QRectF(-100, -150, 200, 300), Qt::white);
        p.setPen(QColor(255, 128, 0));
        p.drawRect(QRectF(-100, -150, 200, 300));
        p.setPen(Qt::black);
        p.drawText(QRectF(-100, -150, 200, 300), Qt::AlignCenter, QStringLiteral("This Way Up"));
        p.restore();
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addEllipse(QPointF(width() / 2.0, height() / 2.0), 100, 100);
        ring.addEllipse(QPointF(width() / 2.0, height() / 2.0), 95, 95);
        p.fillPath(ring, QColor(237, 237, 237));
        p.drawText(rect(), Qt::AlignBottom | Qt::AlignHCenter,
                   QStringLiteral("Use rotate gesture above canvas"));
    }

private:
    QBrush m_tile;
    bool m_exposed { false };
};

void paintRounds(benchmark::State& state, const char* kitName, QWidget* kitWidget, QtCanvas& yardstick,
                 const std::function<void()>& change) {
    bench::InterleavedRounds rounds(state, kitWidget->window(), &yardstick);
    rounds.run(
        [&] {
            change();
            kitWidget->repaint();
        },
        [&] {
            yardstick.angle += 1;
            yardstick.repaint();
        });
    rounds.report(kitName, "Qt canvas");
}

void rotationCanvasPaint(benchmark::State& state) {
    objc::AutoreleasePool pool;
    RendoCanvasDelegates::init();
    bench::ShownPage<pageGraphics> shown(kGraphicsWidth, kGraphicsHeight);
    QtCanvas yardstick(350, 350);
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const auto& rotation = shown.page().rotationExampleCanvas1();
    paintRounds(state, "rotation canvas", bench::widgetOf(rotation), yardstick,
                [&] { rotation->setRotationAngle(rotation->rotationAngle() + 1); });
}
BENCHMARK(rotationCanvasPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void patternCanvasPaint(benchmark::State& state) {
    objc::AutoreleasePool pool;
    RendoCanvasDelegates::init();
    bench::ShownPage<pageGraphics> shown(kGraphicsWidth, kGraphicsHeight);
    QtCanvas yardstick(kGraphicsWidth, kGraphicsHeight);
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const auto& pattern = shown.page().repeatingPatternCanvas1();
    paintRounds(state, "pattern canvas", bench::widgetOf(pattern), yardstick, [] {});
}
BENCHMARK(patternCanvasPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
