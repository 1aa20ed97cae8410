#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/cocoa/coregraphics/TransientImageQt.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace kivo::test {

namespace {

bool allTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        if (std::any_of(line, line + image.bytesPerLine(), [](uchar byte) { return byte != 0; }))
            return false;
    }
    return true;
}

// Draws in a transparency layer, through `begin`, what a tinted icon and its neighbours draw: a fill
// running past the layer, a tint over it in source-atop, and a half-transparent layer within it
// holding a fill and a shadowed fill.
template <class Begin> QImage drawnThroughALayer(qreal scale, CGFloat shift, CGRect bounds, Begin begin) {
    objc::AutoreleasePool pool;
    QImage image(QSize(60, 40) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    ContextPtr context(cocoa::makeCGContextForPainter(&painter, 40, true));
    CGContextRef cg = context.get();
    CGContextTranslateCTM(cg, shift, shift);
    CGContextSaveGState(cg);
    begin(cg, bounds);
    CGContextSetRGBFillColor(cg, 1, 0, 0, 1);
    CGContextFillRect(cg, CGRectMake(-5, 4, 70, 6));
    CGContextSetBlendMode(cg, kCGBlendModeSourceAtop);
    CGContextSetRGBFillColor(cg, 0, 0, 1, 0.7);
    CGContextFillRect(cg, CGRectMake(10, 0, 20, 40));
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
    CGContextSetAlpha(cg, 0.5);
    CGContextBeginTransparencyLayerWithRect(cg, CGRectMake(bounds.origin.x, 12, 9, 9), nil);
    CGContextFillRect(cg, CGRectMake(0, 0, 60, 40));
    CGContextSetShadow(cg, CGSizeMake(2, -2), 3);
    CGContextSetRGBFillColor(cg, 0, 0.6, 0, 1);
    CGContextFillRect(cg, CGRectMake(bounds.origin.x + 2, 14, 6, 6));
    CGContextEndTransparencyLayer(cg);
    CGContextEndTransparencyLayer(cg);
    CGContextRestoreGState(cg);
    cocoa::detachCGContext(cg);
    return image;
}

} // namespace

// A layer clipped to a rectangle may hold only the pixels the rectangle reaches: it draws exactly
// what a layer of the whole surface draws under a clip to that rectangle, at any scale, with
// fractional bounds, bounds partly or wholly off the surface, and layers and shadows inside it.
TEST(TransientImage, LayerClippedToARectDrawsAsAWholeLayerUnderThatClip) {
    const struct {
        CGRect bounds;
        bool onTheSurface;
    } cases[] = { { CGRectMake(12, 3, 20, 24), true },
                  { CGRectMake(12.3, 2.6, 19.5, 24.2), true },
                  { CGRectMake(40, -8, 40, 30), true },
                  { CGRectMake(70, 50, 10, 10), false } };
    for (const qreal scale : { 1.0, 2.0 })
        for (const CGFloat shift : { 0.0, 0.25 })
            for (const auto& [bounds, onTheSurface] : cases) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", shift " << shift << ", bounds at "
                                                << bounds.origin.x << "," << bounds.origin.y);
                const QImage bounded =
                    drawnThroughALayer(scale, shift, bounds, [](CGContextRef cg, CGRect rect) {
                        CGContextBeginTransparencyLayerWithRect(cg, rect, nil);
                    });
                const QImage whole =
                    drawnThroughALayer(scale, shift, bounds, [](CGContextRef cg, CGRect rect) {
                        CGContextClipToRect(cg, rect);
                        CGContextBeginTransparencyLayer(cg, nil);
                    });
                EXPECT_EQ(bounded, whole);
                QImage blank(bounded.size(), bounded.format());
                blank.setDevicePixelRatio(scale);
                blank.fill(Qt::white);
                EXPECT_EQ(bounded != blank, onTheSurface);
            }
}

// Shadowed fills whose shadows fall a long way, some from outside `clip` into it: a rectangle, an
// ellipse well above the clip whose shadow drops into it, and a ring filled even-odd under a clip to
// itself, its inner shadow cast by a square around it.
QImage shadowedFills(qreal scale, std::optional<QRect> painterClip, std::optional<CGRect> contextClip) {
    objc::AutoreleasePool pool;
    QImage image(QSize(120, 90) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (painterClip)
        painter.setClipRect(*painterClip);
    ContextPtr context(cocoa::makeCGContextForPainter(&painter, 90, true));
    CGContextRef cg = context.get();
    if (contextClip)
        CGContextClipToRect(cg, *contextClip);
    CGContextSetRGBFillColor(cg, 0.9, 0.2, 0.1, 1);
    CGContextSetShadow(cg, CGSizeMake(2, -2), 3);
    CGContextFillRect(cg, CGRectMake(10, 10, 20, 15));
    CGContextSetShadow(cg, CGSizeMake(3, -25), 8);
    CGContextFillEllipseInRect(cg, CGRectMake(40, 2, 24, 12));
    CGContextSaveGState(cg);
    CGContextAddEllipseInRect(cg, CGRectMake(70, 30, 40, 40));
    CGContextAddEllipseInRect(cg, CGRectMake(74, 34, 32, 32));
    CGContextEOClip(cg);
    CGContextSetShadow(cg, CGSizeMake(0, -1), 3);
    CGContextAddRect(cg, CGRectMake(66, 26, 48, 48));
    CGContextAddEllipseInRect(cg, CGRectMake(70, 30, 40, 40));
    CGContextAddEllipseInRect(cg, CGRectMake(74, 34, 32, 32));
    CGContextEOFillPath(cg);
    CGContextRestoreGState(cg);
    cocoa::detachCGContext(cg);
    return image;
}

// A shadow is the blur of the whole shape, whatever part of it the clip lets show: drawn under a clip
// (the painter's, as a view drawn by its ancestor has, or the context's), the fills give, inside the
// clip, the very pixels they give without it, and leave the rest as it was.
TEST(TransientImage, ShadowsUnderAClipDrawAsWithoutIt) {
    const QRect clip(25, 20, 70, 45);
    for (const qreal scale : { 1.0, 2.0 })
        for (const bool painterClips : { true, false }) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << scale << (painterClips ? ", painter" : ", context") << " clip");
            const QImage clipped =
                painterClips ? shadowedFills(scale, clip, std::nullopt)
                             : shadowedFills(scale, std::nullopt,
                                             CGRectMake(clip.x(), clip.y(), clip.width(), clip.height()));
            QImage expected = shadowedFills(scale, std::nullopt, std::nullopt);
            QImage white(expected.size(), expected.format());
            white.setDevicePixelRatio(scale);
            white.fill(Qt::white);
            {
                QPainter outside(&expected);
                outside.setClipRegion(QRegion(0, 0, 120, 90) - QRegion(clip));
                outside.setCompositionMode(QPainter::CompositionMode_Source);
                outside.drawImage(QPoint(), white);
            }
            EXPECT_EQ(clipped, expected);
        }
}

// Small images come from the heap, large ones are mapped: both read transparent, keep what is drawn,
// and a copy keeps the pixels once the image it was copied from is gone.
TEST(TransientImage, ReadsTransparentAndKeepsItsPixelsForItsCopies) {
    for (const QSize size : { QSize(10, 8), QSize(400, 300), QSize(333, 217) }) {
        SCOPED_TRACE(size.width());
        QImage copy;
        {
            QImage image = cocoa::transientImage(size * 2, QImage::Format_ARGB32_Premultiplied, 2);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), size * 2);
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(image.devicePixelRatio(), 2);
            EXPECT_TRUE(allTransparent(image));
            QPainter painter(&image);
            painter.fillRect(QRectF(1, 1, 2, 2), Qt::red);
            painter.end();
            copy = image;
        }
        EXPECT_EQ(copy.pixelColor(3, 3), QColor(Qt::red));
        EXPECT_EQ(copy.pixelColor(size.width() * 2 - 1, size.height() * 2 - 1), QColor(Qt::transparent));
    }
    EXPECT_TRUE(cocoa::transientImage(QSize(0, 10), QImage::Format_ARGB32_Premultiplied, 1).isNull());
}

// A transparency layer on a device large enough for a mapped layer covers only what was drawn in it.
TEST(TransientImage, LayerOnALargeDeviceCoversOnlyItsDrawing) {
    objc::AutoreleasePool pool;
    QImage image(500, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ContextPtr context(cocoa::makeCGContextForPainter(&painter, 400, true));
    CGContextBeginTransparencyLayerWithRect(context.get(), CGRectMake(0, 0, 100, 100), nil);
    CGContextSetRGBFillColor(context.get(), 1, 0, 0, 1);
    CGContextFillRect(context.get(), CGRectMake(10, 10, 20, 20));
    CGContextSetBlendMode(context.get(), kCGBlendModeSourceAtop);
    CGContextSetRGBFillColor(context.get(), 0, 0, 1, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 500, 400));
    CGContextEndTransparencyLayer(context.get());
    cocoa::detachCGContext(context.get());
    painter.end();
    EXPECT_TRUE(near(image.pixelColor(20, 20), kBlue));
    for (const QPoint point : { QPoint(5, 5), QPoint(50, 50), QPoint(300, 200), QPoint(499, 399) })
        EXPECT_TRUE(near(image.pixelColor(point), kWhite)) << point.x() << "," << point.y();
}

} // namespace kivo::test
