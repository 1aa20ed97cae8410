// The graphics page and its canvases, driven through their window: the pattern canvas's grid
// following the appearance and the dropped image staying, the demo canvases centred on the quarter
// lines, the rotation example's knob (drag, Shift snap, hover, fades, rotate gestures) and the
// cursor demo's opening selection; the page pictured as a PNG beside the test.

#include "bridge/appkit/ThemeColors.h"
#include "demo/pages/devtools/pageGraphics.h"
#include "kit/animation/VqAnimator.h"
#include "platform/rendo/system/Keyboard.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DragInput.h"
#include "tests/demo/ShownInk.h"
#include "tests/support/Gestures.h"
#include "tests/support/RenderWindow.h"

#include <QPainter>

#include <fstream>

namespace kivo::test {

namespace {

class GraphicsPageTest : public DemoPageTest {
protected:
    GraphicsPageTest() {
        window->setWidth(800);
        window->setHeight(600);
        page->EmbedWithin(window, 0, 0, 800, 600);
        window->Show();
        processEvents();
    }
    ~GraphicsPageTest() override { rendo::Keyboard::setStateForTesting(std::nullopt); }

    const rendo::Ref<rotationExampleCanvas>& rotation() const { return page->rotationExampleCanvas1(); }
    const rendo::Ref<repeatingPatternCanvas>& pattern() const { return page->repeatingPatternCanvas1(); }

    QWidget* widget(const rendo::Ref<rendo::RectControl>& control) const {
        return widgetOf(control->nativeView());
    }
    QPoint inWindow(const rendo::Ref<rendo::RectControl>& control, QPoint at) const {
        return widget(control)->mapTo(widget(control)->window(), at);
    }
    QWindow* qtWindow() const { return widget(rotation())->window()->windowHandle(); }

    // Presses at the first point of the rotation example, drags through the others, releases there.
    void dragOnRotation(const std::vector<QPoint>& points) {
        QTest::mousePress(qtWindow(), Qt::LeftButton, {}, inWindow(rotation(), points.front()));
        for (std::size_t index = 1; index < points.size(); ++index)
            QTest::mouseMove(qtWindow(), inWindow(rotation(), points[index]));
        QTest::mouseRelease(qtWindow(), Qt::LeftButton, {}, inWindow(rotation(), points.back()));
        processEvents();
    }

    void setAppearance(const char* name) {
        id appearance = objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, ns(name));
        objc::send<void>(objc::toId(pattern()->Handle()), "setAppearance:"_sel, appearance);
        processEvents();
    }

    QImage picture() { return renderWindow(window); }
    // A pixel of the pattern canvas at a point of its own, away from the demo canvases.
    QRgb patternPixel(const QImage& image, QPoint at) const { return image.pixel(inWindow(pattern(), at)); }

    // Drags the files over the pattern canvas (where the check box is not) and drops them.
    void dropOnPattern(const QMimeData& data) {
        page->CheckBox1()->setVisible(false);
        DragInput input(pattern());
        input.enter(data);
        input.drop(data);
        processEvents();
    }

    static std::filesystem::path writePng(const std::filesystem::path& path, QColor color) {
        QImage tile(5, 3, QImage::Format_RGB32);
        tile.fill(color);
        tile.save(QString::fromStdString(path.string()));
        return path;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageGraphics> page = rendo::New<pageGraphics>();
};

} // namespace

TEST_F(GraphicsPageTest, TheDemoCanvasesAreCentredOnTheQuarterLinesWithTheirLeftsCut) {
    for (const auto& [width, rotationLeft, cursorLeft] :
         { std::tuple { 800, 25, 425 }, std::tuple { 1001, 75, 575 }, std::tuple { 660, -10, 320 } }) {
        page->setWidth(width);
        page->updateLayout();
        EXPECT_EQ(rotation()->Left() - page->Left(), rotationLeft) << width;
        EXPECT_EQ(page->cursorDemoClass1()->Left() - page->Left(), cursorLeft) << width;
    }
}

TEST_F(GraphicsPageTest, TheCursorDemoOpensWithACentredSelectionAndAnts) {
    const auto& demo = page->cursorDemoClass1();
    EXPECT_TRUE(NSEqualRects(demo->selectionRect, NSMakeRect(125, 125, 100, 100)));
    EXPECT_EQ(demo->hitTestResult.userValue, 1);
    EXPECT_TRUE(demo->updateTimer());
    EXPECT_TRUE(demo->snapToGuides);
}

// The grid is built at the first paint, rebuilt in the new appearance's colours; a supplied colour
// stays, and 0 changes nothing.
TEST_F(GraphicsPageTest, TheGridFollowsTheAppearanceUntilAnImageIsSupplied) {
    QImage light = picture();
    const std::int64_t grid = pattern()->backgroundNSColor();
    ASSERT_NE(grid, 0);
    EXPECT_TRUE(pattern()->usingGridPattern());
    // The tiles start at the top left: an 8-point square of the first colour, then one of the second.
    EXPECT_NE(patternPixel(light, { 402, 420 }), patternPixel(light, { 410, 420 }));
    setAppearance("NSAppearanceNameDarkAqua");
    const QImage dark = picture();
    EXPECT_NE(pattern()->backgroundNSColor(), grid);
    EXPECT_NE(patternPixel(dark, { 402, 420 }), patternPixel(light, { 402, 420 }));

    pattern()->setBackgroundNSColor(0);
    EXPECT_TRUE(pattern()->usingGridPattern());
    id red = objc::send<id>(classNamed("NSColor"), "redColor"_sel);
    pattern()->setBackgroundNSColor(objc::toInteger(red));
    EXPECT_FALSE(pattern()->usingGridPattern());
    setAppearance("NSAppearanceNameAqua");
    EXPECT_EQ(pattern()->backgroundNSColor(), objc::toInteger(red));
    EXPECT_EQ(qRed(patternPixel(picture(), { 402, 420 })), 255);
}

// The hint at the canvas's foot lies on the card's white in either appearance and reads there by
// 4.5:1: in the dark it once took the dark appearance's blue, #0984FF, 3.65:1 on white. Its ground is
// the card (the band below the knob's track, inside the card's sides and above its border).
TEST_F(GraphicsPageTest, TheHintReadsOnTheWhiteCardInEitherAppearance) {
    for (const char* name : { "NSAppearanceNameAqua", "NSAppearanceNameDarkAqua" }) {
        SCOPED_TRACE(name);
        setAppearance(name);
        // The program reads the system's colours at start and on each change of appearance.
        macOSThemeColors::updateColors();
        rotation()->Invalidate();
        const QImage drawn = picture();
        const QRect hint(inWindow(rotation(), QPoint(95, 300)), QSize(160, 22));
        const inkMeasure found = measureInk(drawn, withoutText(drawn, hint), hint);
        EXPECT_EQ(found.ground, qRgb(255, 255, 255));
        EXPECT_GE(found.ratio, 4.5) << QColor(found.ink).name().toStdString();
    }
}

// Drops: a text is refused, two images give the first, an unreadable image changes nothing.
TEST_F(GraphicsPageTest, TheFirstDroppedImageBecomesThePattern) {
    picture();
    const std::int64_t grid = pattern()->backgroundNSColor();
    dropOnPattern(*draggedFiles({}));
    EXPECT_EQ(pattern()->backgroundNSColor(), grid) << "no file";
    const auto text = folder() / "notes.txt";
    std::ofstream(text) << "text";
    dropOnPattern(*draggedFiles({ text }));
    EXPECT_EQ(pattern()->backgroundNSColor(), grid) << "a text file";
    const auto broken = folder() / "broken.png";
    std::ofstream(broken) << "not an image";
    dropOnPattern(*draggedFiles({ broken }));
    EXPECT_EQ(pattern()->backgroundNSColor(), grid) << "an unreadable image";
    EXPECT_TRUE(pattern()->usingGridPattern());

    dropOnPattern(*draggedFiles(
        { writePng(folder() / "blue.png", Qt::blue), writePng(folder() / "green.png", Qt::green) }));
    EXPECT_FALSE(pattern()->usingGridPattern());
    const QRgb pixel = patternPixel(picture(), { 402, 420 });
    EXPECT_EQ(qBlue(pixel), 255);
    EXPECT_EQ(qGreen(pixel), 0);
    setAppearance("NSAppearanceNameDarkAqua");
    EXPECT_EQ(qBlue(patternPixel(picture(), { 402, 420 })), 255) << "the image stays";
}

TEST_F(GraphicsPageTest, TheKnobStartsAtTheLeftAndADragToTheBottomGives90) {
    EXPECT_EQ(rotation()->rotationKnob().x, 77.5);
    EXPECT_EQ(rotation()->rotationKnob().y, 175);
    EXPECT_EQ(rotation()->knobAlpha(), 1);
    EXPECT_EQ(rotation()->trackAlpha(), 0.5);
    dragOnRotation({ { 60, 175 }, { 175, 273 } });
    EXPECT_EQ(rotation()->rotationAngle(), 0) << "a press 17.5 from the knob starts nothing";
    dragOnRotation({ { 78, 175 }, { 120, 250 }, { 175, 273 } });
    EXPECT_DOUBLE_EQ(rotation()->rotationAngle(), 90);
    EXPECT_NEAR(rotation()->rotationKnob().x, 175, 1e-9);
    EXPECT_NEAR(rotation()->rotationKnob().y, 272.5, 1e-9);
    EXPECT_EQ(rotation()->trackAlpha(), 1) << "released on the knob";

    rendo::Keyboard::setStateForTesting(rendo::Keyboard::State { .shift = true, .keys = {} });
    dragOnRotation({ { 175, 272 }, { 100, 230 } });
    EXPECT_EQ(rotation()->rotationAngle(), 30) << "36.25 snapped";
}

TEST_F(GraphicsPageTest, ShiftSnapsToTheLargestMultipleOf15NotAbove) {
    for (const auto& [angle, snapped] : { std::pair { 37.6, 30.0 },
                                          { 44.9, 30.0 },
                                          { 45.0, 45.0 },
                                          { 0.0, 0.0 },
                                          { -37.6, -45.0 },
                                          { -0.5, -15.0 },
                                          { -45.0, -45.0 },
                                          { 400.0, 390.0 } })
        EXPECT_EQ(rotationExampleCanvas::snappedAngle(angle), snapped) << angle;
}

TEST_F(GraphicsPageTest, TwoFullRotateGesturesGive720) {
    nativeGesture(widget(rotation()), Qt::RotateNativeGesture, { 360, 360 }, QPointF(175, 175));
    EXPECT_EQ(std::abs(rotation()->rotationAngle()), 720);
}

// Hover-only: hidden until the pointer enters; without animation it shows and hides at once.
TEST_F(GraphicsPageTest, TheCheckBoxHidesTheHandlesUntilThePointerIsOver) {
    AnimationSwitch still(false);
    clickInside(page->CheckBox1());
    EXPECT_TRUE(rotation()->onlyShowHandlesOnMouseOver());
    EXPECT_EQ(rotation()->knobAlpha(), 0);
    QTest::mouseMove(qtWindow(), inWindow(rotation(), { 175, 100 }));
    processEvents();
    EXPECT_TRUE(rotation()->mouseWithin());
    EXPECT_EQ(rotation()->knobAlpha(), 1);
    rotation()->setMouseWithin(false);
    EXPECT_EQ(rotation()->knobAlpha(), 0);
    clickInside(page->CheckBox1());
    EXPECT_EQ(rotation()->knobAlpha(), 1);
}

// A long fade in (Option held) overtaken by a short fade out: the knob ends hidden.
TEST_F(GraphicsPageTest, OnlyTheNewestFadeActs) {
    AnimationSwitch animate(true);
    rotation()->setOnlyShowHandlesOnMouseOver(true);
    rendo::Keyboard::setStateForTesting(rendo::Keyboard::State { .option = true, .keys = {} });
    rotation()->setMouseWithin(true);
    rendo::Keyboard::setStateForTesting(std::nullopt);
    rotation()->setMouseWithin(false);
    EXPECT_TRUE(runUntil([] { return !VqAnimator::sharedTimer(); }));
    EXPECT_EQ(rotation()->knobAlpha(), 0);
}

// The card turns counter-clockwise, as the knob moves: at 30 its upper left corner comes down into
// the canvas and its upper right one leaves it (the dark pattern shows there).
TEST_F(GraphicsPageTest, ThePagePictured) {
    const QImage image = picture();
    EXPECT_TRUE(image.save(QString::fromStdString((folder() / "graphics-page.png").string())));
    setAppearance("NSAppearanceNameDarkAqua");
    rotation()->setRotationAngle(30);
    const QImage turned = picture();
    EXPECT_TRUE(turned.save(QString::fromStdString((folder() / "graphics-page-turned-dark.png").string())));
    EXPECT_EQ(turned.pixel(inWindow(rotation(), { 55, 135 })), qRgb(255, 255, 255));
    EXPECT_NE(turned.pixel(inWindow(rotation(), { 295, 135 })), qRgb(255, 255, 255));
}

} // namespace kivo::test
