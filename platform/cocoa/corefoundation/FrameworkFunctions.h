#pragma once

// The C functions the system frameworks export by name, for code that finds a function at run time
// (the framework's soft declarations, CFBundleGetFunctionPointerForName). Each entry keeps the
// function's C++ type, so a caller that expects another signature is refused instead of calling
// through a wrong one.

#include <string_view>
#include <typeinfo>

namespace cocoa::cf {

struct ExportedFunction {
    const char* framework;
    const char* name;
    void (*address)();
    // typeid of the function's pointer type.
    const std::type_info* type;
};

// nullptr when the framework (its bare name, "SystemConfiguration") exports no function of that name.
const ExportedFunction* exportedFunction(std::string_view framework, std::string_view name);

} // namespace cocoa::cf
