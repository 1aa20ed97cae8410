// NSApplication: the shared application object. It dispatches events to windows, sends actions
// along the responder chain, knows the windows and the application's appearance, and shows the
// standard panels.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/application/DesktopIdentity.h"
#include "platform/cocoa/appkit/application/DesktopWatcher.h"
#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/events/EventWait.h"
#include "platform/cocoa/appkit/panels/StandardPanels.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace cocoa::appkit {

namespace {

struct ApplicationIvars {
    id delegate { nil };
    cocoa::Retained appearance;
    cocoa::Retained mainMenu;
    cocoa::Retained windowsMenu;
    cocoa::Retained currentEvent;
    NSInteger attentionRequests { 0 };
};

objc::Ivars<ApplicationIvars> s_application;

id windowWhere(bool (*test)(id window)) {
    for (id window : allWindows())
        if (test(window))
            return window;
    return nil;
}

// The key window's responder chain, its delegate, then the main window's when it is another, then
// the application and its delegate.
id targetForAction(id self, SEL, SEL action, id target, id) {
    if (target)
        return objc::responds(target, action) ? target : nil;
    id key = objc::send<id>(self, "keyWindow"_sel);
    id main = objc::send<id>(self, "mainWindow"_sel);
    for (id window : { key, main == key ? nil : main }) {
        for (id responder = objc::send<id>(window, "firstResponder"_sel); responder;
             responder = objc::send<id>(responder, "nextResponder"_sel))
            if (objc::responds(responder, action))
                return responder;
        for (id candidate : { window, objc::send<id>(window, "delegate"_sel) })
            if (objc::responds(candidate, action))
                return candidate;
    }
    for (id candidate : { self, s_application(self).delegate })
        if (objc::responds(candidate, action))
            return candidate;
    return nil;
}

BOOL sendAction(id self, SEL, SEL action, id target, id sender) {
    id receiver = objc::send<id>(self, "targetForAction:to:from:"_sel, action, target, sender);
    if (!receiver)
        return NO;
    objc_msgSend<void>(receiver, action, sender);
    return YES;
}

void applicationSendEvent(id, SEL, id event) {
    setCurrentEvent(event);
    if (id window = objc::send<id>(event, "window"_sel))
        objc::send<void>(window, "sendEvent:"_sel, event);
}

void setApplicationAppearance(id self, SEL, id appearance) {
    s_application(self).appearance = cocoa::Retained(appearance);
    broadcastAppearanceChange();
}

NSInteger requestUserAttention(id self, SEL, NSInteger) {
    id window = objc::send<id>(self, "keyWindow"_sel);
    QWidget* widget = window ? windowWidget(window) : QApplication::activeWindow();
    if (widget)
        QApplication::alert(widget);
    return ++s_application(self).attentionRequests;
}

void activate(id self, SEL, BOOL) {
    id window = objc::send<id>(self, "mainWindow"_sel);
    if (!window)
        window = windowWhere([](id candidate) { return bool(objc::send<BOOL>(candidate, "isVisible"_sel)); });
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
}

// The windows on screen, front-most first.
std::vector<id> orderedWindows() {
    std::vector<id> shown;
    for (id window : allWindows())
        if (windowData(window).visible && !windowData(window).miniaturized)
            shown.push_back(window);
    std::ranges::sort(shown, std::greater {}, [](id window) { return windowData(window).orderedFront; });
    return shown;
}

// A tab behind its group's selected one is hidden but open: it is listed while its group shows.
bool isShownOrTabbedBehindShown(id window) {
    if (windowData(window).visible)
        return true;
    id selected = selectedTabOf(window);
    return selected != window && windowData(selected).visible;
}

bool isListedInWindowsMenu(id window) {
    const WindowIvars& data = windowData(window);
    return isShownOrTabbedBehindShown(window) && (data.styleMask & NSWindowStyleMaskTitled) &&
           !data.excludedFromWindowsMenu && !data.sheetParent &&
           objc::send<BOOL>(window, "canBecomeMainWindow"_sel);
}

void addWindowMethods(objc::ClassBuilder& builder) {
    builder.method("windows", [](id, SEL) { return cocoa::makeNSArray(allWindows()); })
        .method("orderedWindows", [](id, SEL) { return cocoa::makeNSArray(orderedWindows()); })
        .method("keyWindow",
                [](id, SEL) {
                    return windowWhere(
                        [](id window) { return bool(objc::send<BOOL>(window, "isKeyWindow"_sel)); });
                })
        .method("mainWindow", [](id, SEL) {
            return windowWhere([](id window) { return bool(objc::send<BOOL>(window, "isMainWindow"_sel)); });
        });
}

id nextEvent(id, SEL, NSUInteger mask, id untilDate, id, BOOL dequeue) {
    const double seconds = untilDate ? objc::send<double>(untilDate, "timeIntervalSinceNow"_sel) : 0;
    return waitForEvent(mask, seconds, dequeue);
}

void addEventMethods(objc::ClassBuilder& builder) {
    builder.method("sendEvent:", &applicationSendEvent)
        .method("nextEventMatchingMask:untilDate:inMode:dequeue:", &nextEvent)
        .method("currentEvent", [](id self, SEL) { return s_application(self).currentEvent.get(); })
        .method("targetForAction:to:from:", &targetForAction)
        .method("sendAction:to:from:", &sendAction)
        .method("tryToPerform:with:", [](id self, SEL, SEL action, id object) -> BOOL {
            for (id candidate : { self, s_application(self).delegate })
                if (objc::responds(candidate, action)) {
                    objc_msgSend<void>(candidate, action, object);
                    return YES;
                }
            return NO;
        });
}

void addStateMethods(objc::ClassBuilder& builder) {
    builder.method("delegate", [](id self, SEL) { return s_application(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_application(self).delegate = delegate; })
        .method("mainMenu", [](id self, SEL) { return s_application(self).mainMenu.get(); })
        .method("setMainMenu:",
                [](id self, SEL, id menu) { s_application(self).mainMenu = cocoa::Retained(menu); })
        .method("windowsMenu", [](id self, SEL) { return s_application(self).windowsMenu.get(); })
        .method("setWindowsMenu:",
                [](id self, SEL, id menu) { s_application(self).windowsMenu = cocoa::Retained(menu); })
        .method("appearance", [](id self, SEL) { return s_application(self).appearance.get(); })
        .method("setAppearance:", &setApplicationAppearance)
        .method("effectiveAppearance", [](id, SEL) { return applicationAppearance(); })
        .method("isActive",
                [](id, SEL) -> BOOL { return QGuiApplication::applicationState() == Qt::ApplicationActive; })
        .method("activateIgnoringOtherApps:", &activate)
        .method("terminate:", [](id, SEL, id) { requestTermination(); });
}

void addPanelMethods(objc::ClassBuilder& builder) {
    builder
        .method("orderFrontStandardAboutPanelWithOptions:",
                [](id, SEL, id options) { showAboutPanel(options); })
        .method("orderFrontStandardAboutPanel:", [](id, SEL, id) { showAboutPanel(nil); })
        .method("showHelp:", [](id, SEL, id) { showNoHelpPanel(); })
        .method("requestUserAttention:", &requestUserAttention)
        .method("cancelUserAttentionRequest:", [](id, SEL, NSInteger) {});
}

id s_shared = nil;

} // namespace

id sharedApplication() {
    if (!s_shared) {
        s_shared = objc::send<id>(
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "alloc"_sel), "init"_sel);
        watchDesktop();
        introduceToDesktop();
        drawing::useSystemFamilyForApplication();
    }
    return s_shared;
}

void setCurrentEvent(id event) {
    s_application(sharedApplication()).currentEvent = cocoa::Retained(event);
}

std::vector<id>& allWindows() {
    static std::vector<id> windows;
    return windows;
}

} // namespace cocoa::appkit

namespace cocoa {

bool isWindowsMenu(id menu) {
    return menu && menu == appkit::s_application(appkit::sharedApplication()).windowsMenu.get();
}

std::vector<WindowsMenuEntry> windowsMenuEntries() {
    std::vector<WindowsMenuEntry> entries;
    for (id window : appkit::allWindows())
        if (appkit::isListedInWindowsMenu(window))
            entries.push_back({ window, toStdString(objc::send<id>(window, "title"_sel)),
                                appkit::windowData(window).main });
    return entries;
}

void chooseFromWindowsMenu(id window) {
    for (const WindowsMenuEntry& entry : windowsMenuEntries())
        if (entry.window == window)
            return objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
}

} // namespace cocoa

namespace cocoa::appkit {

void registerApplicationClass() {
    objc::ClassBuilder builder("NSApplication", "NSResponder");
    builder.storage(s_application).classMethod("sharedApplication", [](id, SEL) {
        return sharedApplication();
    });
    addWindowMethods(builder);
    addEventMethods(builder);
    addStateMethods(builder);
    addPanelMethods(builder);
    builder.registerClass();
    markAvailableFrom("NSApplication", "effectiveAppearance", 10, 14);
}

} // namespace cocoa::appkit
