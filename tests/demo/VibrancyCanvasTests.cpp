// The theme-aware canvas and the vibrancy test swatch: the appearance evaluated at Open (after the
// owner's Open) and at every change, the swatch's grey disc with its percentage and marks cut out
// to the backdrop behind it.

#include "bridge/appkit/AppKitViews.h"
#include "demo/pages/appearance/VibrancyTestCanvas.h"
#include "platform/rendo/ui/controls/Rectangle.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

constexpr int kTitleBar = 28;

class VibrancyCanvasTest : public DemoPageTest {
protected:
    // Controls added to an open window open at once.
    VibrancyCanvasTest() { window->Show(); }

    // A red backdrop under the swatch, so whatever the swatch cuts out shows red.
    rendo::Ref<VibrancyTestCanvas> swatch(bool allowVibrancy = false) {
        auto backdrop = placeControl<rendo::Rectangle>(window, 0, 0, 120, 120);
        backdrop->setFillColor(rendo::RGB(255, 0, 0));
        backdrop->setBorderThickness(0);
        auto canvas = placed<VibrancyTestCanvas>(10, 10, 100, 100);
        rendo::AddHandler(canvas->Open, [this, canvas, allowVibrancy] {
            log.push_back("Open");
            AppKit::setAllowsVibrancy(canvas, allowVibrancy);
        });
        rendo::AddHandler(canvas->appearanceChanged, [this] { log.push_back("appearanceChanged"); });
        window->AddControl(canvas);
        return canvas;
    }

    static void setAppearance(const rendo::Ref<rendo::RectControl>& control, const char* name) {
        id appearance =
            name ? objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, ns(name)) : nil;
        objc::send<void>(objc::toId(control->Handle()), "setAppearance:"_sel, appearance);
    }

    // The picture of the swatch alone, in its own coordinates.
    QImage render() { return renderWindow(window).copy(10, kTitleBar + 10, 100, 100); }

    static bool isRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
    static int redPixels(const QImage& image, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += isRed(image.pixelColor(x, y));
        return count;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

TEST_F(VibrancyCanvasTest, TheOwnersOpenRunsBeforeTheFirstEvaluation) {
    auto canvas = placed<VibrancyTestCanvas>(10, 10, 100, 100);
    EXPECT_FALSE(canvas->themeIsDark());
    EXPECT_FALSE(canvas->themeIsVibrant());
    auto opened = swatch(true);
    EXPECT_EQ(log, (std::vector<std::string> { "Open", "appearanceChanged" }));
    EXPECT_FALSE(opened->themeIsVibrant()) << "the window's appearance allows no vibrancy";
}

TEST_F(VibrancyCanvasTest, EveryAppearanceChangeReevaluatesBothFacts) {
    struct Case {
        const char* appearance;
        bool viewAllows;
        bool dark;
        bool vibrant;
    };
    const Case cases[] = {
        { "NSAppearanceNameAqua", true, false, false },
        { "NSAppearanceNameDarkAqua", true, true, false },
        { "NSAppearanceNameVibrantLight", true, false, true },
        { "NSAppearanceNameVibrantLight", false, false, false },
        { "NSAppearanceNameVibrantDark", true, true, true },
        { "NSAppearanceNameVibrantDark", false, true, false },
    };
    for (const Case& c : cases) {
        auto canvas = swatch(c.viewAllows);
        log.clear();
        setAppearance(canvas, c.appearance);
        EXPECT_EQ(canvas->themeIsDark(), c.dark) << c.appearance << " " << c.viewAllows;
        EXPECT_EQ(canvas->themeIsVibrant(), c.vibrant) << c.appearance << " " << c.viewAllows;
        EXPECT_EQ(log, (std::vector<std::string> { "appearanceChanged" })) << c.appearance;
    }
}

TEST_F(VibrancyCanvasTest, AClosedCanvasHearsNoMoreChanges) {
    auto canvas = swatch();
    window->close();
    log.clear();
    setAppearance(canvas, "NSAppearanceNameDarkAqua");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(canvas->themeIsDark());
}

TEST_F(VibrancyCanvasTest, TheGreyLevelFollowsOpacityAndDarkness) {
    const struct {
        double opacity;
        bool dark;
        int grey;
    } cases[] = { { 0.8, false, 204 }, { 0.8, true, 51 },   { 1.0, false, 255 },
                  { 1.0, true, 0 },    { 0.5, false, 127 }, { 0.0, true, 255 } };
    for (const auto& c : cases)
        EXPECT_EQ(VibrancyTestCanvas::greyLevel(c.opacity, c.dark), c.grey) << c.opacity << " " << c.dark;
}

// Light and not vibrant: a 204 grey disc with "80%" cut out of its middle, no marks above or below.
TEST_F(VibrancyCanvasTest, TheDiscShowsItsLevelWithThePercentageCutOut) {
    swatch();
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 15), QColor(204, 204, 204));
    EXPECT_TRUE(isRed(image.pixelColor(2, 2))) << "outside the disc";
    EXPECT_GT(redPixels(image, QRect(20, 40, 60, 20)), 10) << "the percentage is a hole";
    EXPECT_EQ(redPixels(image, QRect(30, 18, 40, 14)), 0);
    EXPECT_EQ(redPixels(image, QRect(30, 68, 40, 14)), 0);
}

TEST_F(VibrancyCanvasTest, DarkAndVibrantCutTheirMarks) {
    auto canvas = swatch(true);
    setAppearance(canvas, "NSAppearanceNameVibrantDark");
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 8), QColor(51, 51, 51));
    EXPECT_EQ(image.pixelColor(50, 1), QColor(204, 204, 204)) << "the ring";
    EXPECT_GT(redPixels(image, QRect(40, 18, 20, 14)), 3) << "D";
    EXPECT_GT(redPixels(image, QRect(40, 68, 20, 14)), 3) << "V";
    canvas->setOpacity(1.0);
    EXPECT_EQ(render().pixelColor(50, 8), QColor(0, 0, 0));
}

} // namespace

} // namespace kivo::test
