// KivoWindowFrameView: the root view of a window, covering all of it, unflipped. It paints the
// window's background: the window's background colour when one is set, else its palette's, which
// follows its appearance, and the content border's bands (setContentBorderThickness:forEdge:) along
// the bottom and the top of the content, in the title bar's colours, under the controls.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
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

// The frame view is unflipped and covers the window: the bottom band starts at y 0 and has its
// separator at its largest y, the top one ends where the title bar and toolbar begin.
void drawContentBorders(id window, QPainter& painter, double width) {
    const WindowIvars& data = windowData(window);
    if (data.contentBorderBottom > 0)
        fillTitlebarBand(window, painter, QRectF(0, 0, width, data.contentBorderBottom), false);
    if (data.contentBorderTop > 0) {
        const double top = NSMaxY(objc::send<NSRect>(window, "contentLayoutRect"_sel));
        fillTitlebarBand(window, painter,
                         QRectF(0, top - data.contentBorderTop, width, data.contentBorderTop), true);
    }
}

// The frame view fills all it is asked to draw with an opaque background, so Qt fills nothing under
// it: the window's widget filled the whole window with its palette's colour before every paint of
// the frame view filled it again. A translucent window (a popover's, a HUD's) shows what lies
// beneath its background.
BOOL isOpaque(id self, SEL) {
    id window = viewExtras(self).frameViewOf;
    return window && !windowData(window).widget->testAttribute(Qt::WA_TranslucentBackground) &&
           backgroundColor(window).alpha() == 255;
}

void drawRect(id self, SEL, NSRect dirty) {
    QPainter* painter = cocoa::currentPainter();
    id window = viewExtras(self).frameViewOf;
    if (!painter || !window)
        return;
    painter->fillRect(toQRectF(dirty), backgroundColor(window));
    drawContentBorders(window, *painter, viewBounds(self).size.width);
}

double& borderThickness(id window, NSInteger edge) {
    if (edge == NSMinYEdge)
        return windowData(window).contentBorderBottom;
    if (edge == NSMaxYEdge)
        return windowData(window).contentBorderTop;
    objc::raise(objc::kInvalidArgumentException,
                "a content border lies along the top or the bottom edge only");
}

bool& autorecalculatesBorder(id window, NSInteger edge) {
    borderThickness(window, edge);
    return edge == NSMinYEdge ? windowData(window).autorecalculatesBottomBorder
                              : windowData(window).autorecalculatesTopBorder;
}

void setContentBorderThickness(id self, SEL, CGFloat thickness, NSInteger edge) {
    if (!(thickness >= 0))
        objc::raise(objc::kInvalidArgumentException, "a content border's thickness must be 0 or more");
    borderThickness(self, edge) = thickness;
    invalidate(windowData(self).frameView.get());
}

} // namespace

void addWindowContentBorderMethods(objc::ClassBuilder& builder) {
    builder
        .method("contentBorderThicknessForEdge:",
                [](id self, SEL, NSInteger edge) -> CGFloat { return borderThickness(self, edge); })
        .method("setContentBorderThickness:forEdge:", &setContentBorderThickness)
        .method("autorecalculatesContentBorderThicknessForEdge:",
                [](id self, SEL, NSInteger edge) -> BOOL { return autorecalculatesBorder(self, edge); })
        .method("setAutorecalculatesContentBorderThickness:forEdge:",
                [](id self, SEL, BOOL flag, NSInteger edge) { autorecalculatesBorder(self, edge) = flag; });
}

void registerWindowFrameViewClass() {
    objc::ClassBuilder("KivoWindowFrameView", "NSView")
        .method("drawRect:", &drawRect)
        .method("isOpaque", &isOpaque)
        .registerClass();
}

} // namespace cocoa::appkit
