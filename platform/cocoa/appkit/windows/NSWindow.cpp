// NSWindow: a top-level window with a frame view that holds the title bar and the content view.
// Its families of methods live in NSWindowFrame.cpp, NSWindowOrdering.cpp, NSWindowEvents.cpp,
// NSWindowSheets.cpp and NSWindowTabs.cpp; this file makes and ends windows and answers the
// properties that only store a value or redraw the title bar.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/appkit/views/DetachedWidgets.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QFileInfo>

#include <algorithm>

namespace cocoa::appkit {

namespace {

objc::Ivars<WindowIvars> s_window;
NSInteger s_lastWindowNumber = 0;

id newView(const char* className, NSRect frame) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                          "initWithFrame:"_sel, frame);
}

void makeFrameView(id self, NSSize size) {
    WindowIvars& data = s_window(self);
    data.frameView =
        cocoa::Retained::adopt(newView("KivoWindowFrameView", NSMakeRect(0, 0, size.width, size.height)));
    id frameView = data.frameView.get();
    ensureViewExtras(frameView).frameViewOf = self;
    viewData(frameView).window = self;
    objc::send<void>(frameView, "setNextResponder:"_sel, self);
    placeWidget(frameView);
}

id initWindow(id self, SEL, NSRect contentRect, NSUInteger styleMask, NSUInteger, BOOL) {
    // As in AppKit, windows need the application; it watches the desktop for them.
    sharedApplication();
    drawing::settleSystemFamilyForApplication();
    objc_super super { self, objc_getClass("NSResponder") };
    self = objc_msgSendSuper<id>(&super, "init"_sel);
    WindowIvars& data = s_window(self);
    data.styleMask = styleMask;
    data.windowNumber = ++s_lastWindowNumber;
    data.firstResponder = self;
    data.widget = new WindowWidget(self);
    // A window opened while the application is dark starts dark, not only after the next change.
    applyAppearancePalette(data.widget, windowPaletteAppearance(self));
    const NSRect frame = frameRectForContent(contentRect, styleMask, titlebarHeight(styleMask, false));
    data.frame = frame;
    data.widget->setGeometry(fromScreenRect(frame).toRect());
    makeFrameView(self, frame.size);
    id content = newView("NSView", NSZeroRect);
    objc::send<void>(self, "setContentView:"_sel, content);
    objc_release(content);
    buildTitlebar(self);
    allWindows().push_back(self);
    noteScreensChanged();
    return self;
}

void retireWindowWidget(id self) {
    WindowWidget* widget = s_window(self).widget;
    if (!widget)
        return;
    widget->hide();
    releaseDetachedWidgets(widget);
    widget->deleteLater();
}

void deallocWindow(id self, SEL) {
    // Hiding the views' widgets below makes Qt send enter and leave events under the pointer; an
    // event naming this window would retain it again while it goes.
    if (WindowWidget* widget = s_window(self).widget)
        widget->detachWindow();
    windowTabsGone(self);
    std::erase(allWindows(), self);
    windowAnimatorGone(self);
    forgetWindowController(self);
    stopFrameAnimation(self);
    for (id window : allWindows())
        if (s_window(window).appearanceSource == self)
            s_window(window).appearanceSource = nil;
    objc::send<void>(s_window(self).parentWindow, "removeChildWindow:"_sel, self);
    for (const auto& child : std::vector(s_window(self).childWindows))
        objc::send<void>(self, "removeChildWindow:"_sel, child.get());
    id frameView = s_window(self).frameView.get();
    ensureViewExtras(frameView).frameViewOf = nil;
    moveTreeToWindow(frameView, nil);
    s_window(self).frameView = {};
    retireWindowWidget(self);
    objc_super super { self, objc_getClass("NSResponder") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

void setContentView(id self, SEL cmd, id view) {
    if (view)
        requireView(view, self, cmd);
    WindowIvars& data = s_window(self);
    if (view == data.contentView)
        return;
    cocoa::Retained kept(view);
    objc::send<void>(data.contentView, "removeFromSuperview"_sel);
    data.contentView = view;
    if (!view)
        return;
    objc::send<void>(data.frameView.get(), "addSubview:positioned:relativeTo:"_sel, view, NSWindowBelow, nil);
    objc::send<void>(view, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewHeightSizable);
    layoutChrome(self);
}

// Whether following the sources from `source` reaches `window`. The chain ends: no cycle is ever
// stored.
bool leadsTo(id source, id window) {
    for (id step = source; step; step = s_window(step).appearanceSource)
        if (step == window)
            return true;
    return false;
}

// The windows that show this one's appearance change with it.
void windowAppearanceChanged(id self) {
    applyAppearancePalette(s_window(self).widget, windowPaletteAppearance(self));
    id frameView = s_window(self).frameView.get();
    sendToTree(frameView, "viewDidChangeEffectiveAppearance"_sel);
    invalidate(frameView);
    for (id window : std::vector(allWindows()))
        if (s_window(window).appearanceSource == self)
            windowAppearanceChanged(window);
}

void setStyleMask(id self, SEL, NSUInteger styleMask) {
    const bool wasHUD = s_window(self).styleMask & NSWindowStyleMaskHUDWindow;
    s_window(self).styleMask = styleMask;
    layoutChrome(self);
    if (wasHUD != bool(styleMask & NSWindowStyleMaskHUDWindow))
        windowAppearanceChanged(self);
}

// What task bars and window switchers show: the title, else the name of the represented file. Qt
// reads "[*]" in a title as the place of a modified mark; doubling it keeps it as text.
QString desktopTitle(id self) {
    const WindowIvars& data = s_window(self);
    QString title = cocoa::toQString(data.title.get());
    if (title.isEmpty() && data.representedURL)
        title = QFileInfo(cocoa::toQString(objc::send<id>(data.representedURL.get(), "path"_sel))).fileName();
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// A string property that the title bar shows; the title and the represented file also reach the
// window manager.
void storeTitleText(cocoa::Retained& slot, id self, id text) {
    slot = cocoa::Retained::copyOf(text);
    s_window(self).widget->setWindowTitle(desktopTitle(self));
    layoutChrome(self);
}

void addTitleMethods(objc::ClassBuilder& builder) {
    builder.method("title", [](id self, SEL) { return s_window(self).title.get(); })
        .method("setTitle:",
                [](id self, SEL, id title) { storeTitleText(s_window(self).title, self, title); })
        .method("subtitle", [](id self, SEL) { return s_window(self).subtitle.get(); })
        .method("setSubtitle:",
                [](id self, SEL, id subtitle) { storeTitleText(s_window(self).subtitle, self, subtitle); })
        .method("representedURL", [](id self, SEL) { return s_window(self).representedURL.get(); })
        .method("setRepresentedURL:",
                [](id self, SEL, id url) { storeTitleText(s_window(self).representedURL, self, url); })
        .method("titleVisibility", [](id self, SEL) { return s_window(self).titleVisibility; })
        .method("setTitleVisibility:",
                [](id self, SEL, NSInteger visibility) {
                    s_window(self).titleVisibility = visibility;
                    layoutChrome(self);
                })
        .method("titlebarAppearsTransparent",
                [](id self, SEL) -> BOOL { return s_window(self).titlebarAppearsTransparent; })
        .method("setTitlebarAppearsTransparent:",
                [](id self, SEL, BOOL transparent) {
                    s_window(self).titlebarAppearsTransparent = transparent;
                    layoutChrome(self);
                })
        .method("isDocumentEdited", [](id self, SEL) -> BOOL { return s_window(self).documentEdited; })
        .method("setDocumentEdited:",
                [](id self, SEL, BOOL edited) {
                    s_window(self).documentEdited = edited;
                    layoutChrome(self);
                })
        .method("standardWindowButton:",
                [](id self, SEL, NSInteger kind) { return standardWindowButton(self, kind); });
}

void addStructureMethods(objc::ClassBuilder& builder) {
    builder.method("contentView", [](id self, SEL) { return s_window(self).contentView; })
        .method("setContentView:", &setContentView)
        .method("styleMask", [](id self, SEL) { return s_window(self).styleMask; })
        .method("setStyleMask:", &setStyleMask)
        .method("toolbar", [](id self, SEL) { return s_window(self).toolbar.get(); })
        .method("setToolbar:",
                [](id self, SEL, id toolbar) {
                    // As in AppKit, the content keeps its size and place: the frame takes the
                    // toolbar's room.
                    const NSRect content =
                        objc::send<NSRect>(self, "contentRectForFrameRect:"_sel, s_window(self).frame);
                    if (id previous = s_window(self).toolbar.get(); previous && previous != toolbar)
                        takeToolbarFromWindow(previous);
                    s_window(self).toolbar = cocoa::Retained(toolbar);
                    layoutChrome(self);
                    // A window without a title bar keeps its toolbar without showing it.
                    if (toolbar && objc::send<id>(self, "standardWindowButton:"_sel, NSInteger(0)))
                        showToolbarInWindow(toolbar, self);
                    const NSRect frame = objc::send<NSRect>(self, "frameRectForContentRect:"_sel, content);
                    if (!NSEqualRects(frame, s_window(self).frame))
                        objc::send<void>(self, "setFrame:display:"_sel, frame, YES);
                })
        .method("toolbarStyle", [](id self, SEL) { return s_window(self).toolbarStyle; })
        .method("setToolbarStyle:",
                [](id self, SEL, NSInteger style) {
                    s_window(self).toolbarStyle = style;
                    layoutChrome(self);
                })
        .method("delegate", [](id self, SEL) { return s_window(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_window(self).delegate = delegate; })
        .method("windowNumber", [](id self, SEL) { return s_window(self).windowNumber; })
        .method("collectionBehavior", [](id self, SEL) { return s_window(self).collectionBehavior; })
        .method("setCollectionBehavior:",
                [](id self, SEL, NSUInteger behavior) { s_window(self).collectionBehavior = behavior; })
        .method("animationBehavior", [](id self, SEL) { return s_window(self).animationBehavior; })
        .method("setAnimationBehavior:",
                [](id self, SEL, NSInteger behavior) { s_window(self).animationBehavior = behavior; })
        .method("isExcludedFromWindowsMenu",
                [](id self, SEL) -> BOOL { return s_window(self).excludedFromWindowsMenu; })
        .method("setExcludedFromWindowsMenu:",
                [](id self, SEL, BOOL excluded) { s_window(self).excludedFromWindowsMenu = excluded; })
        .method("isReleasedWhenClosed", [](id, SEL) -> BOOL { return NO; })
        .method("setReleasedWhenClosed:", [](id, SEL, BOOL) {});
}

id windowEffectiveAppearance(id self, SEL) {
    const WindowIvars& data = s_window(self);
    if (data.appearance || (data.styleMask & NSWindowStyleMaskHUDWindow))
        return windowPaletteAppearance(self);
    if (data.appearanceSource)
        return windowEffectiveAppearance(data.appearanceSource, nullptr);
    return objc::send<id>(sharedApplication(), "effectiveAppearance"_sel);
}

void setWindowAppearance(id self, SEL, id appearance) {
    s_window(self).appearance = cocoa::Retained(appearance);
    windowAppearanceChanged(self);
}

void addLookMethods(objc::ClassBuilder& builder) {
    builder.method("appearance", [](id self, SEL) { return s_window(self).appearance.get(); })
        .method("setAppearance:", &setWindowAppearance)
        .method("effectiveAppearance", &windowEffectiveAppearance)
        .method("backgroundColor", [](id self, SEL) { return s_window(self).backgroundColor.get(); })
        .method("setBackgroundColor:",
                [](id self, SEL, id color) {
                    s_window(self).backgroundColor = cocoa::Retained(color);
                    invalidate(s_window(self).frameView.get());
                })
        .method("hasShadow", [](id self, SEL) -> BOOL { return s_window(self).hasShadow; })
        .method("setHasShadow:", [](id self, SEL, BOOL shadow) { s_window(self).hasShadow = shadow; })
        .method("isMovable", [](id self, SEL) -> BOOL { return s_window(self).movable; })
        .method("setMovable:", [](id self, SEL, BOOL movable) { s_window(self).movable = movable; })
        .method("isMovableByWindowBackground",
                [](id self, SEL) -> BOOL { return s_window(self).movableByWindowBackground; })
        .method("setMovableByWindowBackground:",
                [](id self, SEL, BOOL movable) { s_window(self).movableByWindowBackground = movable; });
}

} // namespace

objc::Ivars<WindowIvars>& windowStorage() {
    return s_window;
}

bool isWindow(id object) {
    static Class cls = cocoa::requireClass("NSWindow");
    return object && cocoa::isKind(object, cls);
}

QWidget* windowWidget(id window) {
    return s_window(window).widget;
}

id windowOfWidget(const QWidget* topLevel) {
    auto* widget = dynamic_cast<const WindowWidget*>(topLevel);
    return widget ? widget->window() : nil;
}

// A source leading back to the window (a popover anchored in its own content, two popovers anchored
// in each other) would send every look-up round the cycle for ever: the window then takes none.
void setWindowAppearanceSource(id window, id source) {
    if (leadsTo(source, window))
        source = nil;
    if (s_window(window).appearanceSource == source)
        return;
    s_window(window).appearanceSource = source;
    windowAppearanceChanged(window);
}

void registerWindowClass() {
    objc::ClassBuilder builder("NSWindow", "NSResponder");
    builder.storage(s_window)
        .method("initWithContentRect:styleMask:backing:defer:", &initWindow)
        .method("init",
                [](id self, SEL) {
                    return objc::send<id>(self, "initWithContentRect:styleMask:backing:defer:"_sel,
                                          NSZeroRect, NSWindowStyleMaskTitled, NSUInteger(2), NO);
                })
        .method("dealloc", &deallocWindow);
    addTitleMethods(builder);
    addStructureMethods(builder);
    addLookMethods(builder);
    addWindowFrameMethods(builder);
    addWindowAutosaveMethods(builder);
    addWindowOrderingMethods(builder);
    addWindowEventMethods(builder);
    addWindowSheetMethods(builder);
    addWindowTabMethods(builder);
    addWindowDocumentMethods(builder);
    addWindowContentBorderMethods(builder);
    builder.registerClass();
    markAvailableFrom("NSWindow", "effectiveAppearance", 10, 14);
    for (const char* selector : { "subtitle", "setSubtitle:", "toolbarStyle", "setToolbarStyle:" })
        markAvailableFrom("NSWindow", selector, 11, 0);
}

} // namespace cocoa::appkit

namespace cocoa {

void setWindowClient(id window, WindowClient* client) {
    if (!appkit::isWindow(window))
        objc::raise(objc::kInvalidArgumentException, "setWindowClient: the object is not a window");
    appkit::windowData(window).client = client;
}

} // namespace cocoa
