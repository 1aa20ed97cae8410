#include "demo/mainwindow/demoWindowCallbacks.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/util/DocumentWindows.h"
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
