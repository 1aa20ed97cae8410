#pragma once

// Helpers of the dialog tests: a driver installed for one test, a window a dialog can attach to,
// and answering a real modal dialog once the event loop shows it.

#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kivo::test {

class ScopedDialogDriver {
public:
    explicit ScopedDialogDriver(rendo::DialogDriver driver)
        : m_previous(rendo::setDialogDriver(std::move(driver))) {}
    ~ScopedDialogDriver() { rendo::setDialogDriver(std::move(m_previous)); }

private:
    rendo::DialogDriver m_previous;
};

// A framework object standing for a window, as the window layer's will.
class TestWindow : public rendo::Object, public virtual rendo::NativeWidgetHost {
public:
    TestWindow() { m_widget.show(); }
    QWidget* nativeWidget() const override { return const_cast<QWidget*>(&m_widget); }
    QWidget& widget() { return m_widget; }

private:
    QWidget m_widget;
};

// Calls `answer` with the modal dialog of type T as soon as the event loop shows one. Keep the
// returned timer alive until the dialog has returned.
template <typename T> std::unique_ptr<QTimer> whenModalShows(std::function<void(T&)> answer) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(1);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [timer = timer.get(), answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            answer(*dialog);
        }
    });
    timer->start();
    return timer;
}

} // namespace kivo::test
