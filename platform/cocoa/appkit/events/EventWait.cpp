#include "platform/cocoa/appkit/events/EventWait.h"

#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/foundation/Retained.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

std::optional<EventData> translate(QWidget& receiver, QEvent& event, id window) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouseEventData(static_cast<QMouseEvent&>(event), receiver, window);
    case QEvent::Wheel:
        return wheelEventData(static_cast<QWheelEvent&>(event), receiver, window);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEventData(static_cast<QKeyEvent&>(event), window);
    default:
        return std::nullopt;
    }
}

class EventWait final : public QObject {
public:
    EventWait(NSUInteger mask, bool dequeue)
        : m_mask(mask)
        , m_dequeue(dequeue) {}

    id run(double seconds) {
        qApp->installEventFilter(this);
        if (seconds > 0) {
            QTimer::singleShot(int(seconds * 1000), &m_loop, &QEventLoop::quit);
            m_loop.exec();
        } else {
            QCoreApplication::processEvents();
        }
        qApp->removeEventFilter(this);
        for (auto& [receiver, event] : m_held)
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
        return m_found ? objc_autorelease(objc_retain(m_found.get())) : nil;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(receiver);
        id window = widget && !m_found ? windowOfWidget(widget->window()) : nil;
        std::optional<EventData> data = window ? translate(*widget, *event, window) : std::nullopt;
        if (!data)
            return false;
        const bool matches = data->type < 64 && (m_mask & (NSUInteger(1) << data->type));
        if (!matches || !m_dequeue)
            m_held.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        if (matches) {
            m_found = cocoa::Retained(makeEvent(*data));
            m_loop.quit();
        }
        return true;
    }

private:
    NSUInteger m_mask;
    bool m_dequeue;
    QEventLoop m_loop;
    cocoa::Retained m_found;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

} // namespace

id waitForEvent(NSUInteger mask, double seconds, bool dequeue) {
    EventWait wait(mask, dequeue);
    return wait.run(seconds);
}

} // namespace cocoa::appkit
