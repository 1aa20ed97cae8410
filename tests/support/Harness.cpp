#include "tests/support/Harness.h"

#include "platform/objc/LoopPoolsQt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace kivo::test {

namespace {

// Events processed by hand run as a loop of their own, as the program's run loop runs them: what
// their turns autorelease is released at each wait and when the loop ends, what the test made
// before stays.
class HandRunLoop {
public:
    HandRunLoop()
        : m_level(objc::currentLoopLevel()) {
        objc::loopBegins(m_level);
    }
    HandRunLoop(const HandRunLoop&) = delete;
    HandRunLoop& operator=(const HandRunLoop&) = delete;
    ~HandRunLoop() { objc::loopEnds(m_level); }

private:
    int m_level;
};

} // namespace

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const HandRunLoop loop;
    QDeadlineTimer deadline(timeout.count());
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool runUntilWithoutTimers(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const HandRunLoop loop;
    QDeadlineTimer deadline(timeout.count());
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Not waiting for more events: with the timers left out, nothing might end the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    }
    return true;
}

void processEvents() {
    const HandRunLoop loop;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace kivo::test
