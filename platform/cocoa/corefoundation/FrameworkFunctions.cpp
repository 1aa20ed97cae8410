#include "platform/cocoa/corefoundation/FrameworkFunctions.h"

#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"

namespace cocoa::cf {

namespace {

template <typename R, typename... Args>
ExportedFunction exported(const char* framework, const char* name, R (*function)(Args...)) {
    return { framework, name, reinterpret_cast<void (*)()>(function), &typeid(function) };
}

const ExportedFunction kFunctions[] = {
    exported("SystemConfiguration", "SCDynamicStoreCopyComputerName", &SCDynamicStoreCopyComputerName),
};

} // namespace

const ExportedFunction* exportedFunction(std::string_view framework, std::string_view name) {
    for (const ExportedFunction& function : kFunctions)
        if (framework == function.framework && name == function.name)
            return &function;
    return nullptr;
}

} // namespace cocoa::cf
