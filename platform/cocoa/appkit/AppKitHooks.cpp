#include "platform/cocoa/appkit/AppKitHooks.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cocoa {

namespace {

std::function<void(std::exception_ptr)> s_reporter;
std::function<void()> s_terminate;

std::string describeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace

void setExceptionReporter(std::function<void(std::exception_ptr)> reporter) {
    s_reporter = std::move(reporter);
}

void reportException(std::exception_ptr error) {
    if (s_reporter) {
        s_reporter(error);
        return;
    }
    std::fprintf(stderr, "AppKit: uncaught exception: %s\n", describeException(error).c_str());
    std::abort();
}

void setTerminateHook(std::function<void()> hook) {
    s_terminate = std::move(hook);
}

void requestTermination() {
    if (s_terminate)
        s_terminate();
    else
        QCoreApplication::quit();
}

} // namespace cocoa
