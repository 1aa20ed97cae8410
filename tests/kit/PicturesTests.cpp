#include "kit/util/Pictures.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class PicturesTest : public KitTest {
protected:
    // An opaque red image of that size in points, one pixel per point.
    static id redImage(int width, int height) {
        QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::red);
        return cocoa::makeNSImage(pixels, NSMakeSize(width, height));
    }
    static rendo::Color pixel(const rendo::Ref<rendo::Picture>& picture, int x, int y) {
        return picture->RGBSurface()->Pixel(x, y);
    }
};

TEST_F(PicturesTest, APictureWithItsDoubleResolutionRendering) {
    auto picture = KIVO::rendoPictureFromNSImage(redImage(8, 4), 16, 16, 1, true);
    ASSERT_EQ(picture->ImageCount(), 2);
    EXPECT_EQ(picture->Width(), 16);
    auto single = picture->IndexedImage(0), doubled = picture->IndexedImage(1);
    EXPECT_EQ(single->Width(), 16);
    EXPECT_EQ(doubled->Width(), 32);
    EXPECT_EQ(doubled->Height(), 32);
    for (const auto& [bitmap, far] : { std::pair { single, 15 }, std::pair { doubled, 31 } }) {
        EXPECT_EQ(pixel(bitmap, 0, 0), rendo::RGB(255, 0, 0)) << bitmap->Width();
        EXPECT_EQ(pixel(bitmap, far, far), rendo::RGB(255, 0, 0)) << "stretched over the whole bitmap";
    }
    auto plain = KIVO::rendoPictureFromNSImage(redImage(8, 8), 16, 16, 1, false);
    EXPECT_EQ(plain->ImageCount(), 0);
    auto empty = KIVO::rendoPictureFromNSImage(nil, 16, 16, 1, false);
    EXPECT_EQ(pixel(empty, 8, 8).Transparency(), 255) << "nothing drawn";
}

TEST_F(PicturesTest, DrawingHalfTransparentOverWhatIsThere) {
    auto picture = rendo::New<rendo::Picture>(10, 10);
    auto g = picture->Graphics();
    g->setDrawingColor(rendo::RGB(255, 255, 255));
    g->FillRectangle(0, 0, 10, 10);
    KIVO::drawNSImage(g, redImage(4, 4), 0, 0, 10, 10, 0.5, AppKit::NSCompositingOperation::sourceOver);
    const rendo::Color blended = pixel(picture, 5, 5);
    EXPECT_EQ(blended.Red(), 255);
    EXPECT_NEAR(blended.Green(), 128, 2);
    EXPECT_NEAR(blended.Blue(), 128, 2);
}

TEST_F(PicturesTest, APictureAsAnNSImageHasOneRepresentationPerBitmap) {
    auto picture = KIVO::rendoPictureFromNSImage(redImage(8, 8), 16, 16, 1, true);
    id image = KIVO::NSImage(picture);
    EXPECT_TRUE(NSEqualSizes(objc::send<NSSize>(image, "size"_sel), NSMakeSize(16, 16)));
    id reps = objc::send<id>(image, "representations"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(reps, "count"_sel), 2u);
    EXPECT_EQ(
        objc::send<NSInteger>(objc::send<id>(reps, "objectAtIndex:"_sel, NSUInteger(1)), "pixelsWide"_sel),
        32);
    objc_release(image);
    EXPECT_THROW(KIVO::NSImage(nullptr), rendo::NilObjectException);
    EXPECT_THROW(picture->CopyOSHandle(3), rendo::UnsupportedOperationException);
}

TEST_F(PicturesTest, AnImageWellShowsAnNSImageAndNilEmptiesIt) {
    auto well = rendo::New<rendo::ImageWell>();
    makeFrameworkWindow()->AddControl(well);
    id image = redImage(12, 10);
    KIVO::setNSImage(well, image);
    ASSERT_TRUE(well->Image());
    EXPECT_EQ(well->Image()->Width(), 12);
    ASSERT_EQ(well->Image()->ImageCount(), 2) << "a bitmap for each of the two backing scales";
    EXPECT_EQ(well->Image()->IndexedImage(1)->Width(), 24);
    EXPECT_EQ(pixel(well->Image()->IndexedImage(1), 23, 19), rendo::RGB(255, 0, 0));
    EXPECT_EQ(objc::send<id>(objc::toId(well->Handle()), "image"_sel), image);
    KIVO::setNSImage(well, nil);
    EXPECT_FALSE(well->Image());
    EXPECT_EQ(objc::send<id>(objc::toId(well->Handle()), "image"_sel), nil);
}

TEST_F(PicturesTest, ASnapshotOfAViewAsItLooks) {
    auto window = makeFrameworkWindow();
    auto canvas = rendo::New<rendo::Canvas>();
    canvas->setWidth(40);
    canvas->setHeight(30);
    canvas->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    window->AddControl(canvas);
    window->Show();
    CGImageRef snapshot = KIVO::copyViewAsCGImage(canvas);
    ASSERT_TRUE(snapshot);
    const double scale = objc::send<double>(objc::toId(window->Handle()), "backingScaleFactor"_sel);
    EXPECT_EQ(CGImageGetWidth(snapshot), std::size_t(40 * scale));
    EXPECT_EQ(CGImageGetHeight(snapshot), std::size_t(30 * scale));
    id rep = objc::send<id>(objc::send<id>(NSClassFromString("NSBitmapImageRep"), "alloc"_sel),
                            "initWithCGImage:"_sel, snapshot);
    id color = objc::send<id>(rep, "colorAtX:y:"_sel, NSInteger(5), NSInteger(5));
    EXPECT_EQ(objc::send<double>(color, "blueComponent"_sel), 1);
    EXPECT_EQ(objc::send<double>(color, "redComponent"_sel), 0);
    objc_release(rep);
}

TEST_F(PicturesTest, MarchingAntsStepThroughElevenPhasesAndLeaveTheGraphicsPlain) {
    auto picture = rendo::New<rendo::Picture>(40, 40);
    auto g = picture->Graphics();
    g->setAntiAliased(false);
    KIVO::setMarchingAntzPhaseForTesting(10);
    KIVO::drawMarchingAntz(g, 2, 2, 30, 30, rendo::RGB(0, 0, 0));
    EXPECT_EQ(KIVO::marchingAntzPhase(), 0) << "the phase after 10 is 0";
    KIVO::drawMarchingAntz(g, 2, 2, 30, 30, rendo::RGB(0, 0, 0));
    EXPECT_EQ(KIVO::marchingAntzPhase(), 0) << "less than 6 ticks later the phase stays";
    EXPECT_TRUE(g->AntiAliased());
    EXPECT_TRUE(g->LineDash().empty());
    EXPECT_EQ(g->DrawingColor(), rendo::RGB(0, 0, 0));
    bool white = false, black = false;
    for (int x = 2; x < 32; ++x) {
        white = white || pixel(picture, x, 2) == rendo::RGB(255, 255, 255);
        black = black || pixel(picture, x, 2) == rendo::RGB(0, 0, 0);
    }
    EXPECT_TRUE(white && black) << "dashes over a white frame";
}

} // namespace
} // namespace kivo::test
