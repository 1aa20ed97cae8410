// KivoWindowFrameView: the root view of a window, covering all of it, unflipped. It paints the
// window's background: the window's background colour when one is set, else its palette's, which
// follows its appearance.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace cocoa::appkit {

namespace {

QColor backgroundColor(id window) {
    id color = windowData(window).backgroundColor.get();
    if (color && objc::send<BOOL>(color, "respondsToSelector:"_sel, "CGColor"_sel))
        return toQColor(objc::send<CGColorRef>(color, "CGColor"_sel));
    if (windowData(window).styleMask & NSWindowStyleMaskHUDWindow)
        return QColor(0x1E, 0x1E, 0x1E, 0xEB);
    return windowData(window).widget->palette().color(QPalette::Window);
}

void drawRect(id self, SEL, NSRect dirty) {
    QPainter* painter = cocoa::currentPainter();
    id window = viewData(self).frameViewOf;
    if (!painter || !window)
        return;
    painter->fillRect(toQRectF(dirty), backgroundColor(window));
}

} // namespace

void registerWindowFrameViewClass() {
    objc::ClassBuilder("KivoWindowFrameView", "NSView").method("drawRect:", &drawRect).registerClass();
}

} // namespace cocoa::appkit
