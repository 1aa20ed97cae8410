#include "platform/rendo/system/MainThreadTimers.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <string>
#include <unordered_map>

namespace rendo::detail {

namespace {

class TimerHost final : public QObject {
public:
    using QObject::QObject;

    int start(int milliseconds, std::function<void()> expired) {
        const int id = startTimer(milliseconds, Qt::PreciseTimer);
        if (id == 0)
            throw RuntimeException("The system could not start a timer.");
        m_timers.emplace(id, std::move(expired));
        return id;
    }

    void stop(int id) {
        if (m_timers.erase(id))
            killTimer(id);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        auto found = m_timers.find(event->timerId());
        if (found == m_timers.end())
            return;
        // A copy: the callback may stop its own timer, which destroys the stored one.
        auto expired = found->second;
        runReportingExceptions(expired);
    }

private:
    std::unordered_map<int, std::function<void()>> m_timers;
};

TimerHost& host() {
    // Owned by the application object, so it goes with it; a later application gets a new one.
    static QPointer<TimerHost> s_host;
    if (!s_host) {
        s_host = new TimerHost(QCoreApplication::instance());
        finishMainThreadWorkAtTeardown();
    }
    return *s_host;
}

} // namespace

void requireMainThread(const char* what) {
    if (!isMainThread())
        throw UnsupportedOperationException(std::string(what) + " can only be used on the main thread.");
}

int startMainThreadTimer(int milliseconds, std::function<void()> expired) {
    return host().start(milliseconds, std::move(expired));
}

void stopMainThreadTimer(int id) {
    host().stop(id);
}

void stopMainThreadTimerFromAnyThread(int id) {
    if (isMainThread())
        stopMainThreadTimer(id);
    else if (QCoreApplication::instance())
        postToMainThread([id] { stopMainThreadTimer(id); });
}

} // namespace rendo::detail
