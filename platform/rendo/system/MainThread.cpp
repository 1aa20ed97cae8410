#include "platform/rendo/system/MainThread.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>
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

} // namespace rendo
