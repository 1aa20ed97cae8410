#include "app/shell/DemoClasses.h"

#include "platform/rendo/core/Exceptions.h"

#include <optional>

namespace app {

namespace {

std::optional<DemoClasses>& registered() {
    static std::optional<DemoClasses> s_classes;
    return s_classes;
}

} // namespace

void setDemoClasses(DemoClasses classes) {
    registered() = std::move(classes);
}

const DemoClasses& demoClasses() {
    if (!registered())
        throw rendo::UnsupportedOperationException("The demo application has not registered its classes.");
    return *registered();
}

const DocumentWindowClass* documentWindowClass(const rendo::String& classIdentifier) {
    for (const auto& windowClass : demoClasses().documentWindows)
        if (windowClass.classIdentifier == classIdentifier)
            return &windowClass;
    return nullptr;
}

} // namespace app
