#include "app/restoration/appKitWindowRestora.h"

#include "app/shell/DemoClasses.h"

rendo::Ref<rendo::Window> appKitWindowRestora::onWindowByClassIdentifier(rendo::String classIdentifier) {
    const auto* windowClass = app::documentWindowClass(classIdentifier);
    return windowClass ? windowClass->make() : nullptr;
}
