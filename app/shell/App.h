#pragma once

// The application object. One exists for the run, made at early start-up (Startup.h), registered as
// the framework's application and owner of the main menu bar; everything reaches it through App().
//
// Its Open event runs the start-up steps in a fixed order, each only when the one before raised
// nothing (an exception ends Open and goes on to UnhandledException):
//
// | step | what                                                                        |
// |------|-----------------------------------------------------------------------------|
// | 1    | KIVO.checkForHardReset: Command and Option held offer to reset preferences   |
// | 2    | KIVO.initWithArguments ("NSApplicationCrashOnExceptions" = True)            |
// |      | then AllowAutoQuit from the stored choice of the preferences window          |
// | 3    | the bridge's run-time hooks: Quick Look, list box, canvases, window          |
// |      | delegates, then (macOS 11 and later only) the toolbar delegate              |
// | 4    | VqControlAnimator.defaultTimingFunction = "VqAnimationTimingEaseOutBack"    |
// | 5    | the four system notifications into the notification centre                  |
// | 6    | the kit's menus made from items of the bar                                  |
// | 7    | the tab items removed when windows have no tabs                             |
// | 8    | window restoration                                                          |
//
// Each step that ran is recorded in startupTrace(), for tests.

#include "platform/objc/ObjC.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/Window.h"

#include <string>
#include <vector>

class App : public rendo::Application {
public:
    // The user-defaults key of the choice to quit when the last window closes.
    static constexpr const char* kAutoQuitKey = "autoQuitLastWindowClosed";

    App();

    // The menu handlers, registered by item name at early start-up; each answers True (handled).
    bool FileNew();
    bool FileOpen();
    bool HelpVisitpublishersWebsite();
    bool HelpContactpublisher();
    bool ViewMergeAllWindows();
    bool EditPreferences();
    bool EditShowFonts();
    bool EditFindNext();
    bool EditFind();

    // The start-up steps that ran, by name, in order.
    const std::vector<std::string>& startupTrace() const { return m_startupTrace; }

protected:
    // The application's own handlers of its events, which it keeps from any owner.
    void onOpen() override;
    void onEnableMenuItems() override;
    void onNewDocument() override;
    void onOpenDocument(rendo::Ref<rendo::FolderItem> item) override;
    bool onCancelClose() override;
    void onDeactivate() override;
    bool onHandleAppleEvent(rendo::Ref<rendo::AppleEvent> event, rendo::String eventClass,
                            rendo::String eventID) override;
    void onAppearanceChanged() override;
    bool onUnhandledException(rendo::RuntimeException& error) override;

private:
    void step(const char* name, void (*action)());
    rendo::Ref<rendo::Window> openInNewWindow(const rendo::Ref<rendo::FolderItem>& item,
                                              rendo::String& error);
    bool sendTextFinderAction(const rendo::Ref<rendo::MenuItem>& item, NSInteger action);

    std::vector<std::string> m_startupTrace;
};

// The application object; IllegalCastException when the framework's is not an App.
rendo::Ref<class App> App();

// Registers the menu handlers by item name (the framework's _ApplicationAddMenuHandlers).
void ApplicationAddMenuHandlers(rendo::Application& application);
