#pragma once

// The framework's Timer: raises Action on the main thread after Period milliseconds, once or
// repeatedly. A timer runs while it is Enabled and its RunMode is not Off:
//
// | call                         | Off               | Single (armed)            | Multiple             |
// |------------------------------|-------------------|---------------------------|----------------------|
// | setRunMode(Single)           | arms one firing   | restarts the countdown    | fires once more      |
// | setRunMode(Multiple)         | starts repeating  | repeats from now          | restarts countdown   |
// | setRunMode(Off)              | -                 | disarms                   | stops                |
// | the period elapses           | -                 | mode Off, then Action     | Action, keeps going  |
// | setPeriod, Reset             | stores the period | restarts the countdown    | restarts countdown   |
// | setEnabled(False)            | -                 | pauses, mode kept         | pauses, mode kept    |
//
// A new timer is Off with a period of 1000 ms, so nothing fires until a mode is set. Setting a mode
// (re)starts the countdown, as setting Single arms one firing. A Single timer reads Off again by the
// time its Action runs, so the handler may re-arm it. The Action handler may drop the last reference
// to its own timer. Timers belong to the main thread: using one elsewhere raises
// UnsupportedOperationException.
//
// Deferred calls, `Timer::CallLater(ms, action)`, run an action once on the main thread after `ms`
// milliseconds. Each answers a token that `CancelCallLater(token)` cancels. A call bound to an object's
// method holds the object weakly (the call is dropped once the object is gone) and can also be
// cancelled by its identity, `CancelCallLater(object, &Class::method)`, which cancels every pending
// call of that method on that object; likewise for a plain function. Calls due at the same time run
// in the order they were made. CallLater and CancelCallLater may be used from any thread. Calls still
// pending when the application quits never run: they are dropped while it exists (finishMainThreadWork).
//
// An exception escaping an Action or a deferred call goes to reportUnhandledException.

#include "platform/rendo/core/CallIdentity.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rendo {

class Timer : public Object {
public:
    enum class RunModes { Off = 0, Single = 1, Multiple = 2 };
    using CallLaterToken = std::uint64_t;

    Event<void(), Timer> Action { this, "Action" };

    Timer();
    ~Timer() override;

    std::int64_t Period() const { return m_period; }
    // Milliseconds; InvalidArgumentException below 0.
    void setPeriod(std::int64_t milliseconds);
    RunModes RunMode() const { return m_runMode; }
    void setRunMode(RunModes mode);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Starts the countdown of a running timer again.
    void Reset();
    // The period elapses now, as it does on the event loop (a Single timer turns Off, then Action):
    // tests that run on the test clock tick a timer through this.
    void elapseForTesting() { expired(); }

    static CallLaterToken CallLater(std::int64_t milliseconds, std::function<void()> action);
    static CallLaterToken CallLater(std::int64_t milliseconds, std::function<void(const Variant&)> action,
                                    Variant argument);

    template <typename R> static CallLaterToken CallLater(std::int64_t milliseconds, R (*function)()) {
        requireFunction(function);
        return schedule(
            milliseconds, [function](const Variant&) { function(); }, {},
            detail::callIdentity(nullptr, function));
    }

    template <typename R, typename A>
    requires std::convertible_to<const Variant&, A>
    static CallLaterToken CallLater(std::int64_t milliseconds, R (*function)(A), Variant argument) {
        requireFunction(function);
        return schedule(
            milliseconds, [function](const Variant& value) { function(value); }, std::move(argument),
            detail::callIdentity(nullptr, function));
    }

    template <typename T, typename R>
    static CallLaterToken CallLater(std::int64_t milliseconds, const Ref<T>& target, R (T::*method)()) {
        requireTarget(target.get(), method);
        return schedule(
            milliseconds,
            [weak = std::weak_ptr<T>(target), method](const Variant&) {
                if (auto object = weak.lock())
                    ((*object).*method)();
            },
            {}, detail::callIdentity(target.get(), method));
    }

    template <typename T, typename R, typename A>
    requires std::convertible_to<const Variant&, A>
    static CallLaterToken CallLater(std::int64_t milliseconds, const Ref<T>& target, R (T::*method)(A),
                                    Variant argument) {
        requireTarget(target.get(), method);
        return schedule(
            milliseconds,
            [weak = std::weak_ptr<T>(target), method](const Variant& value) {
                if (auto object = weak.lock())
                    ((*object).*method)(value);
            },
            std::move(argument), detail::callIdentity(target.get(), method));
    }

    // Cancels the call if it is still pending; a token that has run or was cancelled is ignored.
    static void CancelCallLater(CallLaterToken token);
    // How many deferred calls wait to run, for whoever waits until deferred work is done.
    static std::size_t pendingCalls();

    // Cancels every pending call of `method` on `target`, or of `function`.
    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method>
    static void CancelCallLater(const Ref<T>& target, Method method) {
        cancelMatching(detail::callIdentity(target.get(), method));
    }

    template <typename Function>
    requires std::is_function_v<Function>
    static void CancelCallLater(Function* function) {
        cancelMatching(detail::callIdentity(nullptr, function));
    }

protected:
    virtual void onAction() { Action.raise(); }

private:
    bool isRunning() const { return m_enabled && m_runMode != RunModes::Off; }
    void restart();
    void stop();
    void expired();

    static CallLaterToken schedule(std::int64_t milliseconds, std::function<void(const Variant&)> action,
                                   Variant argument, std::optional<detail::CallIdentity> identity);
    static void cancelMatching(const detail::CallIdentity& identity);
    template <typename Function> static void requireFunction(Function* function) {
        if (!function)
            throw NilObjectException("Timer.CallLater was given a Nil method.");
    }
    template <typename Method> static void requireTarget(const void* target, Method method) {
        if (!target || !method)
            throw NilObjectException("Timer.CallLater was given a Nil object or method.");
    }

    // The running timer's expiry reaches the timer through this cell, which the destructor empties:
    // a timer dropped on another thread stops on the main thread a moment later.
    std::shared_ptr<std::atomic<Timer*>> m_self;
    std::int64_t m_period { 1000 };
    RunModes m_runMode { RunModes::Off };
    bool m_enabled { true };
    // The running Qt timer; 0 while stopped.
    int m_timerId { 0 };
};

} // namespace rendo
