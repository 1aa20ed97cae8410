#pragma once

// Where exceptions go that no framework code caught: those escaping a Timer's Action, a deferred call,
// a Thread's Run or UserInterfaceUpdate, or a Shell's events. Qt must never see an exception unwind
// through its event loop, so every place that calls owner code from the loop routes escapes here.
//
// The application object installs its handler at start-up (it raises its UnhandledException event);
// until then the default prints the exception to standard error and ends the process with a failure
// status, so an error is never swallowed. Handlers run on the main thread: a worker thread forwards
// its exception there.

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace rendo {

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs `handler` and answers the one it replaces; an empty handler restores the default.
UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Hands an exception nobody caught to the installed handler. Should the handler itself throw, the
// default ends the process with both exceptions printed.
void reportUnhandledException(std::exception_ptr error);

// "<class>: <message>" for the framework's exceptions, the text of any other std::exception.
std::string describeException(std::exception_ptr error);

// Runs `action`; whatever it lets out goes to reportUnhandledException.
template <typename F> void runReportingExceptions(F&& action) noexcept {
    try {
        std::forward<F>(action)();
    } catch (...) {
        reportUnhandledException(std::current_exception());
    }
}

} // namespace rendo
