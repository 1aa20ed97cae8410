#pragma once

// The application object: one per process, made by the program's factory at start-up
// (RunApplication.h) and registered there as the application. It raises the application's events
// on the main thread, keeps the window list front-most first, holds the menu bar and the menu
// handlers registered by item name, and carries the version data of the bundle's Info.plist.
//
// Every event is raised through its protected hook (onOpen, onNewDocument, ...), which a subclass
// overrides to handle the event itself (Event.h). The framework's NewDocument and OpenDocument
// methods are newDocument() and openDocument(file), as C++ cannot name a method like its event.
//
// Exceptions that escape the program's code on the event loop reach UnhandledException (through
// reportUnhandledException, system/UnhandledException.h). When it is not implemented, answers False
// or throws itself, the exception is printed to standard error and the process ends with status 1.

#include "platform/rendo/app/VersionInfo.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/menus/MenuCommandTarget.h"
#include "platform/rendo/menus/MenuHandlers.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rendo {

class AppleEvent;
class FolderItem;
class MenuBar;
class MouseCursor;
class WindowBase;

class Application : public Object, public MenuCommandTarget {
public:
    // Once the event loop runs.
    Event<void(), Application> Open { this, "Open" };
    Event<void(), Application> NewDocument { this, "NewDocument" };
    Event<void(Ref<FolderItem>), Application> OpenDocument { this, "OpenDocument" };
    Event<void(), Application> EnableMenuItems { this, "EnableMenuItems" };
    // True: handled, the application goes on.
    Event<bool(RuntimeException&), Application> UnhandledException { this, "UnhandledException" };
    // True cancels the quit.
    Event<bool(), Application> CancelClose { this, "CancelClose" };
    // The application is quitting: its windows are closed, the event loop ends next.
    Event<void(), Application> Close { this, "Close" };
    Event<void(), Application> Activate { this, "Activate" };
    Event<void(), Application> Deactivate { this, "Deactivate" };
    // The event, its class and its ID. True: handled. Unhandled "odoc" opens each of its files
    // with OpenDocument; other events are then dropped.
    Event<bool(Ref<AppleEvent>, String, String), Application> HandleAppleEvent { this, "HandleAppleEvent" };
    // The desktop's palette or colour scheme changed.
    Event<void(), Application> AppearanceChanged { this, "AppearanceChanged" };

    Application();
    ~Application() override;

    // The registered application; Nil before registration and after the run.
    static Ref<Application> instance();
    // Makes `application` the application (Nil withdraws it): it then receives unhandled exceptions,
    // activation and appearance changes, and menus consult it.
    static void registerInstance(const Ref<Application>& application);

    // Version data, read from the bundle's Info.plist when the object is made (VersionInfo.h).
    std::int64_t MajorVersion() const { return m_version.major; }
    std::int64_t MinorVersion() const { return m_version.minor; }
    std::int64_t BugVersion() const { return m_version.bug; }
    std::int64_t StageCode() const { return m_version.stage; }
    std::int64_t NonReleaseVersion() const { return m_version.nonRelease; }
    const String& Version() const { return m_version.shortVersion; }
    const String& ShortVersion() const { return m_version.shortVersion; }
    const String& LongVersion() const { return m_version.longVersion; }
    const String& PackageInfo() const { return m_version.packageInfo; }
    const VersionInfo& versionInfo() const { return m_version; }
    void setVersionInfo(VersionInfo version) { m_version = std::move(version); }

    // The running program's file.
    Ref<FolderItem> ExecutableFile() const;

    Ref<rendo::MenuBar> MenuBar() const { return m_menuBar; }
    void setMenuBar(Ref<rendo::MenuBar> menuBar) { m_menuBar = std::move(menuBar); }

    // The cursor shown over every window of the application, in place of the controls' own; Nil
    // gives the controls and the desktop their cursors back.
    Ref<rendo::MouseCursor> MouseCursor() const { return m_mouseCursor; }
    void setMouseCursor(Ref<rendo::MouseCursor> cursor);

    // Menu handlers by item name, matched without regard to case. A name has one handler: adding a
    // second raises InvalidArgumentException, as do an empty name and an empty handler.
    void AddMenuHandler(const String& itemName, std::function<bool()> handler);
    void RemoveMenuHandler(const String& itemName);
    bool hasMenuHandler(const String& itemName) const override;
    bool handleMenuItem(const String& itemName) override;
    void enableMenuItems() override { onEnableMenuItems(); }
    // Who answers menu commands, in order: the front window, then the application.
    std::vector<std::shared_ptr<MenuCommandTarget>> menuTargets();

    // The window list, front-most first. Window raises OutOfBoundsException outside 0 ..< WindowCount.
    std::int64_t WindowCount() const { return static_cast<std::int64_t>(m_windows.size()); }
    Ref<WindowBase> Window(std::int64_t index) const;
    // A window registered again only comes to the front.
    void registerWindow(const Ref<WindowBase>& window);
    void unregisterWindow(const WindowBase& window);
    void bringToFront(const WindowBase& window);

    // True: the application quits once its last window has closed. False at launch.
    bool AllowAutoQuit() const { return m_allowAutoQuit; }
    void setAllowAutoQuit(bool allow) { m_allowAutoQuit = allow; }

    // Raises CancelClose, asks each window front to back to close, raises Close and ends the event
    // loop. Nothing happens once CancelClose answers True or a window stays open.
    void Quit();

    // Hands an Apple event to HandleAppleEvent; unhandled "odoc" opens each of its files.
    void deliverAppleEvent(const Ref<AppleEvent>& event);
    void newDocument() { onNewDocument(); }
    void openDocument(const Ref<FolderItem>& file) { onOpenDocument(file); }
    // The event loop runs: Open, then NewDocument, or the files given as an "odoc" Apple event.
    // Exceptions of each step are reported and the next step still runs.
    void launch(const std::vector<String>& files);

    // Called with the exception nobody caught: raises UnhandledException and, unless it answers
    // True, prints the exception and ends the process through the exit hook.
    void handleUncaughtException(std::exception_ptr error);
    // Ends the process after an unhandled exception; tests put their own in place. Answers the
    // hook it replaces. The default flushes the output and ends the process at once.
    using ExitHook = std::function<void(int status)>;
    static ExitHook setExitHook(ExitHook hook);

protected:
    virtual void onOpen() { Open.raise(); }
    virtual void onNewDocument() { NewDocument.raise(); }
    virtual void onOpenDocument(Ref<FolderItem> file) { OpenDocument.raise(std::move(file)); }
    virtual void onEnableMenuItems() { EnableMenuItems.raise(); }
    virtual bool onUnhandledException(RuntimeException& error) { return UnhandledException.raise(error); }
    virtual bool onCancelClose() { return CancelClose.raise(); }
    virtual void onClose() { Close.raise(); }
    virtual void onActivate() { Activate.raise(); }
    virtual void onDeactivate() { Deactivate.raise(); }
    virtual bool onHandleAppleEvent(Ref<AppleEvent> event, String eventClass, String eventID) {
        return HandleAppleEvent.raise(std::move(event), std::move(eventClass), std::move(eventID));
    }
    virtual void onAppearanceChanged() { AppearanceChanged.raise(); }

private:
    // Raises Activate, Deactivate and AppearanceChanged.
    friend class ApplicationWatcher;

    bool raiseUnhandledException(std::exception_ptr error);
    void applyMouseCursor();

    VersionInfo m_version;
    Ref<rendo::MenuBar> m_menuBar;
    Ref<rendo::MouseCursor> m_mouseCursor;
    // Whether an override cursor of Qt's stack is the application's (not so while a drag defers it).
    bool m_overridingCursor { false };
    MenuHandlers m_menuHandlers;
    std::vector<Ref<WindowBase>> m_windows;
    bool m_quitting { false };
    bool m_allowAutoQuit { false };
};

// The application object; NilObjectException when there is none.
Ref<Application> App();

} // namespace rendo
