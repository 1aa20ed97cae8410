#pragma once

// The C++ storage of NSWindow instances and the internal functions the window's files share.

#include "platform/cocoa/appkit/windows/WindowClient.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ClassBuilder.h"

#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QRect;
class QVariantAnimation;
class QWidget;

namespace cocoa::appkit {

class WindowWidget;

struct WindowIvars {
    QPointer<WindowWidget> widget;
    // Shown under the title bar (a menu bar); not owned.
    QPointer<QWidget> accessory;
    // The tab bar, under the title bar and above the accessory, made when the window first is in a
    // group of tabs; a child of the widget.
    QPointer<QWidget> tabBar;
    // Whether the chrome was last laid out with the tab bar in it (NSWindowTabs.cpp).
    bool tabBarLaidOut { false };
    // The running animated frame change (setFrame:display:animate:), owned by the widget.
    QPointer<QVariantAnimation> frameAnimation;
    // AppKit's screen coordinates. The widget's geometry follows it, and reports changes the window
    // system makes.
    NSRect frame {};
    // The frame view holds the content view and the title bar's views.
    cocoa::Retained frameView;
    id contentView { nil };
    id titlebarContainer { nil };
    id titlebarView { nil };
    cocoa::Retained title;
    cocoa::Retained subtitle;
    cocoa::Retained representedURL;
    cocoa::Retained toolbar;
    cocoa::Retained appearance;
    cocoa::Retained backgroundColor;
    cocoa::Retained tabbingIdentifier;
    // NSWindowTabGroup, while the window is in one (WindowTabs.h); the NSWindowTab, once asked for.
    cocoa::Retained tabGroup;
    cocoa::Retained tab;
    // The animator proxy, made on first request.
    cocoa::Retained animator;
    // Kept for the window's life; the controller does not retain the window.
    cocoa::Retained windowController;
    cocoa::Retained identifier;
    // Held until the window closes (NSWindowAutosave.cpp); empty: none.
    std::string frameAutosaveName;
    bool restorable { false };
    NSUInteger styleMask { 0 };
    NSUInteger collectionBehavior { 0 };
    NSInteger titleVisibility { 0 };
    NSInteger level { 0 };
    NSInteger animationBehavior { 0 };
    NSInteger tabbingMode { 0 };
    NSInteger toolbarStyle { 0 };
    NSInteger windowNumber { 0 };
    bool titlebarAppearsTransparent { false };
    // A view of the program's lies in the frame view beside the content view and the title bar: the
    // title gets its row above the toolbar, as in the older title bar (Titlebar.cpp).
    bool olderTitlebar { false };
    bool documentEdited { false };
    bool hasShadow { true };
    bool movable { true };
    bool movableByWindowBackground { false };
    bool visible { false };
    bool key { false };
    bool main { false };
    bool fullScreen { false };
    bool miniaturized { false };
    bool zoomed { false };
    bool closing { false };
    bool liveResize { false };
    bool backgroundDrag { false };
    bool excludedFromWindowsMenu { false };
    // When the window last came to the front (a count, larger is later): the window order that
    // orderedWindows answers, which Qt does not tell.
    std::uint64_t orderedFront { 0 };
    double alphaValue { 1 };
    // The content border bands along the bottom (NSMinYEdge) and the top (NSMaxYEdge), drawn by the
    // frame view in the title bar's colours; 0: none.
    double contentBorderBottom { 0 };
    double contentBorderTop { 0 };
    bool autorecalculatesBottomBorder { true };
    bool autorecalculatesTopBorder { true };
    // Zero: none. Kept for the content while a person resizes the window.
    NSSize contentAspectRatio {};
    NSSize minSize {};
    NSSize maxSize { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
    NSUInteger occlusionState { 0 };
    int screenIndex { -1 };
    double backingScaleFactor { 1 };
    // Neither retained, as in AppKit.
    id delegate { nil };
    id firstResponder { nil };
    id initialFirstResponder { nil };
    cocoa::Retained mouseDownView;
    // The views a running scroll and a running gesture (magnify, rotate) are latched to.
    cocoa::Retained scrollLatch;
    cocoa::Retained gestureLatch;
    id parentWindow { nil };
    std::vector<cocoa::Retained> childWindows;
    // The window whose appearance this one shows while it has none of its own (a popover's window:
    // the window it points into); not retained, cleared when that window goes.
    id appearanceSource { nil };
    id sheetParent { nil };
    cocoa::Retained attachedSheet;
    cocoa::Retained sheetHandler;
    WindowClient* client { nullptr };
    // A popup window's answer to a press outside it (Qt's global coordinates), which Qt hands to the
    // popup while it shows, or to the desktop dismissing it (no position).
    std::function<void(std::optional<QPoint> outsidePress)> dismissPopup;
};

objc::Ivars<WindowIvars>& windowStorage();

inline WindowIvars& windowData(id window) {
    return windowStorage()(window);
}

bool isWindow(id object);

// The height of the title bar and what lies under it: a toolbar, the accessory (Titlebar.cpp).
double chromeHeight(id window);
// A subview came into or left the window's frame view (ViewTree.cpp tells).
void frameViewSubviewsChanged(id window);

// The top-level widget; made with the window.
QWidget* windowWidget(id window);
// The window whose top-level widget that is; nil for other widgets.
id windowOfWidget(const QWidget* topLevel);
// The NSScreen of cocoa::screens() at that index.
id screenObject(std::size_t index);

// The window goes: its controller stops answering it (NSWindowController.cpp).
void forgetWindowController(id window);

// A view leaves the window's tree: it stops being its first responder and its mouse target.
void forgetViewsUnder(id window, id view);

// What the window system did to the window's widget; WindowWidget.cpp reports, the window's files
// answer.
void windowWidgetMoved(id window);
void windowWidgetResized(id window);
void windowWidgetActivationChanged(id window);
void windowWidgetStateChanged(id window);
void windowWidgetVisibilityChanged(id window);
void windowCloseRequested(id window);
void windowLiveResizeStarted(id window);
void windowLiveResizeEnded(id window);
// The user moved or resized the window without the window manager (Qt's global coordinates).
void setWindowGeometryFromUser(id window, const QRect& geometry);
bool isUserResizable(id window);

// The window takes the appearance of `source` (nil: the application's) whenever it has none of its
// own, now and at every later change of the source's (NSWindow.cpp). A source whose own sources lead
// back to the window is refused: the window then takes none.
void setWindowAppearanceSource(id window, id source);

// Stops an animated frame change where it is (NSWindowFrame.cpp).
void stopFrameAnimation(id window);
// Moves, resizes or both, telling the delegate, the observers and the client (NSWindowFrame.cpp).
void updateFrame(id window, NSRect frame, bool fromWidget);
// Saves the frame under the window's autosave name, when it has one; a closing window gives the
// name up (NSWindowAutosave.cpp).
void autosaveFrame(id window);
void releaseFrameAutosaveName(id window);
// Gives the window's widget its size limits, widened to take in its current frame.
void tellWindowManagerSizeLimits(id window);
// Which screen the window is on, telling of a change (NSWindowFrame.cpp).
void checkScreen(id window);
// The window shows, hides or changes its key state (NSWindowOrdering.cpp).
void showWindow(id window, bool activate);
void hideWindow(id window);

} // namespace cocoa::appkit
