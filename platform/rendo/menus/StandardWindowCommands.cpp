#include "platform/rendo/menus/StandardWindowCommands.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

namespace rendo::StandardWindowCommands {

namespace {

// The frontmost window that can be the main window (palettes in front are passed over), when the
// item is File > Close and that window shows a close button.
Ref<Window> closableFrontWindow(const String& itemName) {
    auto application = Application::instance();
    if (itemName != "FileClose" || !application)
        return nullptr;
    for (std::int64_t index = 0; index < application->WindowCount(); ++index) {
        auto window = std::dynamic_pointer_cast<Window>(application->Window(index));
        if (window && window->Visible() &&
            objc::send<BOOL>(objc::toId(window->Handle()), "canBecomeMainWindow"_sel))
            return window->HasCloseButton() ? window : nullptr;
    }
    return nullptr;
}

} // namespace

bool canPerform(const String& itemName) {
    return closableFrontWindow(itemName) != nullptr;
}

// As a press of the close button: the window may still refuse.
bool perform(const String& itemName) {
    auto front = closableFrontWindow(itemName);
    if (!front)
        return false;
    objc::send<void>(objc::toId(front->Handle()), "performClose:"_sel, nil);
    return true;
}

} // namespace rendo::StandardWindowCommands
