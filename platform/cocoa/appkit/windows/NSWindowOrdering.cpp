// NSWindow on screen: showing and hiding, closing, the key and main states, minimising, zooming,
// full screen, occlusion, level and opacity.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>

namespace cocoa::appkit {

namespace {

constexpr NSUInteger kFullScreenOptions = NSApplicationPresentationFullScreen |
                                          NSApplicationPresentationAutoHideMenuBar |
                                          NSApplicationPresentationAutoHideDock;

void resignMain(id window) {
    if (!windowData(window).main)
        return;
    windowData(window).main = false;
    announce(window, "NSWindowDidResignMainNotification", "windowDidResignMain:", WindowChange::ResignedMain);
    layoutChrome(window);
}

void becomeMain(id window) {
    if (windowData(window).main || !objc::send<BOOL>(window, "canBecomeMainWindow"_sel))
        return;
    for (id other : std::vector(allWindows()))
        if (other != window)
            resignMain(other);
    windowData(window).main = true;
    announce(window, "NSWindowDidBecomeMainNotification", "windowDidBecomeMain:", WindowChange::BecameMain);
    layoutChrome(window);
}

// Records that the window came in front of the others.
void noteOrderedFront(id window) {
    static std::uint64_t s_lastOrderedFront = 0;
    windowData(window).orderedFront = ++s_lastOrderedFront;
}

// Effect views that follow the window's state draw themselves active or inactive. A view that clips
// and has no widget is out of sight, and so is every view under it: each draws afresh once its
// widget is made, so the walk costs what is in sight rather than every row of a long list.
void invalidateEffectViews(id view) {
    if (clips(view) && !viewData(view).widget)
        return;
    static Class effectView = objc_getClass("NSVisualEffectView");
    if (objc::send<BOOL>(view, "isKindOfClass:"_sel, effectView))
        invalidate(view);
    for (id subview : eachSubview(view))
        invalidateEffectViews(subview);
}

// The title bar, the views that follow the window's state and the focus ring draw again.
void redrawForKeyState(id window) {
    layoutChrome(window);
    invalidateEffectViews(windowData(window).frameView.get());
    if (id responder = windowData(window).firstResponder; isView(responder))
        invalidateFocusRing(responder);
}

void resignKey(id window) {
    windowData(window).key = false;
    announce(window, "NSWindowDidResignKeyNotification", "windowDidResignKey:", WindowChange::ResignedKey);
    if (!QApplication::activeWindow())
        resignMain(window);
    redrawForKeyState(window);
}

// One key window: a window made key before the display moves its activation takes the key from the
// window the display still holds active, in the order the display's activation tells them.
void becomeKey(id window) {
    windowData(window).key = true;
    noteOrderedFront(window);
    announce(window, "NSWindowDidBecomeKeyNotification", "windowDidBecomeKey:", WindowChange::BecameKey);
    becomeMain(window);
    redrawForKeyState(window);
    for (id other : std::vector(allWindows()))
        if (other != window && windowData(other).key)
            resignKey(other);
}

// Key at once, as in AppKit, so the window's first paint is already in the key look; the display's
// activation, which comes tens of milliseconds after the window is mapped, then finds nothing to
// change. Input reaches the window only once the display has activated it.
void makeKeyWhenShown(id window) {
    if (!windowData(window).key && objc::send<BOOL>(window, "canBecomeKeyWindow"_sel))
        becomeKey(window);
    windowData(window).widget->activateWindow();
}

void close(id self, SEL) {
    WindowIvars& data = windowData(self);
    if (data.closing)
        return;
    data.closing = true;
    announce(self, "NSWindowWillCloseNotification", "windowWillClose:", WindowChange::WillClose);
    releaseFrameAutosaveName(self);
    hideWindow(self);
    leaveTabGroup(self);
    data.closing = false;
}

bool shouldClose(id self) {
    if (id delegate = delegateAnswering(self, "windowShouldClose:"))
        return objc::send<BOOL>(delegate, "windowShouldClose:"_sel, self);
    if (objc::send<BOOL>(self, "respondsToSelector:"_sel, "windowShouldClose:"_sel))
        return objc::send<BOOL>(self, "windowShouldClose:"_sel, self);
    return true;
}

void performClose(id self, SEL, id) {
    if (!(windowData(self).styleMask & NSWindowStyleMaskClosable)) {
        QApplication::beep();
        return;
    }
    if (shouldClose(self))
        objc::send<void>(self, "close"_sel);
}

NSUInteger presentationOptions(id self) {
    const char* selector = "window:willUseFullScreenPresentationOptions:";
    id delegate = delegateAnswering(self, selector);
    return delegate ? objc::send<NSUInteger>(delegate, selector, self, kFullScreenOptions)
                    : kFullScreenOptions;
}

void enterFullScreen(id self) {
    announce(self, "NSWindowWillEnterFullScreenNotification", "windowWillEnterFullScreen:");
    // The delegate is asked as in AppKit; a full-screen widget hides the desktop's panels whatever it
    // answers.
    presentationOptions(self);
    windowData(self).fullScreen = true;
    windowData(self).styleMask |= NSWindowStyleMaskFullScreen;
    layoutChrome(self);
    // When the window manager made the window full screen, the widget is so already.
    if (!windowData(self).widget->isFullScreen())
        windowData(self).widget->showFullScreen();
    announce(self, "NSWindowDidEnterFullScreenNotification",
             "windowDidEnterFullScreen:", WindowChange::EnteredFullScreen);
}

void exitFullScreen(id self) {
    announce(self, "NSWindowWillExitFullScreenNotification", "windowWillExitFullScreen:");
    windowData(self).fullScreen = false;
    windowData(self).styleMask &= ~NSWindowStyleMaskFullScreen;
    layoutChrome(self);
    if (windowData(self).widget->isFullScreen())
        windowData(self).widget->showNormal();
    announce(self, "NSWindowDidExitFullScreenNotification",
             "windowDidExitFullScreen:", WindowChange::ExitedFullScreen);
}

void toggleFullScreen(id self, SEL, id) {
    if (windowData(self).collectionBehavior & NSWindowCollectionBehaviorFullScreenNone)
        return;
    if (windowData(self).fullScreen)
        exitFullScreen(self);
    else
        enterFullScreen(self);
}

void zoom(id self, SEL, id) {
    QWidget* widget = windowData(self).widget;
    if (widget->isMaximized())
        widget->showNormal();
    else
        widget->showMaximized();
}

void setLevel(id self, SEL, NSInteger level) {
    WindowIvars& data = windowData(self);
    data.level = level;
    const bool visible = data.widget->isVisible();
    data.widget->setWindowFlag(Qt::WindowStaysOnTopHint, level >= NSFloatingWindowLevel);
    if (visible)
        data.widget->show();
}

void addShowingMethods(objc::ClassBuilder& builder) {
    builder
        .method(
            "isVisible",
            [](id self, SEL) -> BOOL { return windowData(self).visible && !windowData(self).miniaturized; })
        .method("orderFront:", [](id self, SEL, id) { showWindow(self, false); })
        .method("orderFrontRegardless", [](id self, SEL) { showWindow(self, false); })
        .method("makeKeyAndOrderFront:", [](id self, SEL, id) { showWindow(self, true); })
        .method("orderOut:", [](id self, SEL, id) { hideWindow(self); })
        .method("makeKeyWindow", [](id self, SEL) { windowData(self).widget->activateWindow(); })
        .method("makeMainWindow", [](id self, SEL) { becomeMain(self); })
        .method("close", &close)
        .method("performClose:", &performClose)
        .method("occlusionState", [](id self, SEL) { return windowData(self).occlusionState; })
        .method("level", [](id self, SEL) { return windowData(self).level; })
        .method("setLevel:", &setLevel)
        .method("alphaValue", [](id self, SEL) { return windowData(self).alphaValue; })
        .method("setAlphaValue:", [](id self, SEL, double alpha) {
            stopAnimationForDirectSet(self, AnimatedProperty::AlphaValue);
            windowData(self).alphaValue = std::clamp(alpha, 0.0, 1.0);
            windowData(self).widget->setWindowOpacity(windowData(self).alphaValue);
        });
}

void addOrderingStateMethods(objc::ClassBuilder& builder) {
    builder.method("isKeyWindow", [](id self, SEL) -> BOOL { return windowData(self).key; })
        .method("isMainWindow", [](id self, SEL) -> BOOL { return windowData(self).main; })
        .method("canBecomeKeyWindow",
                [](id self, SEL) -> BOOL { return windowData(self).styleMask & NSWindowStyleMaskTitled; })
        .method("canBecomeMainWindow",
                [](id self, SEL) -> BOOL {
                    const NSUInteger style = windowData(self).styleMask;
                    return (style & NSWindowStyleMaskTitled) &&
                           !(style & (NSWindowStyleMaskUtilityWindow | NSWindowStyleMaskHUDWindow));
                })
        .method("miniaturize:", [](id self, SEL, id) { windowData(self).widget->showMinimized(); })
        .method("performMiniaturize:",
                [](id self, SEL, id sender) { objc::send<void>(self, "miniaturize:"_sel, sender); })
        .method("deminiaturize:", [](id self, SEL, id) { windowData(self).widget->showNormal(); })
        .method("isMiniaturized", [](id self, SEL) -> BOOL { return windowData(self).miniaturized; })
        .method("zoom:", &zoom)
        .method("performZoom:", [](id self, SEL, id sender) { objc::send<void>(self, "zoom:"_sel, sender); })
        .method("isZoomed", [](id self, SEL) -> BOOL { return windowData(self).zoomed; })
        .method("toggleFullScreen:", &toggleFullScreen);
}

void updateOcclusion(id window) {
    WindowIvars& data = windowData(window);
    QWidget* widget = data.widget;
    const bool exposed = widget && widget->isVisible() && !widget->isMinimized() && widget->windowHandle() &&
                         widget->windowHandle()->isExposed();
    const NSUInteger state = exposed ? NSWindowOcclusionStateVisible : 0;
    if (state == data.occlusionState)
        return;
    data.occlusionState = state;
    announce(window, "NSWindowDidChangeOcclusionStateNotification",
             "windowDidChangeOcclusionState:", WindowChange::ChangedOcclusion);
}

} // namespace

void showWindow(id window, bool activate) {
    showingTab(window);
    WindowIvars& data = windowData(window);
    QWidget* widget = data.widget;
    data.visible = true;
    noteOrderedFront(window);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (widget->isMinimized())
        widget->showNormal();
    // A window that shows comes up in front; one that shows already must be raised.
    if (widget->isVisible())
        widget->raise();
    if (id toolbar = data.toolbar.get())
        layInToolbarChanges(toolbar);
    widget->show();
    if (activate)
        makeKeyWhenShown(window);
    updateOcclusion(window);
}

void hideWindow(id window) {
    WindowIvars& data = windowData(window);
    data.visible = false;
    data.widget->hide();
    if (data.key) {
        resignKey(window);
        // Hidden before the display activated it: the window the display still holds active is
        // key again.
        if (id active = windowOfWidget(QApplication::activeWindow()); active && active != window)
            becomeKey(active);
    }
    updateOcclusion(window);
}

void windowWidgetActivationChanged(id window) {
    // The display's activation may come after the window was hidden again: a hidden window is
    // never key.
    const bool active = windowData(window).widget->isActiveWindow() && windowData(window).visible;
    if (active == windowData(window).key)
        return;
    if (active)
        becomeKey(window);
    else
        resignKey(window);
}

void windowWidgetStateChanged(id window) {
    WindowIvars& data = windowData(window);
    const Qt::WindowStates state = data.widget->windowState();
    const bool miniaturized = state & Qt::WindowMinimized;
    const bool zoomed = state & Qt::WindowMaximized;
    if (miniaturized != data.miniaturized) {
        data.miniaturized = miniaturized;
        if (miniaturized)
            announce(window, "NSWindowDidMiniaturizeNotification",
                     "windowDidMiniaturize:", WindowChange::Miniaturized);
        else
            announce(window, "NSWindowDidDeminiaturizeNotification",
                     "windowDidDeminiaturize:", WindowChange::Deminiaturized);
    }
    if (zoomed != data.zoomed) {
        data.zoomed = zoomed;
        tellClient(window, zoomed ? WindowChange::Zoomed : WindowChange::Unzoomed);
    }
    // Full screen chosen through the window manager goes as the window's own command does.
    if (bool(state & Qt::WindowFullScreen) != data.fullScreen)
        data.fullScreen ? exitFullScreen(window) : enterFullScreen(window);
    updateOcclusion(window);
}

void windowWidgetVisibilityChanged(id window) {
    updateOcclusion(window);
}

void windowCloseRequested(id window) {
    objc::send<void>(window, "performClose:"_sel, nil);
}

void addWindowOrderingMethods(objc::ClassBuilder& builder) {
    addShowingMethods(builder);
    addWindowAnimatorMethods(builder);
    addOrderingStateMethods(builder);
}

} // namespace cocoa::appkit
