#pragma once

// What AppKit needs of the framework above it, installed by the framework at load. AppKit sits
// below the framework, so it reaches it only through these hooks.

#include <exception>
#include <functional>
#include <utility>

namespace cocoa {

// Where exceptions go that escape a message sent from Qt's event loop (input, drawing, window
// changes): Qt must never see one unwind. The default prints it and ends the process.
void setExceptionReporter(std::function<void(std::exception_ptr)> reporter);
void reportException(std::exception_ptr error);

template <typename F> void runReporting(F&& action) noexcept {
    try {
        std::forward<F>(action)();
    } catch (...) {
        reportException(std::current_exception());
    }
}

// What -[NSApplication terminate:] asks for: the framework's application decides whether and how
// to quit. Without a hook the event loop ends.
void setTerminateHook(std::function<void()> hook);
void requestTermination();

} // namespace cocoa
