#include "demo/mainwindow/demoWindowCallbacks.h"

#include "demo/mainwindow/StackPanel.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/pages/flexdemo/iconGridHeader.h"
#include "kit/notifications/vqNotificationCenter.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/controls/VqSwitch.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/DocumentWindows.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/objc/ObjC.h"

namespace demo {

namespace {

id nativeWindowOf(const rendo::Window& window) {
    return objc::toId(window.Handle());
}

} // namespace

void fitWindowIntoScreen(rendo::Window& window) {
    id nativeWindow = nativeWindowOf(window);
    id screen = objc::send<id>(nativeWindow, "screen"_sel);
    if (!screen)
        return;
    const auto visible = objc::send<Foundation::NSRect>(screen, "visibleFrame"_sel);
    // A screen that reports no visible area yet (one being set up) says nothing about the room
    // there is: fitting to it shrank the window to its minimum.
    if (visible.size.width <= 0 || visible.size.height <= 0)
        return;
    const double chrome = KIVO::NSWIndowChromeHeight(nativeWindow);
    if (window.Height() + chrome > visible.size.height)
        window.setHeight(int(visible.size.height - chrome));
    if (window.Width() > visible.size.width)
        window.setWidth(int(visible.size.width));
}

Foundation::NSRect sheetRectUnderToolbar(rendo::Window& window, const VqPartialToolbar& toolbar,
                                         Foundation::NSRect proposed) {
    if (KIVO::operatingSystemisAtLeastBigSur || !toolbar.Visible())
        return proposed;
    const double frameWidth = objc::send<Foundation::NSRect>(nativeWindowOf(window), "frame"_sel).size.width;
    if (window.Width() != toolbar.Width())
        proposed.origin.x = toolbar.Left() + (toolbar.Width() - frameWidth) / 2;
    proposed.origin.y = window.Bounds()->Height() - toolbar.layoutInset;
    return proposed;
}

void applySolidWindow(rendo::Window& window, VqPartialToolbar& toolbar, bool solid) {
    id background = solid ? objc::send<id>(AppKit::NSColorClass, "textBackgroundColor"_sel) : nil;
    objc::send<void>(nativeWindowOf(window), "setBackgroundColor:"_sel, background);
    toolbar.setBackgroundStyle(solid ? VqPartialToolbar::solid : VqPartialToolbar::standard);
    if (KIVO::operatingSystemisAtLeastBigSur)
        toolbar.setSeperatorStyle(solid ? VqPartialToolbar::whenShown : VqPartialToolbar::always);
}

} // namespace demo

// Listeners hear of the window only after the callback has returned: the centre delivers later.
void demoWindow::NSWindow_didChangeOcclusionState(std::int64_t) {
    vqNotificationCenter::send("VqWindow.occulsionChanged", nullptr, shared_from_this());
}

void demoWindow::NSWindow_didChangeScreen(std::int64_t) {
    demo::fitWindowIntoScreen(*this);
    vqNotificationCenter::send("windowChangedScreen", shared_from_this(), shared_from_this());
}

void demoWindow::NSWindow_willPositionSheetUsingRect(std::int64_t, std::int64_t, Foundation::NSRect& rect) {
    rect = demo::sheetRectUnderToolbar(*this, *partialToolie(), rect);
}

// The new tab is a new, empty document window placed after this one.
void demoWindow::NSWindow_newWindowForTab(std::int64_t window) {
    constexpr NSInteger kWindowAbove = 1;
    auto tab = rendo::New<demoWindow>();
    objc::send<void>(objc::toId(window), "addTabbedWindow:ordered:"_sel, objc::toId(tab->Handle()),
                     kWindowAbove);
    KIVO::showWhenReady(tab);
}

void demoWindow::VqFlexView1_Open() {
    constexpr double kContentPadding = 20;
    m_VqFlexView1->contentPadding = { kContentPadding, kContentPadding, kContentPadding, kContentPadding };
}

void demoWindow::VqFlexView1_headerChanged(rendo::Ref<VqFlexViewItem> oldHeader,
                                           rendo::Ref<VqFlexViewItem> newHeader) {
    iconGridHeader::moveStickyLine(std::move(oldHeader), std::move(newHeader));
}

void demoWindow::solidWindow_Action() {
    demo::applySolidWindow(*this, *partialToolie(), m_solidWindow->value());
}

void demoWindow::VqWC_updated() {
    partialToolie()->setToolbarBackgroundNSColor(objc::toId(m_VqWC->preferredToolbarNSColor));
}

// The solid title bar exists only before macOS 11.
void demoWindow::VqStackView1_scrollChanged() {
    const bool solid = !KIVO::operatingSystemisAtLeastBigSur && m_solidWindow->value();
    stackpanel::followScroll(*partialToolie(), m_VqStackView1->scrollPosition(), solid);
}
