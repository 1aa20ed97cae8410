#include "platform/rendo/system/Timer.h"

#include "platform/rendo/system/MainThreadTimers.h"

#include <limits>

namespace rendo {

Timer::Timer()
    : m_self(std::make_shared<std::atomic<Timer*>>(this)) {}

Timer::~Timer() {
    m_self->store(nullptr);
    if (m_timerId)
        detail::stopMainThreadTimerFromAnyThread(m_timerId);
}

void Timer::setPeriod(std::int64_t milliseconds) {
    if (milliseconds < 0 || milliseconds > std::numeric_limits<int>::max())
        throw InvalidArgumentException(
            "A timer's period must be between 0 and 2147483647 milliseconds, not " +
            std::to_string(milliseconds) + ".");
    detail::requireMainThread("Timer");
    m_period = milliseconds;
    if (isRunning())
        restart();
}

void Timer::setRunMode(RunModes mode) {
    if (mode != RunModes::Off && mode != RunModes::Single && mode != RunModes::Multiple)
        throw InvalidArgumentException("A timer's mode must be Off (0), Single (1) or Multiple (2), not " +
                                       std::to_string(static_cast<int>(mode)) + ".");
    detail::requireMainThread("Timer");
    m_runMode = mode;
    if (isRunning())
        restart();
    else
        stop();
}

void Timer::setEnabled(bool enabled) {
    detail::requireMainThread("Timer");
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (isRunning())
        restart();
    else
        stop();
}

void Timer::Reset() {
    detail::requireMainThread("Timer");
    if (isRunning())
        restart();
}

void Timer::restart() {
    stop();
    m_timerId = detail::startMainThreadTimer(static_cast<int>(m_period), [self = m_self] {
        if (Timer* timer = self->load())
            timer->expired();
    });
}

void Timer::stop() {
    if (m_timerId)
        detail::stopMainThreadTimer(std::exchange(m_timerId, 0));
}

void Timer::expired() {
    if (m_runMode == RunModes::Single) {
        m_runMode = RunModes::Off;
        stop();
    }
    // Last: the handler may drop the last reference to this timer.
    onAction();
}

} // namespace rendo
