// NSImageRep: one rendering of an image, of a size in points and a size in pixels. Subclasses give
// the pixels (ImageObjects.h); a subclass made at run time that overrides `draw` is rendered by
// drawing it into a bitmap context.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/ContextDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <cmath>

namespace cocoa::drawing {

namespace {

objc::Ivars<RepData> s_rep;

Class repClass() {
    static Class cls = cocoa::requireClass("NSImageRep");
    return cls;
}

// A subclass's own `draw`, run in a bitmap context of `pixels`.
QImage renderByDrawing(id rep, QSize pixels) {
    const NSSize size = s_rep(rep).size;
    if (pixels.isEmpty() || size.width <= 0 || size.height <= 0)
        return {};
    objc::AutoreleasePool pool;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    id bitmap = newBitmapImageRep(image, size);
    CGContextRef cg = makeBitmapRepContext(bitmap);
    saveCurrentGraphicsState();
    setCurrentGraphicsContext(makeGraphicsContext(cg, false));
    objc::send<BOOL>(rep, "draw"_sel);
    restoreCurrentGraphicsState();
    CGContextRelease(cg);
    return bitmapPixels(bitmap).copy();
}

NSRect repRect(id rep) {
    return NSMakeRect(0, 0, s_rep(rep).size.width, s_rep(rep).size.height);
}

BOOL drawInRectFull(id self, SEL, NSRect destination, NSRect source, NSCompositingOperation operation,
                    CGFloat fraction, BOOL respectFlipped, id) {
    drawRep(self, destination, NSIsEmptyRect(source) ? repRect(self) : source, operation, fraction,
            respectFlipped);
    return YES;
}

id repCGImageForRect(id self, SEL, NSRect* proposed, id context, id) {
    NSRect rect = proposed && !NSIsEmptyRect(*proposed) ? *proposed : repRect(self);
    double scale = 1;
    if (CGContextRef cg = context ? cgContextOf(context) : nullptr) {
        const CGAffineTransform ctm = CGContextGetCTM(cg);
        scale = std::sqrt(std::abs(ctm.a * ctm.d - ctm.b * ctm.c));
    }
    const QImage pixels =
        renderRep(self, QSize(std::lround(rect.size.width * scale), std::lround(rect.size.height * scale)));
    if (pixels.isNull())
        return nil;
    return objc_autorelease(asId(makeCGImage(pixels)));
}

} // namespace

bool isImageRep(id object) {
    return object && cocoa::isKind(object, repClass());
}

RepData& repDataOf(id rep) {
    return s_rep(rep);
}

QImage renderRep(id rep, QSize pixels, double devicePixelRatio) {
    const RepData& data = s_rep(rep);
    return data.render ? data.render(rep, pixels, devicePixelRatio) : renderByDrawing(rep, pixels);
}

void drawRep(id rep, NSRect destination, NSRect source, NSCompositingOperation operation, CGFloat fraction,
             bool respectFlipped) {
    const NSSize size = s_rep(rep).size;
    if (NSIsEmptyRect(destination) || NSIsEmptyRect(source) || size.width <= 0 || size.height <= 0)
        return;
    const bool upright = respectFlipped && isCurrentContextFlipped();
    paintInCurrentContext(operation, [&](QPainter& painter, const PaintState& state) {
        // The whole representation at the resolution the destination asks for.
        const double scale = deviceScale(painter);
        const QSize wanted(
            std::max(1L, std::lround(size.width * destination.size.width / source.size.width * scale)),
            std::max(1L, std::lround(size.height * destination.size.height / source.size.height * scale)));
        const QImage pixels = renderRep(rep, wanted, painter.device()->devicePixelRatioF());
        if (pixels.isNull())
            return;
        const double px = pixels.width() / size.width;
        const double py = pixels.height() / size.height;
        const QRectF from(source.origin.x * px, (size.height - NSMaxY(source)) * py, source.size.width * px,
                          source.size.height * py);
        painter.setOpacity(painter.opacity() * std::clamp(fraction, 0.0, 1.0));
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              state.interpolation != NSImageInterpolationNone);
        if (!upright) {
            painter.translate(destination.origin.x, NSMaxY(destination));
            painter.scale(1, -1);
            destination.origin = NSZeroPoint;
        }
        painter.drawImage(toQRectF(destination), pixels, from);
    });
}

void registerImageRepClass() {
    objc::ClassBuilder("NSImageRep", "NSObject")
        .storage(s_rep)
        .conforms("NSCopying")
        .method("size", [](id self, SEL) { return s_rep(self).size; })
        .method("setSize:", [](id self, SEL, NSSize size) { s_rep(self).size = size; })
        .method("pixelsWide", [](id self, SEL) { return s_rep(self).pixelsWide; })
        .method("pixelsHigh", [](id self, SEL) { return s_rep(self).pixelsHigh; })
        .method("setPixelsWide:", [](id self, SEL, NSInteger pixels) { s_rep(self).pixelsWide = pixels; })
        .method("setPixelsHigh:", [](id self, SEL, NSInteger pixels) { s_rep(self).pixelsHigh = pixels; })
        .method("hasAlpha", [](id self, SEL) { return BOOL(s_rep(self).hasAlpha); })
        .method("setAlpha:", [](id self, SEL, BOOL alpha) { s_rep(self).hasAlpha = alpha; })
        .method("isOpaque", [](id self, SEL) { return BOOL(!s_rep(self).hasAlpha); })
        .method("bitsPerSample", [](id, SEL) { return NSInteger(8); })
        .method("colorSpaceName", [](id, SEL) { return makeNSString("NSCalibratedRGBColorSpace"); })
        .method("draw",
                [](id self, SEL) {
                    drawRep(self, repRect(self), repRect(self), NSCompositingOperationSourceOver, 1, false);
                    return YES;
                })
        .method("drawAtPoint:",
                [](id self, SEL, NSPoint point) {
                    const NSSize size = s_rep(self).size;
                    drawRep(self, NSMakeRect(point.x, point.y, size.width, size.height), repRect(self),
                            NSCompositingOperationSourceOver, 1, false);
                    return YES;
                })
        .method("drawInRect:",
                [](id self, SEL, NSRect rect) {
                    drawRep(self, rect, repRect(self), NSCompositingOperationSourceOver, 1, false);
                    return YES;
                })
        .method("drawInRect:fromRect:operation:fraction:respectFlipped:hints:", &drawInRectFull)
        .method("CGImageForProposedRect:context:hints:", &repCGImageForRect)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::drawing
