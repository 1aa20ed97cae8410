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

} // namespace kivo::test
