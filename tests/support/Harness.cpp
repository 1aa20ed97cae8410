#include "tests/support/Harness.h"
#include "tests/support/TestFolder.h"

#include "platform/objc/LoopPoolsQt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <system_error>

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

namespace {

bool runUntilWith(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                  QEventLoop::ProcessEventsFlags flags) {
    const HandRunLoop loop;
    QDeadlineTimer deadline(timeout.count());
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(flags, 10);
    }
    return true;
}

} // namespace

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return runUntilWith(condition, timeout, QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool runUntilWithoutTimers(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // Not waiting for more events: with the timers left out, nothing might end the wait.
    return runUntilWith(condition, timeout, QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
}

bool runUntilTimersDueWithin(const std::function<bool()>& condition, std::chrono::milliseconds due) {
    bool fired = false;
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    QObject::connect(&later, &QTimer::timeout, [&fired] { fired = true; });
    later.start(due);
    runUntil([&] { return fired || condition(); });
    return condition();
}

void processEvents() {
    const HandRunLoop loop;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::filesystem::path testFolder(const std::string& area) {
    auto path = sandboxHome() / area / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(path);
    return path;
}

void clearTestFolder(const std::string& area) {
    std::error_code ignored;
    std::filesystem::remove_all(testFolder(area), ignored);
}

} // namespace kivo::test
