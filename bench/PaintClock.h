#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <optional>
#include <utility>

namespace bench {

// The time a person waits for a change in a window, on one clock for every window: from the first
// key or mouse event the window receives (the key reaching Qt) or, for a change made in code, the
// step's start, to the end of the window's last paint. What the benchmark itself does around the
// change (making the key event, the loop's turns that find nothing more to do) falls on neither side.
// Only a person's own input sets the change off: the Enter and hover events Qt sends to a widget that
// appears under the pointer are the step's doing, not its start. A paint's end is taken by delivering
// the paint event itself and answering it done; the null window takes the paints of every window.
class PaintClock final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    PaintClock() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintClock() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;

    void start(const QWidget* window) {
        m_window = window;
        m_started = Clock::now();
        m_input.reset();
        m_painted.reset();
    }
    bool painted() const { return m_painted.has_value(); }
    // Where the wait began: the step's start, or the input that set the change off.
    Clock::time_point origin() const { return m_input.value_or(m_started); }
    // Seconds from the change to its last paint; to now when nothing painted.
    double stop() const {
        return std::chrono::duration<double>(m_painted.value_or(Clock::now()) - origin()).count();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event == m_delivering || !belongs(object))
            return false;
        // Input after the change has painted (the pointer a step moved, arriving as the loop runs on)
        // did not set the change off.
        if (isPersonsInput(event->type()) && !m_input && !m_painted)
            m_input = Clock::now();
        if (event->type() != QEvent::Paint)
            return false;
        QEvent* const outer = std::exchange(m_delivering, event);
        QCoreApplication::sendEvent(object, event);
        m_delivering = outer;
        m_painted = Clock::now();
        return true;
    }

private:
    static bool isPersonsInput(QEvent::Type type) {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }

    bool belongs(QObject* object) const {
        if (object->isWidgetType())
            return !m_window || static_cast<QWidget*>(object)->window() == m_window;
        auto* window = qobject_cast<QWindow*>(object);
        return window && (!m_window || window == m_window->windowHandle());
    }

    const QWidget* m_window { nullptr };
    QEvent* m_delivering { nullptr };
    Clock::time_point m_started;
    std::optional<Clock::time_point> m_input;
    std::optional<Clock::time_point> m_painted;
};

} // namespace bench
