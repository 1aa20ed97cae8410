#include "platform/rendo/system/MainThread.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/MainThreadTimers.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace rendo {

bool isMainThread() {
    auto* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void postToMainThread(std::function<void()> action) {
    auto* application = QCoreApplication::instance();
    if (!application)
        throw UnsupportedOperationException("There is no application object to run work on the main thread.");
    QMetaObject::invokeMethod(
        application, [action = std::move(action)] { runReportingExceptions(action); }, Qt::QueuedConnection);
}

void finishMainThreadWork() {
    detail::stopRunningThreads();
    detail::dropPendingCalls();
    // What posted work holds would otherwise be destroyed with the application's event queue, after
    // the widget application is gone, or never.
    if (auto* application = QCoreApplication::instance())
        QCoreApplication::removePostedEvents(application, QEvent::MetaCall);
}

namespace detail {

// Qt runs its post routines first thing in the widget application's destructor, while widgets can
// still be made and destroyed; each application object gets its own registration.
void finishMainThreadWorkAtTeardown() {
    static QPointer<QCoreApplication> s_registeredFor;
    auto* application = QCoreApplication::instance();
    if (!application || s_registeredFor == application)
        return;
    s_registeredFor = application;
    qAddPostRoutine(&finishMainThreadWork);
}

} // namespace detail

} // namespace rendo
