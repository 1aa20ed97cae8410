#include "platform/cocoa/appkit/animation/AnimationEffects.h"

#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace cocoa {

namespace {

std::vector<ShownAnimationEffect> s_shownEffects;

// Tells the delegate once, then lets it go.
struct EffectEnd {
    id delegate { nil };
    SEL selector { nullptr };
    void* context { nullptr };

    void operator()() const {
        if (!delegate)
            return;
        if (selector)
            objc::send<void>(delegate, selector, context);
        objc_release(delegate);
    }
};

// A few soft clouds around the centre that grow and fade as `progress` goes from 0 to 1.
class PoofOverlay final : public QWidget {
public:
    explicit PoofOverlay(QWidget* window)
        : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    void setProgress(double progress) {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(1.0 - m_progress);
        painter.setPen(Qt::NoPen);
        const QPointF centre = rect().center();
        const double side = std::min(width(), height());
        const double spread = side * (0.15 + 0.2 * m_progress);
        const double radius = side * (0.18 + 0.12 * m_progress);
        for (int cloud = 0; cloud < 6; ++cloud) {
            const double angle = cloud * M_PI / 3.0 + m_progress;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * spread;
            QRadialGradient shade(at, radius);
            shade.setColorAt(0, QColor(235, 235, 235, 230));
            shade.setColorAt(1, QColor(160, 160, 160, 0));
            painter.setBrush(shade);
            painter.drawEllipse(at, radius, radius);
        }
    }

private:
    double m_progress { 0 };
};

// The visible top-level window holding the point (Qt's global coordinates), frontmost first.
QWidget* windowHoldingPoint(const QPoint& global) {
    if (QWidget* found = QApplication::topLevelAt(global))
        return found->window();
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(global))
            return *it;
    return nullptr;
}

bool playPoof(QPointF global, double side, EffectEnd end) {
    QWidget* window = windowHoldingPoint(global.toPoint());
    if (!window)
        return false;
    auto* overlay = new PoofOverlay(window);
    const QPointF local = window->mapFromGlobal(global);
    overlay->setGeometry(QRectF(local.x() - side / 2, local.y() - side / 2, side, side).toRect());
    overlay->show();
    overlay->raise();
    auto* animation = new QVariantAnimation(overlay);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kPoofMilliseconds);
    QObject::connect(animation, &QVariantAnimation::valueChanged, overlay,
                     [overlay](const QVariant& value) { overlay->setProgress(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, overlay, [overlay, end] {
        overlay->hide();
        overlay->deleteLater();
        end();
    });
    animation->start();
    return true;
}

} // namespace

std::vector<ShownAnimationEffect> shownAnimationEffects() {
    return s_shownEffects;
}

void clearShownAnimationEffects() {
    s_shownEffects.clear();
}

} // namespace cocoa

void NSShowAnimationEffect(NSAnimationEffect animationEffect, NSPoint centerLocation, NSSize size,
                           id animationDelegate, SEL didEndSelector, void* contextInfo) {
    const cocoa::EffectEnd end { animationDelegate ? objc_retain(animationDelegate) : nil, didEndSelector,
                                 contextInfo };
    const double side = size.width > 0 ? std::max(size.width, size.height) : cocoa::kStandardPoofSize;
    const QPointF global =
        cocoa::fromScreenRect(NSMakeRect(centerLocation.x, centerLocation.y, 0, 0)).topLeft();
    const bool inWindow = cocoa::playPoof(global, side, end);
    if (!inWindow)
        QTimer::singleShot(0, qApp, end);
    cocoa::s_shownEffects.push_back({ animationEffect, centerLocation, size, inWindow });
}
