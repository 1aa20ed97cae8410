// The eyes of the event monitoring page follow every mouse move anywhere on the screen, so the
// monitors' action runs for each. Goal: the action for one move under 50 µs. Measured on the page
// shown in a window, the pointer alternating between two places so each move turns both pupils; the
// move with the canvas's repaint that follows is measured beside a Qt widget that draws two eyes
// and repaints for the same move.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "demo/pages/services/NSEventMonitoringPage.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"

#include <QCursor>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEyesPageWidth = 626;
constexpr int kEyesPageHeight = 444;

class ShownEyes final : public bench::ShownPage<NSEventMonitoringPage> {
public:
    ShownEyes()
        : ShownPage(kEyesPageWidth, kEyesPageHeight) {
        cocoa::appkit::EventData moved;
        moved.type = 5;
        m_event = objc::toInteger(objc_retain(cocoa::appkit::makeEvent(moved)));
    }
    ~ShownEyes() { objc_release(objc::toId(m_event)); }

    eyesDemoClass& eyes() { return *page().eyesDemoClass1(); }

    // One move of the pointer to the other place, as a monitor hands it over.
    void move() {
        m_step = !m_step;
        QCursor::setPos(m_step ? QPoint(100, 100) : QPoint(900, 700));
        eyes().VqEventMonitorAction(m_event);
    }

private:
    std::int64_t m_event { 0 };
    bool m_step { false };
};

// Two eyes with their pupils turned toward the pointer, painted with Qt alone.
class QtEyes final : public QWidget {
public:
    QtEyes() {
        resize(kEyesPageWidth, kEyesPageHeight);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }

    bool exposed() const { return m_exposed; }

    void moveAndPaint() {
        m_step = !m_step;
        m_look = m_step ? QPointF(-35, -35) : QPointF(35, 35);
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const double x : { 163.0, 363.0 }) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(x, 160, 200, 200));
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRectF(x + 50, 210, 100, 100).translated(m_look));
        }
    }

private:
    QPointF m_look;
    bool m_step { false };
    bool m_exposed { false };
};

void eyesActionPerMouseMove(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownEyes shown;
    if (!shown.exposed())
        return state.SkipWithError("the window was never exposed");
    const std::int64_t pupil = shown.eyes().rightEyePupilLayer;
    shown.move();
    const NSPoint before = objc::send<NSPoint>(objc::toId(pupil), "position"_sel);
    shown.move();
    if (NSEqualPoints(before, objc::send<NSPoint>(objc::toId(pupil), "position"_sel)))
        return state.SkipWithError("the pupil did not move");
    for (auto _ : state)
        shown.move();
    QCoreApplication::processEvents();
}
BENCHMARK(eyesActionPerMouseMove)->Unit(benchmark::kMicrosecond);

void eyesMoveUntilPainted(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownEyes shown;
    QtEyes yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.run(
        [&] {
            shown.move();
            shown.paint();
        },
        [&] { yardstick.moveAndPaint(); });
    rounds.report("eyes page", "Qt eyes");
}
BENCHMARK(eyesMoveUntilPainted)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
