#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/cocoa/coregraphics/TransientImageQt.h"

#include <QPainter>

#include <algorithm>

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

} // namespace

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
