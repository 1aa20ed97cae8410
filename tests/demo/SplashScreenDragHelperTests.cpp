// The start page's drag canvas: its fades with animation on and off, the drag events it turns into
// its own, and the glow's geometry and pixels.

#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "tests/demo/DragInput.h"
#include "tests/kit/controls/ControlsTest.h"
#include "tests/support/AnimationClock.h"

#include <fstream>
#include <string>

namespace kivo::test {
namespace {

class SplashDragHelperTest : public ControlsTest {
protected:
    SplashDragHelperTest() {
        helper->setInvertgradient(true);
        helper->DragEnter = [this](rendo::Ref<rendo::DragItem>, int) {
            events += "enter ";
            return refuse;
        };
        helper->DragEnded = [this] { events += "ended "; };
        helper->DropObject = [this](rendo::Ref<rendo::DragItem>, int) { events += "drop "; };
        helper->Open = [this] {
            events += "open ";
            helper->AcceptFileDrop("????");
        };
    }

    double alpha() const { return objc::send<double>(viewOf(helper), "alphaValue"_sel); }

    std::filesystem::path plainFile() const {
        const auto path = folder() / "notes.txt";
        std::ofstream(path) << "some words";
        return path;
    }

    rendo::Ref<VqSplashScreenDragHelper> helper = add<VqSplashScreenDragHelper>(0, 0, 300, 200);
    std::string events;
    bool refuse = false;
};

TEST_F(SplashDragHelperTest, OpensHiddenAndLayerBacked) {
    show();
    EXPECT_EQ(events, "open ");
    EXPECT_EQ(alpha(), 0.0);
    EXPECT_TRUE(objc::send<BOOL>(viewOf(helper), "wantsLayer"_sel));
}

// The events the owner sees and the canvas's alpha after each step, animation off (at once).
TEST_F(SplashDragHelperTest, DragsBecomeTheOwnersEventsAndFadeTheGlow) {
    struct Case {
        const char* name;
        bool refuse;
        bool drop;
        const char* events;
        double alphaWhileHovering;
    };
    const Case cases[] = {
        { "accepted, then left", false, false, "enter ended ", 1.0 },
        { "accepted, then dropped", false, true, "enter ended drop ", 1.0 },
        { "refused by the owner, then left", true, false, "enter ended ", 0.0 },
        { "refused by the owner, then dropped", true, true, "enter ended ", 0.0 },
    };
    AnimationSwitch animations(false);
    show();
    DragInput drag(helper);
    const auto data = draggedFiles({ plainFile() });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        refuse = c.refuse;
        EXPECT_EQ(drag.enter(*data), !c.refuse);
        EXPECT_EQ(alpha(), c.alphaWhileHovering);
        c.drop ? drag.drop(*data) : drag.leave();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(alpha(), 0.0);
    }
}

TEST_F(SplashDragHelperTest, WithAnimationTheGlowFadesOverAnimationSpeed) {
    AnimationSwitch animations(true);
    show();
    AnimationClock clock;
    helper->show(true);
    clock.advanceBy(150);
    EXPECT_GT(alpha(), 0.0);
    EXPECT_LT(alpha(), 1.0);
    clock.advanceBy(200);
    EXPECT_EQ(alpha(), 1.0);
    helper->hide(false);
    EXPECT_EQ(alpha(), 0.0) << "hide(False) sets at once";
}

// The rings run from half the diagonal to the whole diagonal, 10 points apart, from the inner colour
// to the outer one; inverting swaps the two.
TEST(SplashGlowGeometryTest, RingsGrowFromHalfTheDiagonalAndInvertSwapsTheEnds) {
    const rendo::Color highlight = rendo::RGB(10, 100, 200);
    for (bool invert : { false, true }) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        const auto glow = VqSplashScreenDragHelper::glowGeometry(800, 600, highlight, invert);
        const int inner = invert ? 178 : 10;
        const int outer = invert ? 10 : 178;
        ASSERT_GE(glow.rings.size(), 50u);
        ASSERT_LE(glow.rings.size(), 51u);
        EXPECT_DOUBLE_EQ(glow.rings.front().diameter, 500);
        EXPECT_NEAR(glow.rings.back().diameter, 1000, 10);
        EXPECT_NEAR(glow.rings[1].diameter - glow.rings[0].diameter, 10, 1e-9);
        EXPECT_EQ(glow.rings.front().color, rendo::RGB(10, 100, 200, inner));
        EXPECT_NEAR(glow.rings.back().color.Transparency(), outer, 4);
        EXPECT_EQ(glow.discDiameter, 500);
        EXPECT_EQ(glow.discColor, rendo::RGB(10, 100, 200, inner));
    }
}

TEST(SplashGlowGeometryTest, ACanvasOfNoSizeDrawsOneRingAndEnds) {
    const auto glow = VqSplashScreenDragHelper::glowGeometry(0, 0, rendo::RGB(0, 0, 0), true);
    ASSERT_EQ(glow.rings.size(), 1u);
    EXPECT_EQ(glow.rings[0].diameter, 0);
    EXPECT_EQ(glow.discDiameter, 0);
}

// The glow replaces what was under it, so transparencies read back from the pixels: faint in the
// middle and strong near the corners when inverted, the other way round otherwise.
TEST_F(SplashDragHelperTest, TheGlowsPixelsCarryItsTransparencies) {
    struct Case {
        bool invert;
        int centre;
        int corner;
    };
    for (const Case c : { Case { false, 10, 178 }, Case { true, 178, 10 } }) {
        SCOPED_TRACE(c.invert ? "inverted" : "plain");
        auto picture = rendo::New<rendo::Picture>(200, 100);
        auto g = picture->Graphics();
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, 200, 100);
        VqSplashScreenDragHelper::paintGlow(g, c.invert);
        const auto surface = picture->RGBSurface();
        EXPECT_NEAR(surface->Pixel(100, 50).Transparency(), c.centre, 2);
        EXPECT_NEAR(surface->Pixel(1, 1).Transparency(), c.corner, 4);
        EXPECT_NEAR(surface->Pixel(198, 98).Transparency(), c.corner, 4);
    }
}

} // namespace
} // namespace kivo::test
