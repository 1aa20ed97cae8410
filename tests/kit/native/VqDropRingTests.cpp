// The drop ring: what it draws in each mode, how it covers a host, and what hide puts back.

#include "bridge/support/ObjCValues.h"
#include "kit/native/VqDropRing.h"
#include "platform/rendo/graphics/SystemColors.h"
#include "tests/kit/native/NativeTest.h"

namespace kivo::test {

namespace {

class DropRingTest : public NativeTest {
protected:
    DropRingTest() {
        ring->changed = [this] { ++changes; };
    }

    id currentCursor() const {
        return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSCursor")), "currentCursor"_sel);
    }

    rendo::Ref<VqDropRing> ring = add<VqDropRing>(20, 20, 200, 100);
    int changes = 0;
};

QColor colorOf(rendo::Color color) {
    return QColor(color.Red(), color.Green(), color.Blue());
}

QColor selectedControlColor() {
    return colorOf(KIVO::rendoColorFromNSColor(
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "selectedControlColor"_sel)));
}

} // namespace

TEST_F(DropRingTest, DrawsARingOrAGlowOnlyWhenAskedTo) {
    const QColor selected = selectedControlColor();
    struct Case {
        const char* name;
        bool shouldDraw;
        std::int64_t mode;
        bool ring;
    } cases[] = {
        { "ring", true, 0, true },
        { "hidden ring", false, 0, false },
        { "unknown mode", true, 2, false },
        { "hidden glow", false, 1, false },
    };
    show();
    const QColor background = pixel(renderWindow(window), 21, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring->setMode(c.mode);
        ring->setShouldDraw(c.shouldDraw);
        const QImage image = renderWindow(window);
        EXPECT_EQ(pixel(image, 21, 60), c.ring ? selected : background);
        EXPECT_EQ(pixel(image, 24, 60), background);
    }
}

TEST_F(DropRingTest, TheRingKeepsItsInsetAndRoundsOnlyForAPositiveRadius) {
    const QColor selected = selectedControlColor();
    ring->setShouldDraw(true);
    ring->setInset(5);
    show();
    QImage image = renderWindow(window);
    EXPECT_EQ(pixel(image, 26, 60), selected);
    EXPECT_NE(pixel(image, 21, 60), selected);
    EXPECT_EQ(pixel(image, 26, 26), selected); // square corner
    ring->setCornerRadius(20);
    image = renderWindow(window);
    EXPECT_NE(pixel(image, 26, 26), selected);
    EXPECT_EQ(pixel(image, 26, 60), selected);
}

TEST_F(DropRingTest, TheGlowFadesOutwardFromAFilledCentre) {
    ring->setMode(1);
    ring->setShouldDraw(true);
    show();
    const QImage image = renderWindow(window);
    const QColor highlight = colorOf(rendo::HighlightColor());
    const QColor centre = pixel(image, 120, 70);
    // The centre disc is the highlight colour at transparency 10 of 255.
    EXPECT_NEAR(centre.red(), highlight.red(), 12);
    EXPECT_NEAR(centre.blue(), highlight.blue(), 12);
    // Half the diagonal, 111.8 points, is the outermost ring's outer radius: the corners stay clear.
    const QColor background = pixel(image, 10, 10);
    EXPECT_EQ(pixel(image, 20, 20), background);
    const QColor edge = pixel(image, 20, 70);
    EXPECT_NE(edge, background);
    EXPECT_NE(edge, centre);
}

TEST_F(DropRingTest, ShowInControlCoversTheHostWithoutRaisingChanged) {
    auto host = add<rendo::Canvas>(50, 130, 80, 40);
    show();
    ring->showInControl(host);
    EXPECT_EQ(subviewsOf(viewOf(host)).back(), viewOf(ring));
    EXPECT_TRUE(NSEqualRects(frameOf(viewOf(ring)), NSMakeRect(0, 0, 80, 40)));
    EXPECT_TRUE(ring->shouldDraw());
    EXPECT_EQ(changes, 0);
    ring->show();
    EXPECT_EQ(changes, 1);
}

TEST_F(DropRingTest, HidePopsTheCursorAndPutsTheShapeBack) {
    show();
    id before = currentCursor();
    VqDropRing::setCursorToDragCopy();
    EXPECT_NE(currentCursor(), before);
    ring->setCornerRadius(4);
    ring->setInset(3);
    ring->show();
    ring->hide();
    EXPECT_EQ(currentCursor(), before);
    EXPECT_FALSE(ring->shouldDraw());
    EXPECT_EQ(ring->cornerRadius(), 0);
    EXPECT_EQ(ring->inset(), 0);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(ring->IsEventImplemented("Paint"));
    EXPECT_TRUE(ring->IsEventImplemented("changed"));
}

} // namespace kivo::test
