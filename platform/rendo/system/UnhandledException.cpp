#include "platform/rendo/system/UnhandledException.h"

#include "platform/rendo/core/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace rendo {

namespace {

std::mutex s_handlerLock;
UnhandledExceptionHandler s_handler;

[[noreturn]] void endProcess(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(nullptr);
    // Not exit(): static destructors would run while the event loop and other threads still use them.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    std::lock_guard lock(s_handlerLock);
    return std::exchange(s_handler, std::move(handler));
}

std::string describeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& exception) {
        return exception.ClassName().str() + ": " + exception.Message().str();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

void reportUnhandledException(std::exception_ptr error) {
    UnhandledExceptionHandler handler;
    {
        std::lock_guard lock(s_handlerLock);
        handler = s_handler;
    }
    if (!handler)
        endProcess("Unhandled exception: " + describeException(error));
    try {
        handler(error);
    } catch (...) {
        endProcess(
            "Unhandled exception: " + describeException(error) +
            "\nThe unhandled-exception handler failed: " + describeException(std::current_exception()));
    }
}

} // namespace rendo
