#include "kit/native/FadeCountdown.h"

#include <utility>

void FadeCountdown::restart(std::function<void()> due) {
    if (!m_timer) {
        m_timer = rendo::New<rendo::Timer>();
        rendo::AddHandler(m_timer->Action, std::move(due));
    }
    m_timer->setRunMode(rendo::Timer::RunModes::Off);
    m_timer->setPeriod(kDelayMs);
    m_timer->setRunMode(rendo::Timer::RunModes::Multiple);
}

// The timer may be the one whose Action runs now: it outlives the handler's removal.
void FadeCountdown::cancel() {
    if (!m_timer)
        return;
    const rendo::Ref<rendo::Timer> timer = std::exchange(m_timer, nullptr);
    rendo::RemoveHandler(timer->Action);
    timer->setRunMode(rendo::Timer::RunModes::Off);
}
