#include "kit/controls/VqPartialToolbar.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/SystemInfo.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/util/Bits.h"
#include "kit/util/DocumentWindows.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/ContextualClick.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>

namespace {

// NSViewWidthSizable | NSViewMinYMargin | NSViewHeightSizable.
constexpr NSUInteger kBackgroundResizing = 26;
constexpr NSUInteger kCustomBox = 4;
constexpr NSInteger kTitlebarMaterial = 3;
constexpr NSInteger kMenuMaterial = 5;
constexpr NSInteger kHeaderViewMaterial = 10;
constexpr NSInteger kFollowsWindowState = 0;
constexpr NSInteger kWithinWindowBlending = 1;
constexpr NSInteger kUnifiedToolbarStyle = 3;
constexpr NSInteger kTitleHidden = 1;
constexpr std::uint64_t kFullSizeContentView = 0x8000;
constexpr double kWindowButtonsWidth = 80;
constexpr double kSpacerHeight = 20;

id newView(const char* className, NSRect frame) {
    return objc::send<id>(objc::send<id>(KIVO::controls::appKitClass(className), "alloc"_sel),
                          "initWithFrame:"_sel, frame);
}

} // namespace

VqPartialToolbar::VqPartialToolbar() {
    Paint.keep();
    MouseEnter.keep();
    MouseExit.keep();
    MouseDown.keep();
}

id VqPartialToolbar::nativeWindow() const {
    rendo::Ref<rendo::Window> window = TrueWindow();
    if (!window)
        throw rendo::NilObjectException("The partial toolbar is in no window.");
    return objc::toId(window->Handle());
}

double VqPartialToolbar::viewAlpha() const {
    return objc::send<double>(nativeView(), "alphaValue"_sel);
}

void VqPartialToolbar::onOpen() {
    setTransparent(true);
    auto self = weak_from_this();
    rendo::Control::onOpen();
    if (!self.expired() && m_autoHide)
        hide();
}

void VqPartialToolbar::configureWithToolbar(const rendo::Ref<rendo::Toolbar>& toolbar) {
    if (disable) {
        setTop(-Height());
        ready = true;
        return;
    }
    const NSRect bounds = objc::send<NSRect>(nativeView(), "bounds"_sel);
    const NSRect frame = NSMakeRect(bounds.origin.x, 1, bounds.size.width, bounds.size.height - 1);

    m_toolbarBackgroundView = newView("NSBox", frame);
    objc::send<void>(nativeView(), "addSubview:"_sel, m_toolbarBackgroundView);
    objc::send<void>(m_toolbarBackgroundView, "setAutoresizingMask:"_sel, kBackgroundResizing);
    objc::send<void>(m_toolbarBackgroundView, "setBoxType:"_sel, kCustomBox);
    objc::send<void>(m_toolbarBackgroundView, "setBorderWidth:"_sel, 0.0);
    objc::send<id>(m_toolbarBackgroundView, "autorelease"_sel);
    objc::send<void>(m_toolbarBackgroundView, "setHidden:"_sel, YES);

    m_NSVEV = newView("NSVisualEffectView", frame);
    objc::send<void>(m_NSVEV, "setMaterial:"_sel,
                     m_backgroundStyle == solid ? kHeaderViewMaterial : kTitlebarMaterial);
    objc::send<void>(m_NSVEV, "setState:"_sel, kFollowsWindowState);
    objc::send<void>(m_NSVEV, "setBlendingMode:"_sel, kWithinWindowBlending);
    objc::send<void>(m_NSVEV, "setAutoresizingMask:"_sel, kBackgroundResizing);
    objc::send<void>(m_NSVEV, "setWantsLayer:"_sel, YES);
    objc::send<void>(nativeView(), "addSubview:"_sel, m_NSVEV);
    // The canvas's view holds the effect view from here on.
    objc_release(m_NSVEV);

    id window = nativeWindow();
    if (KIVO::operatingSystemisAtLeastBigSur)
        objc::send<void>(window, "setToolbarStyle:"_sel, kUnifiedToolbarStyle);
    else
        objc::send<void>(window, "setTitleVisibility:"_sel, kTitleHidden);
    objc::send<void>(window, "setTitlebarAppearsTransparent:"_sel, YES);
    objc::send<void>(window, "setStyleMask:"_sel,
                     NSUInteger(KIVO::setBit(objc::send<NSUInteger>(window, "styleMask"_sel),
                                             kFullSizeContentView, true)));
    id nativeToolbar = objc::send<id>(window, "toolbar"_sel);
    objc::send<void>(nativeToolbar, "setShowsBaselineSeparator:"_sel, NO);

    setTop(0);
    setHeight(int(KIVO::NSWIndowChromeHeight(window)));
    layoutInset = Height();

    auto spacer = rendo::New<rendo::ToolbarButton>();
    spacer->setCaption(" ");
    toolbar->Insert(0, spacer);
    m_toolbarItem =
        objc::send<id>(objc::send<id>(nativeToolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(0));
    const Foundation::NSSize size = toolItemSize();
    id spacerView = newView("NSView", NSMakeRect(0, 0, size.width, size.height));
    objc::send<void>(m_toolbarItem, "setView:"_sel, spacerView);
    objc_release(spacerView);
    objc::send<void>(m_toolbarItem, "setLabel:"_sel, Foundation::NSString(""));
    objc::send<void>(m_toolbarItem, "setMinSize:"_sel, size);
    objc::send<void>(m_toolbarItem, "setMaxSize:"_sel, size);
    if (KIVO::operatingSystemisAtLeastBigSur)
        objc::send<void>(m_toolbarItem, "setNavigational:"_sel, YES);

    id superview = objc::send<id>(nativeView(), "superview"_sel);
    objc::send<id>(nativeView(), "retain"_sel);
    objc::send<void>(nativeView(), "removeFromSuperviewWithoutNeedingDisplay"_sel);
    objc::send<void>(superview, "addSubview:"_sel, nativeView());
    objc::send<id>(nativeView(), "autorelease"_sel);

    restoreOptions();
    ready = true;
}

Foundation::NSSize VqPartialToolbar::toolItemSize() const {
    double width = Left() - kWindowButtonsWidth;
    if (!KIVO::operatingSystemIsAtLeastVersion(11, 0, 0) &&
        objc::send<NSInteger>(nativeWindow(), "titleVisibility"_sel) == 0)
        width = Left();
    return Foundation::NSMakeSize(std::max(width, 0.0), kSpacerHeight);
}

void VqPartialToolbar::didSetPositionByCode() {
    if (!m_toolbarItem)
        return;
    const Foundation::NSSize size = toolItemSize();
    objc::send<void>(m_toolbarItem, "setMinSize:"_sel, size);
    objc::send<void>(m_toolbarItem, "setMaxSize:"_sel, size);
}

void VqPartialToolbar::show() {
    if (viewAlpha() == 1.0)
        return;
    objc::send<void>(nativeView(), "updateLayer"_sel);
    objc::send<void>(objc::send<id>(nativeView(), "animator"_sel), "setAlphaValue:"_sel, 1.0);
}

void VqPartialToolbar::hide() {
    if (!m_autoHide || viewAlpha() == 0.0)
        return;
    objc::send<void>(objc::send<id>(nativeView(), "animator"_sel), "setAlphaValue:"_sel, 0.0);
}

void VqPartialToolbar::setBackgroundStyle(VqPartialToolbarTitlebarStyle style) {
    m_backgroundStyle = style;
    if (m_NSVEV) {
        const NSInteger material = style != solid                         ? kTitlebarMaterial
                                   : KIVO::operatingSystemisAtLeastBigSur ? kHeaderViewMaterial
                                                                          : kMenuMaterial;
        objc::send<void>(m_NSVEV, "setMaterial:"_sel, material);
        objc::send<void>(m_NSVEV, "updateLayer"_sel);
    }
    Invalidate();
}

void VqPartialToolbar::setSeperatorStyle(VqPartialToolbarSeperatorStyle style) {
    m_seperatorStyle = style;
    Invalidate();
}

void VqPartialToolbar::setShowSeperator(bool show) {
    if (show == m_seperator)
        return;
    m_seperator = show;
    Invalidate();
}

id VqPartialToolbar::toolbarBackgroundNSColor() const {
    return m_toolbarBackgroundView ? objc::send<id>(m_toolbarBackgroundView, "fillColor"_sel) : nil;
}

void VqPartialToolbar::setToolbarBackgroundNSColor(id color) {
    if (m_toolbarBackgroundView) {
        objc::send<void>(m_toolbarBackgroundView, "setHidden:"_sel, BOOL(color == nil));
        objc::send<void>(m_NSVEV, "setHidden:"_sel,
                         BOOL(!objc::send<BOOL>(m_toolbarBackgroundView, "isHidden"_sel)));
        objc::send<void>(m_toolbarBackgroundView, "setFillColor:"_sel, color);
    }
    Invalidate();
}

void VqPartialToolbar::saveOptions() {
    if (identifier.IsEmpty())
        return;
    id nativeToolbar = objc::send<id>(nativeWindow(), "toolbar"_sel);
    id settings = objc::send<id>(reinterpret_cast<id>(Foundation::NSMutableDictionaryClass),
                                 "dictionaryWithCapacity:"_sel, NSUInteger(3));
    auto number = [](NSInteger value) {
        return objc::send<id>(reinterpret_cast<id>(Foundation::NSNumberClass), "numberWithInteger:"_sel,
                              value);
    };
    objc::send<void>(settings, "setValue:forKey:"_sel,
                     number(objc::send<NSInteger>(nativeToolbar, "displayMode"_sel)),
                     Foundation::NSString("toolbarDisplayMode"));
    objc::send<void>(settings, "setValue:forKey:"_sel,
                     number(objc::send<NSInteger>(nativeToolbar, "sizeMode"_sel)),
                     Foundation::NSString("toolbarSizeMode"));
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setObject:forKey:"_sel, settings,
                     Foundation::NSString("VqPartialToolbar-" + identifier + ".settings"));
}

void VqPartialToolbar::onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
    const bool drawn = m_seperatorStyle == always || (m_seperatorStyle == whenShown && m_seperator);
    if (!drawn)
        return;
    objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
    NSRectFill(NSMakeRect(0, 0, Width(), 1.0));
}

void VqPartialToolbar::onMouseEnter() {
    if (Active())
        show();
    m_seperator = true;
    Invalidate();
}

void VqPartialToolbar::onMouseExit() {
    if (m_autoHide && Active())
        hide();
    m_seperator = false;
    Invalidate();
}

bool VqPartialToolbar::onMouseDown(int, int) {
    if (m_autoHide)
        show();
    if (rendo::IsContextualClick())
        return true;
    objc::send<void>(nativeWindow(), "performWindowDragWithEvent:"_sel,
                     objc::send<id>(AppKit::NSApplicationSharedApplication, "currentEvent"_sel));
    return true;
}
