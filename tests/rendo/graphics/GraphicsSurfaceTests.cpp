// Drawing pictures, and drawing through the CGContext that shares the Graphics' surface.

#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/cocoa/coregraphics/CGContext.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"

#include <QImage>
#include <QPainter>

namespace {

using kivo::test::DrawingTest;
using kivo::test::kBlue;
using kivo::test::kClear;
using kivo::test::kGreen;
using kivo::test::kRed;
using kivo::test::kWhite;
using rendo::New;
using rendo::Picture;

// A 2 × 2 picture: red, green on top; blue, white below.
rendo::Ref<Picture> quadrants() {
    auto picture = New<Picture>(2, 2);
    auto surface = picture->RGBSurface();
    surface->setPixel(0, 0, kRed);
    surface->setPixel(1, 0, kGreen);
    surface->setPixel(0, 1, kBlue);
    surface->setPixel(1, 1, kWhite);
    return picture;
}

rendo::Ref<Picture> filled(int size, rendo::Color color) {
    auto bitmap = New<Picture>(size, size);
    bitmap->Graphics()->setDrawingColor(color);
    bitmap->Graphics()->FillRect(0, 0, size, size);
    return bitmap;
}

TEST_F(DrawingTest, DrawPictureScalesTheSourceIntoTheDestination) {
    g->DrawPicture(quadrants(), 0, 0, 20, 20);
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(16, 3), kGreen);
    EXPECT_EQ(at(3, 16), kBlue);
    EXPECT_EQ(at(16, 16), kWhite);
}

TEST_F(DrawingTest, DrawPictureTakesOnlyTheSourceRectangle) {
    g->DrawPicture(quadrants(), 5, 5, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(at(5, 5), kWhite);
    EXPECT_EQ(at(14, 14), kWhite);
    EXPECT_EQ(at(4, 4), kClear);
    EXPECT_EQ(at(15, 15), kClear);
}

TEST_F(DrawingTest, DrawPictureAtItsOwnSizeAndWithNothingToDraw) {
    g->DrawPicture(quadrants(), 3, 4);
    EXPECT_EQ(at(3, 4), kRed);
    EXPECT_EQ(at(4, 5), kWhite);
    EXPECT_EQ(at(5, 4), kClear);
    g->DrawPicture(quadrants(), 10, 10, 0, 5);
    EXPECT_EQ(at(10, 10), kClear);
}

TEST(GraphicsPictures, SeveralBitmapsDrawTheOneForTheSurfacesScale) {
    auto picture = New<Picture>(10, 10, std::vector { filled(10, kRed), filled(20, kBlue) });
    auto plain = New<Picture>(10, 10);
    plain->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(kivo::test::pixel(plain, 5, 5), kRed);

    auto doubled = New<Picture>(20, 20);
    doubled->Graphics()->setScaleX(2);
    doubled->Graphics()->setScaleY(2);
    doubled->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(kivo::test::pixel(doubled, 19, 19), kBlue);
}

TEST_F(DrawingTest, DrawingAPictureIntoItselfCopiesItFirst) {
    g->FillRect(0, 0, 10, 10);
    g->DrawPicture(picture, 10, 10, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ(at(15, 15), kRed);
}

CGContextRef cgContextOf(rendo::Graphics& g) {
    return reinterpret_cast<CGContextRef>(g.Handle(rendo::Graphics::HandleTypeCGContext));
}

TEST_F(DrawingTest, HandleFiveIsOneContextWhoseBlendModeTheGraphicsObeys) {
    g->FillRect(0, 0, 20, 20);
    CGContextRef cg = cgContextOf(*g);
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cgContextOf(*g), cg);
    CGContextSetBlendMode(cg, kCGBlendModeClear);
    g->FillRect(0, 0, 5, 5);
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
    EXPECT_EQ(at(2, 2), kClear);
    EXPECT_EQ(at(7, 7), kRed);
}

// A picture's context has y upward from the bottom, in the Graphics' points.
TEST(GraphicsCGContext, PictureContextIsInPointsWithYUpward) {
    auto picture = New<Picture>(40, 40);
    auto g = picture->Graphics();
    g->setScaleX(2);
    g->setScaleY(2);
    CGContextRef cg = cgContextOf(*g);
    CGContextSetRGBFillColor(cg, 0, 0, 1, 1);
    CGContextFillRect(cg, CGRectMake(0, 0, 5, 5));
    EXPECT_EQ(kivo::test::pixel(picture, 2, 37), kBlue);
    EXPECT_EQ(kivo::test::pixel(picture, 2, 2), kClear);

    // The context's transform moves the Graphics' drawing too; x points the same way in both.
    CGContextTranslateCTM(cg, 10, 0);
    g->setDrawingColor(kRed);
    g->FillRect(0, 0, 2, 2);
    EXPECT_EQ(kivo::test::pixel(picture, 21, 1), kRed);
    EXPECT_EQ(kivo::test::pixel(picture, 1, 1), kClear);
}

TEST(GraphicsCGContext, EndingThePaintDetachesTheContext) {
    QImage backing(10, 10, QImage::Format_ARGB32_Premultiplied);
    backing.fill(Qt::transparent);
    QPainter painter(&backing);
    auto g = rendo::detail::makeGraphics(painter, 10, 10, 1, true);
    CGContextRef cg = cgContextOf(*g);
    CGContextRetain(cg);
    rendo::detail::endGraphics(*g);
    painter.end();
    CGContextSetRGBFillColor(cg, 1, 0, 0, 1);
    CGContextFillRect(cg, CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(qAlpha(backing.pixel(5, 5)), 0);
    CGContextRelease(cg);
    EXPECT_THROW(g->Handle(rendo::Graphics::HandleTypeCGContext), rendo::UnsupportedOperationException);
}

} // namespace
