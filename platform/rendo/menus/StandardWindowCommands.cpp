#include "platform/rendo/menus/StandardWindowCommands.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

namespace rendo::StandardWindowCommands {

namespace {

// The window File > Close acts on, as AppKit sends performClose: along the key window's responder
// chain: the key window, a palette too; while none of the application's windows is key, the frontmost
// one that can be the main window (palettes in front passed over). Nil unless the item is File > Close
// and that window shows a close button.
Ref<Window> closableFrontWindow(const String& itemName) {
    auto application = Application::instance();
    if (itemName != "FileClose" || !application)
        return nullptr;
    Ref<Window> target;
    for (std::int64_t index = 0; index < application->WindowCount(); ++index) {
        auto window = std::dynamic_pointer_cast<Window>(application->Window(index));
        if (!window || !window->Visible())
            continue;
        id native = objc::toId(window->Handle());
        if (objc::send<BOOL>(native, "isKeyWindow"_sel)) {
            target = window;
            break;
        }
        if (!target && objc::send<BOOL>(native, "canBecomeMainWindow"_sel))
            target = window;
    }
    return target && target->HasCloseButton() ? target : nullptr;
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
