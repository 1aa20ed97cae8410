#include "platform/rendo/ui/controls/ProgressWheel.h"

#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace rendo {

namespace {

constexpr int kSpokes = 12;
// A full turn a second, as AppKit's spinner turns.
constexpr int kStepMilliseconds = 1000 / kSpokes;
constexpr NSUInteger kSpinningStyle = 1;

// Twelve spokes in the palette's text colour, fading behind the leading one; the timer runs only
// while the wheel is shown.
class SpokeWheel final : public QWidget {
public:
    SpokeWheel() {
        m_timer.setInterval(kStepMilliseconds);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_leading = (m_leading + 1) % kSpokes;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        painter.translate(width() / 2.0, height() / 2.0);
        QColor ink = palette().color(QPalette::WindowText);
        QPen pen(ink, std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap);
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            const int age = (m_leading - spoke + kSpokes) % kSpokes;
            ink.setAlphaF(1.0 - 0.75 * age / (kSpokes - 1));
            pen.setColor(ink);
            painter.setPen(pen);
            painter.save();
            painter.rotate(spoke * 360.0 / kSpokes);
            painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
            painter.restore();
        }
    }

private:
    QTimer m_timer;
    int m_leading { 0 };
};

} // namespace

ProgressWheel::ProgressWheel()
    : HostedControl(new SpokeWheel, "RDOProgressIndicator") {
    setWidth(16);
    setHeight(16);
    id view = nativeView();
    objc::send<void>(view, "setStyle:"_sel, kSpinningStyle);
    objc::send<void>(view, "setIndeterminate:"_sel, YES);
    objc::send<void>(view, "startAnimation:"_sel, nil);
}

} // namespace rendo
