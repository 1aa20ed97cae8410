#include "app/shell/App.h"

#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuBarRework.h"
#include "app/restoration/VqRestorableWindow.h"
#include "app/restoration/VqWindowRestoration.h"
#include "app/restoration/appKitWindowRestora.h"
#include "app/shell/DemoClasses.h"
#include "app/shell/FileTypeGroup1.h"
#include "app/shell/SystemNotifications.h"
#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/NSWindowDelegates.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "bridge/hooks/RendoListBoxHacker.h"
#include "bridge/hooks/RendoToolbarDelegate.h"
#include "bridge/quicklook/VqQLPreviewController.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/FrameworkConstants.h"
#include "bridge/support/SystemInfo.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ErrorReport.h"
#include "kit/util/FeedbackEmail.h"
#include "kit/util/FileTypes.h"
#include "kit/util/KitStartup.h"
#include "kit/util/PreferenceReset.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/WindowCommands.h"
#include "platform/rendo/dialogs/FileDialogs.h"
#include "platform/rendo/system/ShowURL.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// The publisher's names in the error report: who the dialog names and where the report is mailed.
constexpr const char* kVendorName = "Brenwick Co., Ltd.";
constexpr const char* kSupportEmailAddress = "kivo-support@brenwick.example";

// Each document opens a window before the next: thousands given at once would keep the first from
// showing for minutes.
constexpr std::int64_t kMostDocumentsAtOnce = 20;

void initialiseKit() {
    KIVO::initWithArguments({ rendo::New<rendo::Pair>("NSApplicationCrashOnExceptions", true) });
}

// The preferences window shows the stored choice; it holds from the launch, not only from the next
// change of the box.
void applyAutoQuitChoice() {
    rendo::App()->setAllowAutoQuit(objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                                                    Foundation::NSString(App::kAutoQuitKey)));
}

void installToolbarHook() {
    bridge::RendoToolbarDelegate::hack();
}

void setAnimationCurve() {
    VqControlAnimator::setDefaultTimingFunction("VqAnimationTimingEaseOutBack");
}

void restoreWindows() {
    auto restoration = rendo::New<appKitWindowRestora>();
    restoration->constructor();
}

id nativeWindow(const rendo::Ref<rendo::WindowBase>& window) {
    auto framework = std::dynamic_pointer_cast<rendo::Window>(window);
    return framework ? reinterpret_cast<id>(static_cast<std::intptr_t>(framework->Handle())) : nil;
}

id nativeItem(const rendo::Ref<rendo::MenuItem>& item) {
    if (!item)
        throw rendo::NilObjectException();
    return reinterpret_cast<id>(static_cast<std::intptr_t>(item->Handle()));
}

bool isDocumentWindow(const rendo::Ref<rendo::WindowBase>& window) {
    auto framework = std::dynamic_pointer_cast<rendo::Window>(window);
    return framework && framework->Type() == rendo::FrameTypes::Document;
}

bool isDemoWindow(const rendo::Ref<rendo::WindowBase>& window) {
    auto restorable = std::dynamic_pointer_cast<VqRestorableWindow>(window);
    return restorable && restorable->classIdentifier() == "demoWindow";
}

} // namespace

App::App() {
    for (rendo::EventBase* event : std::initializer_list<rendo::EventBase*> {
             &Open, &EnableMenuItems, &NewDocument, &OpenDocument, &CancelClose, &Deactivate,
             &HandleAppleEvent, &AppearanceChanged, &UnhandledException })
        event->keep();
}

void App::step(const char* name, void (*action)()) {
    action();
    m_startupTrace.emplace_back(name);
}

void App::onOpen() {
    step("KIVO.checkForHardReset", &KIVO::checkForHardReset);
    step("KIVO.initWithArguments", &initialiseKit);
    step("App.AllowAutoQuit", &applyAutoQuitChoice);
    step("VqQLPreviewController.hack", &VqQLPreviewController::hack);
    step("RendoListBoxHacker.hack", &RendoListBoxHacker::hack);
    step("RendoCanvasDelegates.init", &RendoCanvasDelegates::init);
    step("NSWindowDelegates.init", &NSWindowDelegates::init);
    if (KIVO::operatingSystemisAtLeastBigSur)
        step("RendoToolbarDelegate.hack", &installToolbarHook);
    step("VqControlAnimator.defaultTimingFunction", &setAnimationCurve);
    step("vqNotificationCenter.registerForOSNotifications",
         &vqNotificationCenter::registerSystemNotifications);
    step("MainMenuBar.rework", &reworkMainMenuBar);
    step("MainMenuBar.removeTabItems", &removeTabItemsWithoutTabbing);
    step("appKitWindowRestora", &restoreWindows);
}

void App::onEnableMenuItems() {
    if (KIVO::supportsTabbing(rendo::App()) && WindowCount() >= 2)
        ::ViewMergeAllWindows()->Enable();
}

void App::onNewDocument() {
    if (VqWindowRestoration::takeRestored())
        return;
    KIVO::showWhenReady(app::demoClasses().documentWindows.front().make());
}

// The first registered class whose type the file has opens it; the text class comes first, so a file
// of both types opens as text.
rendo::Ref<rendo::Window> App::openInNewWindow(const rendo::Ref<rendo::FolderItem>& item,
                                               rendo::String& error) {
    const rendo::String uti = KIVO::UTI(item);
    for (const auto& windowClass : app::demoClasses().documentWindows) {
        if (!KIVO::UTTypeConformsTo(uti, { windowClass.contentType }))
            continue;
        auto window = windowClass.make();
        if (windowClass.openFile(window, item, error))
            return window;
        window->close();
        return nullptr;
    }
    return nullptr;
}

void App::onOpenDocument(rendo::Ref<rendo::FolderItem> item) {
    auto self = rendo::App();
    if (auto shown = KIVO::findWindowForFile(self, item)) {
        shown->Show();
        return;
    }
    std::optional<std::pair<double, double>> cascadeOrigin;
    if (auto front = KIVO::firstDocumentWindow(self))
        cascadeOrigin = { front->Left(), front->Top() };
    rendo::String error;
    auto window = openInNewWindow(item, error);
    if (!window) {
        KIVO::msgBoxError("Unable to open the " + KIVO::UTIDescription(item) + " \"" + item->DisplayName() +
                              "\".",
                          error, "App.OpenDocument", nullptr);
        return;
    }
    if (!VqWindowRestoration::restoreWindowData(window, item) && cascadeOrigin) {
        window->setLeft(static_cast<int>(cascadeOrigin->first + 10));
        window->setTop(static_cast<int>(cascadeOrigin->second + 10));
    }
    KIVO::showWhenReady(window);
}

// An exception the report itself raises goes on to the framework, which then handles the first.
bool App::onUnhandledException(rendo::RuntimeException& error) {
    KIVO::reportRendoException(error, kVendorName, kSupportEmailAddress);
    return true;
}

bool App::onCancelClose() {
    VqWindowRestoration::storeOpenWindows(false);
    return false;
}

void App::onDeactivate() {
    VqWindowRestoration::AutoSave();
}

bool App::onHandleAppleEvent(rendo::Ref<rendo::AppleEvent> event, rendo::String, rendo::String eventID) {
    if (eventID == "odoc") {
        auto list = event->DescListParam("----");
        if (!list)
            return false;
        // Documents given at launch stand in for its new window, so the restored status that would
        // have stopped that window is used up here.
        VqWindowRestoration::takeRestored();
        const std::int64_t count = list->Count();
        const std::int64_t opened = std::min(count, kMostDocumentsAtOnce);
        for (std::int64_t i = 1; i <= opened; ++i)
            openDocument(list->FolderItemItem(i));
        if (opened < count)
            KIVO::msgBoxError("Too many documents to open at once",
                              "The first " + std::to_string(opened) + " of the " + std::to_string(count) +
                                  " documents were opened; open the others a few at a time.",
                              "App.HandleAppleEvent", nullptr);
        return true;
    }
    if (eventID == "rapp") {
        for (std::int64_t i = 0; i < WindowCount(); ++i) {
            auto window = std::dynamic_pointer_cast<rendo::Window>(Window(i));
            if (window && isDocumentWindow(window) && window->Visible())
                return true;
        }
        newDocument();
        return true;
    }
    return false;
}

void App::onAppearanceChanged() {
    macOSThemeColors::needsUpdating = true;
    const std::int64_t count = WindowCount();
    for (std::int64_t i = 0; i < count; ++i)
        KIVO::NSViewInvalidate(objc::send<id>(nativeWindow(Window(i)), "contentView"_sel));
    vqNotificationCenter::send("app.appearanceChanged", nullptr, nullptr);
}

bool App::FileNew() {
    newDocument();
    return true;
}

bool App::FileOpen() {
    auto dialog = rendo::New<rendo::OpenFileDialog>();
    dialog->setFilter(FileTypeGroup1::All());
    if (auto file = dialog->ShowModal())
        openDocument(file);
    return true;
}

bool App::HelpVisitpublishersWebsite() {
    rendo::ShowURL(KIVO::infoPublisherURL(rendo::App()));
    return true;
}

bool App::HelpContactpublisher() {
    auto self = rendo::App();
    KIVO::createEmailToVendor(KIVO::infoLocalizedAppName(self) + " Feedback",
                              "Please enter your message below:" + rendo::EndOfLine(),
                              KIVO::infoPublisherSupportEmail(self), true, true);
    return true;
}

// Windows of other classes (the movie player, preferences, tool windows) are left alone; the front
// window itself is never visited.
bool App::ViewMergeAllWindows() {
    auto target = KIVO::firstDocumentWindow(rendo::App());
    for (std::int64_t i = WindowCount() - 1; i >= 1; --i) {
        auto window = Window(i);
        if (!isDemoWindow(window))
            continue;
        if (!target)
            throw rendo::NilObjectException();
        objc::send<void>(nativeWindow(target), "addTabbedWindow:ordered:"_sel, nativeWindow(window),
                         NSInteger(-1));
    }
    return true;
}

bool App::EditPreferences() {
    app::demoClasses().preferencesWindow()->Show();
    return true;
}

bool App::EditShowFonts() {
    id manager =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSFontManager")), "sharedFontManager"_sel);
    objc::send<void>(manager, "orderFrontFontPanel:"_sel, nativeItem(::EditShowFonts()));
    return true;
}

// The responder's text finder reads the action from the sender's tag. Whether any responder took it
// does not matter.
bool App::sendTextFinderAction(const rendo::Ref<rendo::MenuItem>& item, NSInteger action) {
    id native = nativeItem(item);
    objc::send<void>(native, "setTag:"_sel, action);
    objc::send<BOOL>(AppKit::NSApplicationSharedApplication, "sendAction:to:from:"_sel,
                     NSSelectorFromString("performTextFinderAction:"), nil, native);
    return true;
}

bool App::EditFindNext() {
    return sendTextFinderAction(::EditFindNext(), NSInteger(2));
}

bool App::EditFind() {
    return sendTextFinderAction(::EditFind(), NSInteger(1));
}

rendo::Ref<class App> App() {
    return rendo::Cast<class App>(rendo::App());
}

void ApplicationAddMenuHandlers(rendo::Application&) {
    struct Row {
        const char* name;
        bool (App::*handler)();
    };
    static constexpr Row rows[] = {
        { "FileNew", &App::FileNew },
        { "FileOpen", &App::FileOpen },
        { "HelpVisitpublishersWebsite", &App::HelpVisitpublishersWebsite },
        { "HelpContactpublisher", &App::HelpContactpublisher },
        { "ViewMergeAllWindows", &App::ViewMergeAllWindows },
        { "EditPreferences", &App::EditPreferences },
        { "EditShowFonts", &App::EditShowFonts },
        { "EditFindNext", &App::EditFindNext },
        { "EditFind", &App::EditFind },
    };
    for (const auto& row : rows) {
        auto application = App();
        std::weak_ptr<class App> weak = application;
        application->AddMenuHandler(row.name, [weak, handler = row.handler] {
            auto self = weak.lock();
            if (!self)
                throw rendo::NilObjectException();
            return ((*self).*handler)();
        });
    }
}
