#pragma once

// Notes what holds when a widget, or any widget inside it, first paints: for the tests that the
// first paint of a window or control already shows its final look.

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace kivo::test {

class FirstPaint final : public QObject {
public:
    // `note` runs once, as the first paint of `within` or of a widget inside it begins.
    FirstPaint(QWidget* within, std::function<void()> note)
        : m_within(within)
        , m_note(std::move(note)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (event->type() == QEvent::Paint && !m_painted && widget &&
            (widget == m_within || m_within->isAncestorOf(widget))) {
            m_painted = true;
            m_note();
        }
        return false;
    }

    bool hasPainted() const { return m_painted; }

private:
    QWidget* m_within;
    std::function<void()> m_note;
    bool m_painted = false;
};

// Arrives once every paint already asked for has been asked of the window: Qt posts a shown widget's
// deferred update and a window's update request at its low priority, the events they post in turn
// too, and a posted event of a lower priority waits for all of them.
class AfterAskedPaints final : public QObject {
public:
    AfterAskedPaints() {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_arrived = true;
        return true;
    }

    bool hasArrived() const { return m_arrived; }

private:
    bool m_arrived = false;
};

} // namespace kivo::test
