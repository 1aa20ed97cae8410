#pragma once

// The countdown before overlay scroll bars fade: a repeating 2000 ms framework Timer that exists from
// restart() until cancel(). Every restart() counts from the start again; `due` runs each time the
// count ends, and either cancels the countdown (the fade ran) or leaves it to try a round later. The
// owner keeps it as a member, so `due` must hold the owner weakly. Main thread.

#include "platform/rendo/system/Timer.h"

#include <cstdint>
#include <functional>

class FadeCountdown {
public:
    static constexpr std::int64_t kDelayMs = 2000;

    FadeCountdown() = default;
    ~FadeCountdown() { cancel(); }
    FadeCountdown(const FadeCountdown&) = delete;
    FadeCountdown& operator=(const FadeCountdown&) = delete;

    // `due` is kept from the first restart until cancel.
    void restart(std::function<void()> due);
    void cancel();
    // Nil when no countdown runs.
    const rendo::Ref<rendo::Timer>& timer() const { return m_timer; }

private:
    rendo::Ref<rendo::Timer> m_timer;
};
