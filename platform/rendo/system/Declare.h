#pragma once

// Soft declarations: a C function of a system library, found by library and name when it is called,
// so that a program runs where a library lacks a newer function and fails only when it calls it.
//
//     auto copyName = rendo::SoftDeclare<CFStringRef(SCDynamicStoreRef, CFStringEncoding*)>(
//         "SystemConfiguration", "SCDynamicStoreCopyComputerName");
//
// The libraries are the system frameworks the platform stands in for (by bare name). A function the
// library does not export, or one of another signature than declared, raises
// FunctionNotFoundException naming the function and the library.

#include "platform/rendo/core/String.h"

#include <typeinfo>

namespace rendo {

namespace detail {

void (*lookUpFunction(const String& library, const String& name, const std::type_info& type))();

} // namespace detail

template <typename Function> Function* SoftDeclare(const String& library, const String& name) {
    return reinterpret_cast<Function*>(detail::lookUpFunction(library, name, typeid(Function*)));
}

} // namespace rendo
