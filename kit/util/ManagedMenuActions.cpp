// The shared Action and EnableMenu handlers of the kit-managed menu items.

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/Captions.h"
#include "bridge/support/FrameworkConstants.h"
#include "bridge/support/SystemInfo.h"
#include "kit/util/Bits.h"
#include "kit/util/ManagedMenus.h"
#include "kit/util/WindowCommands.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/FileDialogs.h"

namespace KIVO {

namespace {

using rendo::MenuItem;
using rendo::Ref;

// NSApplicationActivateAllWindows.
constexpr NSUInteger kActivateAllWindows = 1;

Ref<rendo::Window> frontDocumentWindow() {
    return firstDocumentWindow(rendo::App());
}

bool forbidsFullScreen(const Ref<rendo::Window>& window) {
    return hasBitSet(objc::send<NSUInteger>(objc::toId(window->Handle()), "collectionBehavior"_sel),
                     NSWindowCollectionBehaviorFullScreenNone);
}

void minimizeFrontWindow(const Ref<MenuItem>&) {
    if (auto window = frontDocumentWindow(); window && window->HasMinimizeButton())
        window->minimize();
}

void centerFrontWindow(const Ref<MenuItem>&) {
    if (auto window = frontDocumentWindow())
        objc::send<void>(objc::toId(window->Handle()), "center"_sel);
}

void zoomFrontWindow(const Ref<MenuItem>&) {
    if (auto window = frontDocumentWindow(); window && window->HasMaximizeButton())
        window->maximize();
}

void bringAllToFront(const Ref<MenuItem>&) {
    id application = objc::send<id>(AppKit::NSRunningApplicationClass(), "currentApplication"_sel);
    objc::send<BOOL>(application, "activateWithOptions:"_sel, kActivateAllWindows);
}

void toggleFrontWindowFullScreen(const Ref<MenuItem>&) {
    if (auto window = frontDocumentWindow())
        toggleFullScreen(window);
}

// Back to front, so that closing a window leaves the indexes still to come as they were; a window
// that refuses to close stays, and the others are still asked.
void closeAllWindows(const Ref<MenuItem>&) {
    auto application = rendo::App();
    for (std::int64_t index = application->WindowCount() - 1; index >= 0; --index) {
        // A window may take others with it as it closes.
        if (index >= application->WindowCount())
            continue;
        if (auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(index)))
            window->close();
    }
}

// The version as the About panel shows it: the version text as written when it is not blank, else
// the version numbers.
rendo::String aboutVersion(const rendo::Application& application) {
    if (!rendo::Trim(application.Version()).IsEmpty())
        return application.Version();
    rendo::String version =
        rendo::Str(application.MajorVersion()) + "." + rendo::Str(application.MinorVersion());
    if (application.BugVersion() != 0)
        version += "." + rendo::Str(application.BugVersion());
    return version;
}

void showAboutPanel(const Ref<MenuItem>&) {
    auto application = rendo::App();
    id options =
        objc::send<id>(Foundation::NSMutableDictionaryClass, "dictionaryWithCapacity:"_sel, NSUInteger(1));
    objc::send<void>(options, "setValue:forKey:"_sel, Foundation::NSString(infoCopyright(application)),
                     Foundation::NSString("Copyright"));
    rendo::String version = infoArchitecture(application, true) + " Version " + aboutVersion(*application);
    objc::send<void>(options, "setValue:forKey:"_sel, Foundation::NSString(version),
                     Foundation::NSString("ApplicationVersion"));
    objc::send<void>(AppKit::NSApplicationSharedApplication, "orderFrontStandardAboutPanelWithOptions:"_sel,
                     options);
}

Ref<MenuItem> registeredItem(const rendo::String& name) {
    for (const Ref<MenuItem>& item : managedMenuItems())
        if (item->Name() == name)
            return item;
    return nullptr;
}

// The submenu ends in a separator and Clear Menu, which stay.
void clearRecentItems(const Ref<MenuItem>&) {
    objc::send<void>(AppKit::NSDocumentControllerSharedDocumentController(), "clearRecentDocuments:"_sel,
                     nil);
    auto submenu = registeredItem("OpenRecentMenu");
    if (!submenu)
        return;
    for (std::int64_t index = submenu->Count() - 3; index >= 0; --index) {
        auto child = submenu->Item(index);
        if (child->Name() != "recentItem")
            continue;
        detachManagedHandlers(child);
        child->Close();
    }
}

// Where a recent document has gone, the user is asked to find it, starting in its old folder.
Ref<rendo::FolderItem> askForMovedFile(const rendo::String& path) {
    rendo::String name = rendo::NthField(path, "/", rendo::CountFields(path, "/"));
    rendo::String folder = rendo::Left(path, rendo::Len(path) - rendo::Len(name) - 1);
    auto dialog = rendo::New<rendo::OpenFileDialog>();
    dialog->setPromptText("Unable to find the file \"" + name + "\".");
    // A document at the root has the root as its folder, not an empty path.
    dialog->setInitialDirectory(
        rendo::New<rendo::FolderItem>(folder.IsEmpty() ? rendo::String("/") : folder));
    return dialog->ShowModal();
}

void openRecentDocument(const Ref<MenuItem>& item) {
    rendo::String path = item->Tag().StringValue();
    auto file = rendo::New<rendo::FolderItem>(path, rendo::PathModes::Native, false);
    if (!file->Exists())
        file = askForMovedFile(path);
    if (file && file->Exists())
        rendo::App()->openDocument(file);
}

void showApplicationHelp(const Ref<MenuItem>& item) {
    objc::send<void>(AppKit::NSApplicationSharedApplication, "showHelp:"_sel, objc::toId(item->Handle(0)));
}

struct Command {
    const char* name;
    void (*perform)(const Ref<MenuItem>& item);
};

// In the order the names are compared.
const Command kCommands[] = {
    { "WindowMinimize", &minimizeFrontWindow },
    { "windowCenter", &centerFrontWindow },
    { "WindowZoom", &zoomFrontWindow },
    { "WindowBringAllToFront", &bringAllToFront },
    { "viewFullScreen", &toggleFrontWindowFullScreen },
    { "fileCloseAll", &closeAllWindows },
    { "appAboutApp", &showAboutPanel },
    { "clearRecentItems", &clearRecentItems },
    { "recentItem", &openRecentDocument },
    { "helpApplicationHelp", &showApplicationHelp },
};

// Whether the item is enabled while `window` is the front document window.
bool enabledWith(const Ref<MenuItem>& item, const rendo::Window& window) {
    const rendo::String& name = item->Name();
    if (name == "WindowMinimize")
        return window.HasMinimizeButton();
    if (name == "WindowZoom")
        return window.HasMaximizeButton();
    return name == "WindowBringAllToFront" || name == "fileCloseAll" || name == "windowCenter";
}

bool isOpenRecentItem(const Ref<MenuItem>& item) {
    const rendo::String& name = item->Name();
    return name == "OpenRecentMenu" || name == "clearRecentItems" || name == "recentItem";
}

Ref<MenuItem> sender(const Ref<rendo::Object>& object) {
    return rendo::Cast<MenuItem>(object);
}

} // namespace

bool managedMenuitemAction(const Ref<MenuItem>& item) {
    for (const Command& command : kCommands)
        if (item->Name() == command.name) {
            command.perform(item);
            break;
        }
    return false;
}

void managedMenuItemEnable(const Ref<MenuItem>& item) {
    if (auto window = frontDocumentWindow()) {
        if (item->Name() == "viewFullScreen") {
            if (!forbidsFullScreen(window))
                item->Enable();
            item->setText(isFullScreen(window) ? kMenuCaptionViewFullScreenExit()
                                               : kMenuCaptionViewFullScreenEnter());
        } else if (enabledWith(item, *window)) {
            item->Enable();
        }
    }
    if (isOpenRecentItem(item))
        item->Enable();
}

void attachManagedAction(const Ref<MenuItem>& item) {
    rendo::AddHandler(item->Action,
                      [](const Ref<rendo::Object>& object) { return managedMenuitemAction(sender(object)); });
}

void attachManagedEnable(const Ref<MenuItem>& item) {
    rendo::AddHandler(item->EnableMenu,
                      [](const Ref<rendo::Object>& object) { managedMenuItemEnable(sender(object)); });
}

void detachManagedHandlers(const Ref<MenuItem>& item) {
    rendo::RemoveHandler(item->Action);
    rendo::RemoveHandler(item->EnableMenu);
}

} // namespace KIVO
