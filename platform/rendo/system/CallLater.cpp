// Timer::CallLater's pending calls. Any thread may schedule and cancel, so the table is guarded by
// s_callsLock; the Qt timers behind the calls are started and stopped on the main thread only, by
// posting there when the caller is elsewhere. A call is removed from the table before it runs, so a
// cancellation racing with its expiry either wins or finds nothing.

#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/MainThreadTimers.h"
#include "platform/rendo/system/Timer.h"

#include <limits>
#include <map>
#include <mutex>
#include <vector>

namespace rendo {

namespace {

struct PendingCall {
    std::function<void(const Variant&)> action;
    Variant argument;
    std::optional<detail::CallIdentity> identity;
    // The Qt timer once started on the main thread; 0 before.
    int timerId { 0 };
};

std::mutex s_callsLock;
std::map<Timer::CallLaterToken, PendingCall> s_calls;
Timer::CallLaterToken s_nextToken { 1 };

void runCall(Timer::CallLaterToken token) {
    PendingCall call;
    {
        std::lock_guard lock(s_callsLock);
        auto found = s_calls.find(token);
        if (found == s_calls.end())
            return;
        call = std::move(found->second);
        s_calls.erase(found);
    }
    detail::stopMainThreadTimer(call.timerId);
    call.action(call.argument);
}

void startCall(Timer::CallLaterToken token, int milliseconds) {
    std::lock_guard lock(s_callsLock);
    auto found = s_calls.find(token);
    if (found != s_calls.end())
        found->second.timerId = detail::startMainThreadTimer(milliseconds, [token] { runCall(token); });
}

// Removes the calls that `matches` and stops their timers.
template <typename Predicate> void cancelCalls(Predicate matches) {
    std::vector<int> timers;
    {
        std::lock_guard lock(s_callsLock);
        std::erase_if(s_calls, [&](const auto& entry) {
            if (!matches(entry.first, entry.second))
                return false;
            if (entry.second.timerId)
                timers.push_back(entry.second.timerId);
            return true;
        });
    }
    for (int id : timers)
        detail::stopMainThreadTimerFromAnyThread(id);
}

} // namespace

// Destroyed outside the lock: a dropped action may hold objects whose destructors schedule or cancel.
void detail::dropPendingCalls() {
    std::map<Timer::CallLaterToken, PendingCall> dropped;
    {
        std::lock_guard lock(s_callsLock);
        dropped.swap(s_calls);
    }
    for (const auto& [token, call] : dropped)
        if (call.timerId)
            detail::stopMainThreadTimer(call.timerId);
}

Timer::CallLaterToken Timer::CallLater(std::int64_t milliseconds, std::function<void()> action) {
    if (!action)
        throw NilObjectException("Timer.CallLater was given a Nil method.");
    return schedule(
        milliseconds, [action = std::move(action)](const Variant&) { action(); }, {}, std::nullopt);
}

Timer::CallLaterToken Timer::CallLater(std::int64_t milliseconds, std::function<void(const Variant&)> action,
                                       Variant argument) {
    if (!action)
        throw NilObjectException("Timer.CallLater was given a Nil method.");
    return schedule(milliseconds, std::move(action), std::move(argument), std::nullopt);
}

Timer::CallLaterToken Timer::schedule(std::int64_t milliseconds, std::function<void(const Variant&)> action,
                                      Variant argument, std::optional<detail::CallIdentity> identity) {
    if (milliseconds < 0 || milliseconds > std::numeric_limits<int>::max())
        throw InvalidArgumentException(
            "Timer.CallLater needs a delay between 0 and 2147483647 milliseconds, not " +
            std::to_string(milliseconds) + ".");
    const int delay = static_cast<int>(milliseconds);
    CallLaterToken token;
    {
        std::lock_guard lock(s_callsLock);
        token = s_nextToken++;
        s_calls.emplace(token, PendingCall { std::move(action), std::move(argument), std::move(identity) });
    }
    if (isMainThread()) {
        startCall(token, delay);
        return token;
    }
    try {
        postToMainThread([token, delay] { startCall(token, delay); });
    } catch (...) {
        std::lock_guard lock(s_callsLock);
        s_calls.erase(token);
        throw;
    }
    return token;
}

void Timer::CancelCallLater(CallLaterToken token) {
    cancelCalls([token](CallLaterToken candidate, const PendingCall&) { return candidate == token; });
}

std::size_t Timer::pendingCalls() {
    std::lock_guard lock(s_callsLock);
    return s_calls.size();
}

void Timer::cancelMatching(const detail::CallIdentity& identity) {
    cancelCalls([&identity](CallLaterToken, const PendingCall& call) { return call.identity == identity; });
}

} // namespace rendo
