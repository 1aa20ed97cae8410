#pragma once

// The runtime's exception: what Objective-C raises as an NSException. Every raise goes through one
// hook, so the framework above can throw its own exception type (which derives from this one).

#include <exception>
#include <string>

namespace objc {

// std::exception is a virtual base so that a framework exception can derive from this one and from
// its own family, and still be caught once as a std::exception.
class Exception : public virtual std::exception {
public:
    Exception(std::string name, std::string reason)
        : m_name(std::move(name))
        , m_reason(std::move(reason)) {}

    const std::string& name() const { return m_name; }
    const std::string& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_reason.c_str(); }

private:
    std::string m_name;
    std::string m_reason;
};

inline constexpr const char* kInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* kInternalInconsistencyException = "NSInternalInconsistencyException";
inline constexpr const char* kRangeException = "NSRangeException";
inline constexpr const char* kUndefinedKeyException = "NSUnknownKeyException";

// Must throw. The default throws `objc::Exception`.
using RaiseHook = void (*)(const std::string& name, const std::string& reason);
void setRaiseHook(RaiseHook hook);

[[noreturn]] void raise(const std::string& name, const std::string& reason);

} // namespace objc
