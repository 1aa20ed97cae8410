#include "app/restoration/appKitWindowRestora.h"

#include "app/shell/DemoClasses.h"

appKitWindowRestora::appKitWindowRestora() {
    windowByClassIdentifier = [](rendo::String classIdentifier) -> rendo::Ref<rendo::Window> {
        const auto* windowClass = app::documentWindowClass(classIdentifier);
        return windowClass ? windowClass->make() : nullptr;
    };
}
