#include "platform/cocoa/appkit/events/ScrollGesture.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <deque>

namespace cocoa::appkit {

namespace {

using Clock = std::chrono::steady_clock;

// Updates older than this before the end say nothing about the speed the fingers left with.
constexpr auto kSpeedWindow = std::chrono::milliseconds(100);
constexpr std::size_t kSpeedSamples = 3;
constexpr int kMomentumIntervalMs = 16;

enum class ScrollStage { Idle, Touching, Momentum };

class ScrollGesture final : public QObject {
public:
    void dispatch(QWidget& receiver, QWheelEvent& event, id window, std::shared_ptr<HostedInput> hosted);

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool leaving = event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate;
        if (leaving && watched == m_window.data())
            cutShort();
        return false;
    }

private:
    void send(EventData data, std::shared_ptr<HostedInput> hosted = nullptr) {
        data.hostedInput = std::move(hosted);
        sendToApplication(makeEvent(data));
    }
    void follow(QWidget& receiver);
    void remember(const QWheelEvent& event);
    // The delta each momentum event starts from; null when the fingers left without speed.
    QPointF releaseSpeed() const;
    void startMomentum(QWidget& receiver, const QWheelEvent& end, QPointF delta);
    void postMomentum(QPoint delta, Qt::ScrollPhase phase);
    void stopMomentum();
    void cutShort();
    EventData endOfMomentum() const;

    ScrollStage m_stage { ScrollStage::Idle };
    bool m_momentumBegun { false };
    std::deque<std::pair<Clock::time_point, QPointF>> m_updates;
    // The last input of the gesture, as the template of what the platform sends in its place.
    EventData m_last;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_receiver;
    QPointF m_position;
    QPointF m_globalPosition;
    QPointF m_momentum;
    QTimer m_timer;
    bool m_synthesising { false };
};

void ScrollGesture::follow(QWidget& receiver) {
    QWidget* window = receiver.window();
    if (m_window != window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }
}

void ScrollGesture::remember(const QWheelEvent& event) {
    const auto now = Clock::now();
    m_updates.emplace_back(now, QPointF(event.pixelDelta()));
    while (m_updates.size() > kSpeedSamples)
        m_updates.pop_front();
}

QPointF ScrollGesture::releaseSpeed() const {
    const auto now = Clock::now();
    QPointF sum;
    int count = 0;
    for (const auto& [time, delta] : m_updates)
        if (now - time <= kSpeedWindow) {
            sum += delta;
            ++count;
        }
    if (count == 0)
        return {};
    const QPointF average = sum / count;
    return std::hypot(average.x(), average.y()) >= kMomentumThreshold ? average : QPointF();
}

void ScrollGesture::postMomentum(QPoint delta, Qt::ScrollPhase phase) {
    if (!m_receiver)
        return;
    QCoreApplication::postEvent(m_receiver, new QWheelEvent(m_position, m_globalPosition, delta, delta * 8,
                                                            Qt::NoButton, Qt::NoModifier, phase, false));
}

void ScrollGesture::startMomentum(QWidget& receiver, const QWheelEvent& end, QPointF delta) {
    m_receiver = &receiver;
    m_position = end.position();
    m_globalPosition = end.globalPosition();
    m_momentum = delta;
    m_synthesising = true;
    m_timer.setInterval(kMomentumIntervalMs);
    m_timer.callOnTimeout(this, [this] {
        m_momentum *= kMomentumDecay;
        const QPoint next = m_momentum.toPoint();
        if (next.isNull()) {
            m_timer.stop();
            postMomentum(QPoint(), Qt::ScrollEnd);
            return;
        }
        postMomentum(next, Qt::ScrollMomentum);
    });
    postMomentum(delta.toPoint(), Qt::ScrollMomentum);
    m_timer.start();
}

void ScrollGesture::stopMomentum() {
    m_timer.stop();
    m_timer.disconnect();
    m_synthesising = false;
}

EventData ScrollGesture::endOfMomentum() const {
    EventData ended = m_last;
    ended.scrollingDeltaX = ended.scrollingDeltaY = ended.deltaX = ended.deltaY = 0;
    ended.phase = NSEventPhaseNone;
    ended.momentumPhase = NSEventPhaseEnded;
    ended.timestamp = currentTimestamp();
    return ended;
}

void ScrollGesture::cutShort() {
    if (m_stage == ScrollStage::Touching) {
        EventData cancelled = m_last;
        cancelled.scrollingDeltaX = cancelled.scrollingDeltaY = cancelled.deltaX = cancelled.deltaY = 0;
        cancelled.phase = NSEventPhaseCancelled;
        cancelled.timestamp = currentTimestamp();
        m_stage = ScrollStage::Idle;
        send(cancelled);
    } else if (m_stage == ScrollStage::Momentum && m_synthesising) {
        stopMomentum();
        m_stage = ScrollStage::Idle;
        send(endOfMomentum());
    }
}

void ScrollGesture::dispatch(QWidget& receiver, QWheelEvent& event, id window,
                             std::shared_ptr<HostedInput> hosted) {
    EventData data = wheelEventData(event, receiver, window);
    switch (event.phase()) {
    case Qt::ScrollBegin:
        if (m_stage == ScrollStage::Momentum && m_synthesising) {
            stopMomentum();
            send(endOfMomentum());
        }
        m_updates.clear();
        follow(receiver);
        m_stage = ScrollStage::Touching;
        break;
    case Qt::ScrollUpdate:
        remember(event);
        m_stage = ScrollStage::Touching;
        break;
    case Qt::ScrollMomentum:
        if (m_stage == ScrollStage::Touching) {
            EventData ended = data;
            ended.scrollingDeltaX = ended.scrollingDeltaY = ended.deltaX = ended.deltaY = 0;
            ended.phase = NSEventPhaseEnded;
            ended.momentumPhase = NSEventPhaseNone;
            send(ended);
            m_momentumBegun = false;
        }
        data.momentumPhase = m_momentumBegun ? NSEventPhaseChanged : NSEventPhaseBegan;
        m_momentumBegun = true;
        m_stage = ScrollStage::Momentum;
        break;
    case Qt::ScrollEnd:
        if (m_stage == ScrollStage::Momentum) {
            data.phase = NSEventPhaseNone;
            data.momentumPhase = NSEventPhaseEnded;
            stopMomentum();
            m_stage = ScrollStage::Idle;
        } else if (m_stage == ScrollStage::Touching) {
            if (const QPointF speed = releaseSpeed(); !speed.isNull()) {
                // Posted first, so a look-ahead made while the end is handled finds it waiting.
                startMomentum(receiver, event, speed);
                m_momentumBegun = false;
                m_stage = ScrollStage::Momentum;
            } else {
                m_stage = ScrollStage::Idle;
            }
        }
        break;
    case Qt::NoScrollPhase:
        break;
    }
    m_last = data;
    m_last.hostedInput = nullptr;
    send(data, std::move(hosted));
}

ScrollGesture& scrollGesture() {
    static auto* gesture = new ScrollGesture;
    return *gesture;
}

} // namespace

void dispatchScrollInput(QWidget& receiver, QWheelEvent& event, id window,
                         std::shared_ptr<HostedInput> hosted) {
    scrollGesture().dispatch(receiver, event, window, std::move(hosted));
}

} // namespace cocoa::appkit
