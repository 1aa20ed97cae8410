#pragma once

// Helpers of the dialog tests: a driver installed for one test, a window a dialog can attach to,
// and answering a real modal dialog once the event loop shows it.

#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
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
// returned timer alive until the dialog has returned. The wait never hangs the test: when no such
// dialog has shown, or the one answered is still open, after `limit`, it fails the test and rejects
// the modal dialog up then, so the call that showed that dialog returns.
template <typename T>
std::unique_ptr<QTimer> whenModalShows(std::function<void(T&)> answer,
                                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto watch = [timer = timer.get(), answer, deadline, limit, asked = false,
                  answered = QPointer<T>()]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!asked && qobject_cast<T*>(modal)) {
            asked = true;
            answered = static_cast<T*>(modal);
            answer(*answered);
        } else if (asked && (!answered || !answered->isVisible())) {
            timer->stop();
        } else if (std::chrono::steady_clock::now() >= deadline) {
            timer->stop();
            ADD_FAILURE() << (asked ? "the answered " : "no ") << T::staticMetaObject.className()
                          << (asked ? " was still open" : " showed") << " after " << limit.count() << " ms";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    };
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), watch);
    timer->start();
    return timer;
}

} // namespace kivo::test
