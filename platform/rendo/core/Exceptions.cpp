#include "platform/rendo/core/Exceptions.h"

#include "platform/rendo/core/Object.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace rendo {

namespace {

constexpr int kMaxFrames = 64;
// How deep into the stack the exception's own constructors may lie (below a sanitizer's wrapper of
// backtrace, for one).
constexpr std::size_t kConstructionFrames = 8;

// backtrace_symbols writes "module(symbol+offset) [address]"; a frame without an exported symbol
// is named by its module and offset instead.
String frameName(const std::string& line) {
    const auto open = line.find('(');
    const auto plus = line.find('+', open);
    const auto close = line.find(')', open);
    if (open == std::string::npos || close == std::string::npos)
        return String(line);
    if (plus != std::string::npos && plus > open + 1 && plus < close)
        return String(detail::demangle(line.substr(open + 1, plus - open - 1).c_str()));
    const auto slash = line.rfind('/', open);
    const auto moduleStart = slash == std::string::npos ? 0 : slash + 1;
    return String(line.substr(moduleStart, open - moduleStart) + line.substr(open + 1, close - open - 1));
}

bool isExceptionConstructor(const String& frame) {
    const std::string& name = frame.bytes();
    return name.find("Exception::") != std::string::npos && name.find("Exception(") != std::string::npos;
}

} // namespace

RuntimeException::RuntimeException(String message, std::int64_t errorNumber)
    : m_message(std::move(message))
    , m_errorNumber(errorNumber)
    , m_frames(kMaxFrames) {
    m_frames.resize(static_cast<std::size_t>(backtrace(m_frames.data(), kMaxFrames)));
}

void RuntimeException::setMessage(String message) {
    m_message = std::move(message);
}

std::vector<String> RuntimeException::Stack() const {
    std::vector<String> frames;
    std::unique_ptr<char*, decltype(&std::free)> lines(
        backtrace_symbols(m_frames.data(), static_cast<int>(m_frames.size())), &std::free);
    if (!lines)
        return frames;
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        frames.push_back(frameName(lines.get()[i]));
    // The capture itself and the constructors that made the exception are not where it happened.
    const std::size_t searched = std::min(frames.size(), kConstructionFrames);
    std::size_t first = 0;
    for (std::size_t i = 0; i < searched; ++i) {
        if (isExceptionConstructor(frames[i]))
            first = i + 1;
    }
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(first));
    return frames;
}

String RuntimeException::ClassName() const {
    const std::string name = detail::typeName(typeid(*this));
    const auto separator = name.rfind("::");
    return String(separator == std::string::npos ? name : name.substr(separator + 2));
}

ObjCException::ObjCException(String name, String reason)
    : RuntimeException(reason)
    , objc::Exception(name.str(), reason.str())
    , m_name(std::move(name)) {}

namespace {

// The runtime raises the framework's ObjCException, so program code catches runtime errors among the
// framework's exceptions. Installed when the library loads, before any program code runs.
[[noreturn]] void raiseObjCException(const std::string& name, const std::string& reason) {
    throw ObjCException(name, reason);
}

[[maybe_unused]] const bool s_raiseHookInstalled = (objc::setRaiseHook(&raiseObjCException), true);

} // namespace

} // namespace rendo
