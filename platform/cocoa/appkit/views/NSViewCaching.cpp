// NSView's cached display: a bitmap for a rectangle of the view, and the view with its subviews
// rendered into it at the backing scale of the view's window, as they look now.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

namespace cocoa::appkit {

namespace {

double backingScale(id view) {
    id window = viewData(view).window;
    return window ? objc::send<double>(window, "backingScaleFactor"_sel) : 1.0;
}

// A transparent bitmap of the rectangle's size in points and its pixels at the backing scale; nil
// for an empty rectangle.
id bitmapForCaching(id self, SEL, NSRect rect) {
    const double scale = backingScale(self);
    const int wide = int(std::ceil(rect.size.width * scale));
    const int high = int(std::ceil(rect.size.height * scale));
    if (wide <= 0 || high <= 0)
        return nil;
    QImage pixels(wide, high, QImage::Format_RGBA8888_Premultiplied);
    pixels.fill(Qt::transparent);
    return drawing::newBitmapImageRep(pixels, rect.size);
}

// Paints on the representation's own pixels, scaled from the rectangle's points to them.
void cacheDisplay(id self, SEL, NSRect rect, id rep) {
    QImage pixels = drawing::bitmapPixels(rep);
    if (pixels.isNull() || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    const QRect source = boundsTransform(self)
                             .mapRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height))
                             .toAlignedRect();
    placeWidgetExactly(self);
    QPainter painter(&pixels);
    painter.scale(pixels.width() / rect.size.width, pixels.height() / rect.size.height);
    ensureWidget(self)->render(&painter, QPoint(), QRegion(source), QWidget::DrawChildren);
}

} // namespace

void addViewCachingMethods(objc::ClassBuilder& builder) {
    builder.method("bitmapImageRepForCachingDisplayInRect:", &bitmapForCaching)
        .method("cacheDisplayInRect:toBitmapImageRep:", &cacheDisplay);
}

} // namespace cocoa::appkit
