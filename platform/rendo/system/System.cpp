#include "platform/rendo/system/System.h"

#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/rendo/core/Exceptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace rendo::System {

namespace {

using Clock = std::chrono::steady_clock;
// Read when the library loads, which is before main().
const Clock::time_point s_start = Clock::now();

// Set by tests; read from any thread.
std::atomic<bool> s_testClockSet { false };
std::atomic<double> s_testClock { 0 };

void checkVariableName(const String& name) {
    const std::string bytes = name.str();
    if (bytes.empty() || bytes.find_first_of(std::string_view("=\0", 2)) != std::string::npos)
        throw InvalidArgumentException("\"" + name.str() + "\" is not a valid environment variable name.");
}

} // namespace

double Microseconds() {
    if (s_testClockSet.load(std::memory_order_acquire))
        return s_testClock.load(std::memory_order_relaxed);
    return std::chrono::duration<double, std::micro>(Clock::now() - s_start).count();
}

std::int64_t Ticks() {
    return static_cast<std::int64_t>(std::floor(Microseconds() * 60 / 1'000'000));
}

void setClockForTesting(std::optional<double> microseconds) {
    s_testClock.store(microseconds.value_or(0), std::memory_order_relaxed);
    s_testClockSet.store(microseconds.has_value(), std::memory_order_release);
}

void advanceClockForTesting(double microseconds) {
    setClockForTesting(Microseconds() + microseconds);
}

void DebugLog(const String& text) {
    cocoa::writeLogLine(text.str());
}

std::vector<String> debugLogLines() {
    const std::vector<std::string> lines = cocoa::logLines();
    return { lines.begin(), lines.end() };
}

void clearDebugLog() {
    cocoa::clearLogLines();
}

String EnvironmentVariable(const String& name) {
    checkVariableName(name);
    const char* value = std::getenv(name.str().c_str());
    return value ? String(value) : String();
}

void setEnvironmentVariable(const String& name, const String& value) {
    checkVariableName(name);
    const std::string bytes = value.str();
    if (bytes.find('\0') != std::string::npos)
        throw InvalidArgumentException("The value of environment variable \"" + name.str() +
                                       "\" holds a NUL character.");
    if (setenv(name.str().c_str(), bytes.c_str(), 1) != 0)
        throw RuntimeException("Could not set environment variable \"" + name.str() + "\".", errno);
}

int MouseX() {
    return QCursor::pos().x();
}

int MouseY() {
    return QCursor::pos().y();
}

void Beep() {
    // Without a widget application there is no desktop to sound.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

namespace {

std::optional<bool> s_mouseDownForTesting;

} // namespace

bool MouseDown() {
    if (s_mouseDownForTesting)
        return *s_mouseDownForTesting;
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void setMouseDownForTesting(std::optional<bool> held) {
    s_mouseDownForTesting = held;
}

} // namespace rendo::System
