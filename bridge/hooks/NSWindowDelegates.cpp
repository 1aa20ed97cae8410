#include "bridge/hooks/NSWindowDelegates.h"

#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <string_view>
#include <utility>

namespace NSWindowDelegates {

rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;

namespace {

using Callback = void (NSWindowDelegate::*)(std::int64_t);

// The notifications `windowEventWithNotification` forwards, in the order they are compared.
constexpr std::pair<std::string_view, Callback> kNotificationCallbacks[] = {
    { "NSWindowDidChangeOcclusionStateNotification", &NSWindowDelegate::NSWindow_didChangeOcclusionState },
    { "NSWindowDidChangeScreenNotification", &NSWindowDelegate::NSWindow_didChangeScreen },
    { "NSWindowWillEnterFullScreenNotification", &NSWindowDelegate::NSWindow_willEnterFullScreen },
    { "NSWindowWillExitFullScreenNotification", &NSWindowDelegate::NSWindow_willExitFullScreen },
    { "NSWindowWillMoveNotification", &NSWindowDelegate::NSWindow_willMove },
    { "NSWindowWillStartLiveResizeNotification", &NSWindowDelegate::NSWindow_willStartLiveResize },
};

constexpr const char* kControllerNotificationSelectors[] = {
    "windowWillEnterFullScreen:",     "windowWillExitFullScreen:", "windowDidChangeScreen:",
    "windowDidChangeOcclusionState:", "windowWillMove:",           "windowWillStartLiveResize:",
};

// The live delegate registered for the window; Nil when there is none or it has gone.
rendo::Ref<NSWindowDelegate> delegateFor(std::int64_t window) {
    auto ref = forwardingMap->lookup(window);
    return ref ? rendo::Cast<NSWindowDelegate>(ref->Value()) : nullptr;
}

std::int64_t notificationObject(std::int64_t notification) {
    return objc::send<std::int64_t>(objc::toId(notification), "object"_sel);
}

void installTabMethod() {
    Class window = NSClassFromString("RDOWindow");
    const BOOL tabbing = objc::send<BOOL>(reinterpret_cast<id>(window), "respondsToSelector:"_sel,
                                          NSSelectorFromString("setAllowsAutomaticWindowTabbing:"));
    if (tabbing)
        class_replaceMethod(window, NSSelectorFromString("newWindowForTab:"), &windowNewWindowForTab, "v@:@");
}

void installControllerMethods() {
    Class controller = NSClassFromString("RDOWindowController");
    for (const char* selector : kControllerNotificationSelectors)
        class_replaceMethod(controller, NSSelectorFromString(selector), &windowEventWithNotification, "v@:@");
    class_replaceMethod(controller, NSSelectorFromString("windowDidBecomeMain:"), &windowDidBecomeMain,
                        "v@:@");
    class_replaceMethod(controller, NSSelectorFromString("windowDidResignMain:"), &windowDidResignMain,
                        "v@:@");
    class_replaceMethod(controller, NSSelectorFromString("window:willPositionSheet:usingRect:"),
                        &windowWillPositionSheetUsingRect, "{NSRect}@:@@{NSRect}");
    class_replaceMethod(controller, NSSelectorFromString("window:willUseFullScreenPresentationOptions:"),
                        &windowWillUseFullScreenPresentationOptions, "L@:@L");
}

// The window a new-tab request is for: the receiver itself, or the window of a receiving view; 0
// (logged) for anything else.
std::int64_t tabRequestWindow(id receiver) {
    if (objc::send<BOOL>(receiver, "isKindOfClass:"_sel, NSClassFromString("NSWindow")))
        return objc::toInteger(receiver);
    if (objc::send<BOOL>(receiver, "isKindOfClass:"_sel, NSClassFromString("NSView")))
        return objc::send<std::int64_t>(receiver, "window"_sel);
    rendo::System::DebugLog("NSWindowDelegates.windowNewWindowForTab unknown object type: " +
                            Foundation::textOf(objc::send<id>(receiver, "debugDescription"_sel)));
    return 0;
}

} // namespace

void init() {
    static bool installed = false;
    if (installed)
        return;
    installTabMethod();
    installControllerMethods();
    installed = true;
    forwardingMap = rendo::New<bridge::NSObjectToRendoMap>();
}

void registerDelegateForWindow(const rendo::Ref<NSWindowDelegate>& delegate,
                               const rendo::Ref<rendo::Window>& window) {
    if (!forwardingMap)
        init();
    forwardingMap->registerObject(
        window->Handle(), rendo::New<rendo::WeakRef>(std::dynamic_pointer_cast<rendo::Object>(delegate)));
}

void unregisterWindow(const rendo::Ref<rendo::Window>& window) {
    if (!forwardingMap || !window)
        throw rendo::NilObjectException();
    forwardingMap->unregister(window->Handle());
}

void windowNewWindowForTab(std::int64_t receiver, SEL, std::int64_t) {
    const std::int64_t window = tabRequestWindow(objc::toId(receiver));
    if (window == 0)
        return;
    if (auto delegate = delegateFor(window))
        delegate->NSWindow_newWindowForTab(window);
}

void windowEventWithNotification(std::int64_t, SEL, std::int64_t notification) {
    const std::int64_t window = notificationObject(notification);
    auto delegate = delegateFor(window);
    if (!delegate)
        return;
    const rendo::String name = Foundation::textOf(objc::send<id>(objc::toId(notification), "name"_sel));
    for (const auto& [notificationName, callback] : kNotificationCallbacks) {
        if (name == rendo::String(notificationName)) {
            ((*delegate).*callback)(window);
            return;
        }
    }
    rendo::System::DebugLog("NSWindowDelegates.windowEventWithNotification unhandled notification: \"" +
                            name + "\".");
}

void windowDidBecomeMain(std::int64_t, SEL, std::int64_t notification) {
    const std::int64_t window = notificationObject(notification);
    if (auto delegate = delegateFor(window))
        delegate->NSWindow_didBecomeMain(window);
}

void windowDidResignMain(std::int64_t, SEL, std::int64_t notification) {
    const std::int64_t window = notificationObject(notification);
    if (auto delegate = delegateFor(window))
        delegate->NSWindow_didResignMain(window);
}

Foundation::NSRect windowWillPositionSheetUsingRect(std::int64_t, SEL, std::int64_t window,
                                                    std::int64_t sheet, Foundation::NSRect rect) {
    if (auto delegate = delegateFor(window))
        delegate->NSWindow_willPositionSheetUsingRect(window, sheet, rect);
    return rect;
}

std::uint64_t windowWillUseFullScreenPresentationOptions(std::int64_t, SEL, std::int64_t window,
                                                         std::uint64_t options) {
    if (auto delegate = delegateFor(window))
        delegate->NSWindow_willUseFullScreenPresentationOptions(window, options);
    return options;
}

} // namespace NSWindowDelegates
