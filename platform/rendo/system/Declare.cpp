#include "platform/rendo/system/Declare.h"

#include "platform/cocoa/corefoundation/FrameworkFunctions.h"
#include "platform/rendo/core/Exceptions.h"

namespace rendo::detail {

void (*lookUpFunction(const String& library, const String& name, const std::type_info& type))() {
    const cocoa::cf::ExportedFunction* function = cocoa::cf::exportedFunction(library.str(), name.str());
    if (!function)
        throw FunctionNotFoundException("Could not find the function " + name + " in " + library + ".");
    if (*function->type != type)
        throw FunctionNotFoundException("The function " + name + " in " + library +
                                        " has another signature than declared.");
    return function->address;
}

} // namespace rendo::detail
