#include "platform/rendo/ui/controls/ProgressWheel.h"

#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace rendo {

namespace {

constexpr int kSpokes = 12;
// A full turn a second, as AppKit's spinner turns.
constexpr int kStepMilliseconds = 1000 / kSpokes;
constexpr NSUInteger kSpinningStyle = 1;

// Twelve spokes in the palette's text colour, fading behind the leading one, turning while the
// indicator animates and the wheel shows; or, for a determinate indicator, a pie of its value.
class SpokeWheel final : public QWidget {
public:
    SpokeWheel()
        : m_timer(new QTimer(this)) {
        m_timer->setInterval(kStepMilliseconds);
        QObject::connect(m_timer, &QTimer::timeout, this, [this] {
            m_leading = (m_leading + 1) % kSpokes;
            update();
        });
    }

    // Nothing for an indeterminate indicator.
    void show(std::optional<double> fraction, bool animating) {
        m_fraction = fraction;
        m_animating = animating;
        runTimer();
        update();
    }

protected:
    void showEvent(QShowEvent*) override { runTimer(); }
    void hideEvent(QHideEvent*) override { m_timer->stop(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        painter.translate(width() / 2.0, height() / 2.0);
        if (m_fraction)
            paintPie(painter, side, *m_fraction);
        else
            paintSpokes(painter, side);
    }

private:
    void runTimer() {
        if (isVisible() && m_animating && !m_fraction)
            m_timer->start();
        else
            m_timer->stop();
    }

    void paintSpokes(QPainter& painter, double side) const {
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

    // A ring with the part done filled clockwise from the top.
    void paintPie(QPainter& painter, double side, double fraction) const {
        const QColor ink = palette().color(QPalette::WindowText);
        const double radius = side / 2 - 1;
        const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPie(circle, 90 * 16, -int(std::clamp(fraction, 0.0, 1.0) * 360 * 16));
    }

    QTimer* m_timer;
    int m_leading { 0 };
    std::optional<double> m_fraction;
    bool m_animating { true };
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

// AppKit code sets the indicator through its view, which keeps the state; the wheel shows it.
void ProgressWheel::nativeViewChanged(SEL setter) {
    HostedControl::nativeViewChanged(setter);
    if (setter == "startAnimation:"_sel || setter == "stopAnimation:"_sel)
        m_animating = setter == "startAnimation:"_sel;
    id view = nativeView();
    std::optional<double> fraction;
    if (!objc::send<BOOL>(view, "isIndeterminate"_sel)) {
        const double minimum = objc::send<double>(view, "minValue"_sel);
        const double range = objc::send<double>(view, "maxValue"_sel) - minimum;
        fraction = range > 0 ? (objc::send<double>(view, "doubleValue"_sel) - minimum) / range : 0.0;
    }
    static_cast<SpokeWheel*>(hostedWidget())->show(fraction, m_animating);
}

} // namespace rendo
