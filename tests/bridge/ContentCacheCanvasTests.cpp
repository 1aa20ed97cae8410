// The cached-image canvas: it owns one retain on its image, paints it upright and stretched over its
// whole area, and lets it go when emptied or closed.

#include "bridge/graphics/contentCacheCanvas.h"
#include "platform/cocoa/CoreFoundation.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/Window.h"
#include "tests/bridge/BridgeTest.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <cstdlib>

namespace kivo::test {
namespace {

constexpr int kTitleBar = 28;
const QColor kTopLeft(255, 0, 0);
const QColor kTopRight(0, 255, 0);
const QColor kBottomLeft(0, 0, 255);
const QColor kBottomRight(255, 255, 0);

bool near(const QColor& actual, const QColor& expected) {
    return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

class ContentCacheCanvasTest : public BridgeTest {
protected:
    ContentCacheCanvasTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 200, 128));
        canvas->setLeft(10);
        canvas->setTop(10);
        canvas->setWidth(40);
        canvas->setHeight(30);
        window->AddControl(canvas);
        window->Show();
    }
    ~ContentCacheCanvasTest() override {
        window->closeForQuit();
        CGImageRelease(image);
    }

    // A 2 x 2 image with a different colour in each corner, row 0 at the top, owned by the test.
    static CGImageRef quadrants() {
        QImage pixels(2, 2, QImage::Format_ARGB32);
        pixels.setPixelColor(0, 0, kTopLeft);
        pixels.setPixelColor(1, 0, kTopRight);
        pixels.setPixelColor(0, 1, kBottomLeft);
        pixels.setPixelColor(1, 1, kBottomRight);
        return cocoa::makeCGImage(pixels);
    }

    static CFIndex retains(CGImageRef held) { return CFGetRetainCount(held); }

    // The canvas as the screen shows it, at its current size.
    QImage shown() {
        return renderWindow(window).copy(canvas->Left(), kTitleBar + canvas->Top(), canvas->Width(),
                                         canvas->Height());
    }

    // Whether the picture shows the image stretched over it: each corner of the picture has the colour
    // of the same corner of the image (points a little inside, clear of the blending between them).
    static ::testing::AssertionResult showsQuadrants(const QImage& picture) {
        const int right = picture.width() - 3;
        const int bottom = picture.height() - 3;
        const struct {
            QPoint point;
            QColor colour;
        } corners[] = { { { 2, 2 }, kTopLeft },
                        { { right, 2 }, kTopRight },
                        { { 2, bottom }, kBottomLeft },
                        { { right, bottom }, kBottomRight } };
        for (const auto& corner : corners)
            if (!near(picture.pixelColor(corner.point), corner.colour))
                return ::testing::AssertionFailure()
                       << "at (" << corner.point.x() << ", " << corner.point.y() << ") "
                       << picture.pixelColor(corner.point).name().toStdString() << ", expected "
                       << corner.colour.name().toStdString();
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult showsOnlyBackground(const QImage& picture) {
        const QColor background = QApplication::palette().color(QPalette::Window);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != background)
                    return ::testing::AssertionFailure() << "painted at (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }

    bool needsDisplay() const { return objc::send<BOOL>(objc::toId(canvas->Handle()), "needsDisplay"_sel); }

    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<bridge::contentCacheCanvas> canvas = rendo::New<bridge::contentCacheCanvas>();
    CGImageRef image = quadrants();
};

TEST_F(ContentCacheCanvasTest, ShowsTheImageUprightAndStretched) {
    EXPECT_TRUE(showsOnlyBackground(shown()));
    canvas->setCachedImage(image);
    EXPECT_EQ(canvas->cachedImage(), image);
    EXPECT_TRUE(showsQuadrants(shown()));
}

// The snapshot laid over the content it was taken from looks like that content.
TEST_F(ContentCacheCanvasTest, ASnapshotOfTheContentCoversItUnchanged) {
    window->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(200, 30, 30));
        g->FillRectangle(0, 0, g->Width(), 20);
        g->setDrawingColor(rendo::RGB(30, 30, 200));
        g->FillRectangle(0, 20, g->Width(), g->Height() - 20);
    };
    canvas->setTransparent(true);
    const QImage content = shown();
    ASSERT_EQ(content.pixelColor(5, 5), QColor(200, 30, 30));
    ASSERT_EQ(content.pixelColor(5, 25), QColor(30, 30, 200));
    CGImageRef snapshot = cocoa::makeCGImage(content);
    canvas->setTransparent(false);
    canvas->setCachedImage(snapshot);
    CGImageRelease(snapshot);

    EXPECT_EQ(shown().convertToFormat(QImage::Format_RGB32), content.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ContentCacheCanvasTest, AResizedCanvasStretchesTheImageToItsNewSize) {
    canvas->setCachedImage(image);
    ASSERT_TRUE(showsQuadrants(shown()));
    canvas->setWidth(90);
    canvas->setHeight(70);
    const QImage picture = shown();
    ASSERT_EQ(picture.size(), QSize(90, 70));
    EXPECT_TRUE(showsQuadrants(picture));
}

TEST_F(ContentCacheCanvasTest, TheCanvasHoldsOneRetainWhateverIsAssigned) {
    const CFIndex own = retains(image);
    canvas->setCachedImage(image);
    EXPECT_EQ(retains(image), own + 1);

    CGImageRef sole = quadrants();
    canvas->setCachedImage(sole);
    EXPECT_EQ(retains(image), own);
    CGImageRelease(sole);
    ASSERT_EQ(retains(sole), 1);
    // The canvas is the only owner: assigning the image again must not free it on the way.
    canvas->setCachedImage(sole);
    EXPECT_EQ(retains(sole), 1);
    EXPECT_TRUE(showsQuadrants(shown()));

    canvas->setCachedImage(image);
    EXPECT_EQ(retains(image), own + 1);
}

TEST_F(ContentCacheCanvasTest, AssigningNothingReleasesAndRedrawsEmpty) {
    const CFIndex own = retains(image);
    canvas->setCachedImage(image);
    ASSERT_TRUE(showsQuadrants(shown()));
    ASSERT_FALSE(needsDisplay());

    canvas->setCachedImage(nullptr);

    EXPECT_TRUE(needsDisplay());
    EXPECT_EQ(canvas->cachedImage(), nullptr);
    EXPECT_EQ(retains(image), own);
    EXPECT_TRUE(showsOnlyBackground(shown()));
}

TEST_F(ContentCacheCanvasTest, ReleasingTheImageAsksForNoRedraw) {
    const CFIndex own = retains(image);
    shown();
    canvas->releaseImage();
    EXPECT_FALSE(needsDisplay()) << "empty canvas";

    canvas->setCachedImage(image);
    ASSERT_TRUE(showsQuadrants(shown()));
    canvas->releaseImage();
    EXPECT_FALSE(needsDisplay());
    EXPECT_EQ(canvas->cachedImage(), nullptr);
    EXPECT_EQ(retains(image), own);
    canvas->releaseImage();
    EXPECT_EQ(retains(image), own);
    // The next paint, whatever causes it, draws nothing.
    canvas->Invalidate();
    EXPECT_TRUE(showsOnlyBackground(shown()));
}

TEST_F(ContentCacheCanvasTest, ClosingTheWindowReleasesTheImageOnce) {
    const CFIndex own = retains(image);
    canvas->setCachedImage(image);
    window->close();
    ASSERT_TRUE(runUntil([&] { return !window->Visible(); }));
    EXPECT_EQ(canvas->cachedImage(), nullptr);
    EXPECT_EQ(retains(image), own);
    canvas.reset();
    EXPECT_EQ(retains(image), own);
}

TEST_F(ContentCacheCanvasTest, ACanvasDroppedWithoutClosingGivesItsRetainBack) {
    const CFIndex own = retains(image);
    auto loose = rendo::New<bridge::contentCacheCanvas>();
    loose->setCachedImage(image);
    loose.reset();
    EXPECT_EQ(retains(image), own);
}

// The canvas handles Paint and Close itself and keeps them: the owner has not implemented them and
// cannot.
TEST_F(ContentCacheCanvasTest, PaintAndCloseAreTheCanvasOwn) {
    EXPECT_FALSE(canvas->IsEventImplemented("Paint"));
    EXPECT_FALSE(canvas->IsEventImplemented("Close"));
    EXPECT_TRUE(canvas->Paint.isHandled());
    EXPECT_THROW(
        canvas->Close = [] {}, rendo::UnsupportedOperationException);
    EXPECT_THROW(
        AddHandler(canvas->Paint, [](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {}),
        rendo::UnsupportedOperationException);
}

} // namespace
} // namespace kivo::test
