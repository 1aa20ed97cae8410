#pragma once

// The framework's exception family. Each carries a message, an error number and the stack of the
// place that made it; uncaught, they reach the application's UnhandledException event.

#include "platform/objc/Exception.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace rendo {

class RuntimeException : public virtual std::exception {
public:
    explicit RuntimeException(String message = "A runtime exception occurred.", std::int64_t errorNumber = 0);

    const String& Message() const { return m_message; }
    void setMessage(String message);
    // The framework's newer name for the message.
    const String& Reason() const { return m_message; }
    std::int64_t ErrorNumber() const { return m_errorNumber; }
    void setErrorNumber(std::int64_t number) { m_errorNumber = number; }
    // The calls that led to the exception, innermost first, demangled where the symbols allow.
    std::vector<String> Stack() const;
    // The exception's class without its namespace ("NilObjectException").
    String ClassName() const;

    const char* what() const noexcept override { return m_message.bytes().c_str(); }

private:
    String m_message;
    std::int64_t m_errorNumber;
    // Return addresses only: turning them into names is costly, so Stack() does it on demand.
    std::vector<void*> m_frames;
};

class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(String message = "An object is Nil.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(String message = "An index is out of bounds.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

class KeyNotFoundException : public RuntimeException {
public:
    explicit KeyNotFoundException(String message = "The key was not found.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// ErrorNumber is the system's error code (errno) of the failed operation.
class IOException : public RuntimeException {
public:
    explicit IOException(String message = "An input or output operation failed.",
                         std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

class JSONException : public RuntimeException {
public:
    explicit JSONException(String message = "Invalid JSON.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

class UnsupportedOperationException : public RuntimeException {
public:
    explicit UnsupportedOperationException(String message = "The operation is not supported.",
                                           std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

class InvalidArgumentException : public RuntimeException {
public:
    explicit InvalidArgumentException(String message = "An argument is invalid.",
                                      std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// A control's Parent cannot be the control given: it holds no controls, lies inside the control,
// or belongs to another window.
class InvalidParentException : public RuntimeException {
public:
    explicit InvalidParentException(String message = "Invalid parent.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// The cast failure: an object is not of the class it was cast to.
class IllegalCastException : public RuntimeException {
public:
    explicit IllegalCastException(String message = "Illegal cast.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// A value cannot be converted to the type asked for (a Variant holding an object read as a number).
class TypeMismatchException : public RuntimeException {
public:
    explicit TypeMismatchException(String message = "Type mismatch.", std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// A function looked up by name in a library at run time is missing; the message names both.
class FunctionNotFoundException : public RuntimeException {
public:
    explicit FunctionNotFoundException(String message = "A function was not found.",
                                       std::int64_t errorNumber = 0)
        : RuntimeException(std::move(message), errorNumber) {}
};

// An exception of the Objective-C runtime, seen as a framework exception.
// The runtime's exception as the framework raises it: catchable as either family.
class ObjCException : public RuntimeException, public objc::Exception {
public:
    ObjCException(String name, String reason);

    const char* what() const noexcept override { return RuntimeException::what(); }

    // The runtime's name of the exception ("NSInvalidArgumentException").
    const String& Name() const { return m_name; }

private:
    String m_name;
};

} // namespace rendo
