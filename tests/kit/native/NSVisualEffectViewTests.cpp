// The kit's visual-effect canvas: what Open makes from the stored values, materials per reported
// system, child views moved into the effect view and back, and the border.

#include "kit/native/NSVisualEffectView.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

class EffectViewTest : public NativeTest {
protected:
    rendo::Ref<KIVO::NSVisualEffectView> effect = add<KIVO::NSVisualEffectView>(20, 10, 200, 100);

    id effectView() const { return effect->NSVisualEffectViewHandle(); }
    NSInteger effectValue(SEL getter) const { return objc::send<NSInteger>(effectView(), getter); }
};

} // namespace

TEST_F(EffectViewTest, OpenMakesTheEffectViewFromWhatWasStored) {
    int opened = 0;
    effect->Open = [&] { ++opened; };
    effect->setMaterial(7);
    effect->setState(1);
    effect->setBlending(1);
    effect->setEmphasized(true);
    effect->setEnabled(false);
    EXPECT_EQ(effectView(), nil);
    EXPECT_FALSE(effect->enabled());

    show();
    ASSERT_NE(effectView(), nil);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(effectValue("material"_sel), 7);
    EXPECT_EQ(effectValue("state"_sel), 1);
    EXPECT_EQ(effectValue("blendingMode"_sel), 1);
    EXPECT_TRUE(objc::send<BOOL>(effectView(), "isEmphasized"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(effectView(), "autoresizingMask"_sel), 18u);
    EXPECT_TRUE(NSEqualRects(frameOf(effectView()), NSMakeRect(0, 0, 200, 100)));
    EXPECT_FALSE(effect->IsEventImplemented("Paint"));
    EXPECT_TRUE(effect->IsEventImplemented("Open"));

    // The effect view follows the canvas's size.
    effect->setWidth(240);
    EXPECT_TRUE(NSEqualRects(frameOf(effectView()), NSMakeRect(0, 0, 240, 100)));
}

TEST_F(EffectViewTest, MaterialsOlderSystemsLackAreShownAsZeroButReadBack) {
    struct Case {
        const char* name;
        int major, minor;
        std::int64_t material, shown;
    } cases[] = {
        { "content background on 10.13", 10, 13, 18, 0 },
        { "header view on 10.13", 10, 13, 10, 0 },
        { "sidebar on 10.13", 10, 13, 7, 7 },
        { "sidebar on 10.10", 10, 10, 7, 0 },
        { "selection on 10.10", 10, 10, 4, 4 },
        { "content background on 10.14", 10, 14, 18, 18 },
        { "under-page background on 11", 11, 0, 22, 22 },
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportVersion(c.major, c.minor);
        effect->setMaterial(c.material);
        EXPECT_EQ(effect->material(), c.material);
        EXPECT_EQ(effectValue("material"_sel), c.shown);
    }
}

TEST_F(EffectViewTest, EmphasisReadsTheEffectViewWhereItAnswers) {
    show();
    reportVersion(10, 11);
    effect->setEmphasized(true);
    EXPECT_TRUE(effect->emphasized());
    EXPECT_FALSE(objc::send<BOOL>(effectView(), "isEmphasized"_sel));

    reportVersion(10, 14);
    EXPECT_FALSE(effect->emphasized());
    effect->setEmphasized(true);
    EXPECT_TRUE(objc::send<BOOL>(effectView(), "isEmphasized"_sel));
    objc::send<void>(effectView(), "setEmphasized:"_sel, NO);
    EXPECT_FALSE(effect->emphasized());
}

TEST_F(EffectViewTest, VibrancyMovesTheChildViewsInAndOutInTheirOrder) {
    auto first = add<rendo::Canvas>(30, 20, 20, 20);
    auto second = add<rendo::Canvas>(60, 20, 20, 20);
    first->setParent(effect);
    second->setParent(effect);
    effect->setUseVibrancy(true);
    show();
    EXPECT_EQ(subviewsOf(viewOf(effect)), std::vector<id>({ effectView() }));
    EXPECT_EQ(subviewsOf(effectView()), std::vector<id>({ viewOf(first), viewOf(second) }));

    effect->setUseVibrancy(false);
    EXPECT_EQ(subviewsOf(viewOf(effect)), std::vector<id>({ effectView(), viewOf(first), viewOf(second) }));
    EXPECT_TRUE(subviewsOf(effectView()).empty());
    // The children keep their place in the window.
    EXPECT_EQ(second->Left(), 60);
    EXPECT_EQ(second->Top(), 20);
}

TEST_F(EffectViewTest, OnlyALightVibrantCanvasOn1013TakesTheVibrantLightAppearance) {
    struct Case {
        const char* name;
        int major, minor;
        bool vibrancy;
        bool vibrantLight;
    } cases[] = {
        { "10.13 vibrant", 10, 13, true, true },
        { "10.13 plain", 10, 13, false, false },
        { "10.14 vibrant", 10, 14, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportVersion(c.major, c.minor);
        auto canvas = add<KIVO::NSVisualEffectView>(0, 120, 50, 50);
        canvas->setUseVibrancy(c.vibrancy);
        show();
        id appearance = objc::send<id>(viewOf(canvas), "appearance"_sel);
        EXPECT_EQ(appearance != nil && Foundation::textOf(objc::send<id>(appearance, "name"_sel)) ==
                                           "NSAppearanceNameVibrantLight",
                  c.vibrantLight);
    }
}

TEST_F(EffectViewTest, TheBorderInsetsTheEffectViewAndIsDrawnAroundIt) {
    reportVersion(11, 0);
    effect->setHasBorder(true);
    effect->setMaterial(12);
    effect->setState(2);
    show();
    EXPECT_TRUE(NSEqualRects(frameOf(effectView()), NSMakeRect(1, 1, 198, 98)));
    const QImage image = renderWindow(window);
    const QColor background = pixel(image, 5, 150);

    EXPECT_LT(pixel(image, 20, 50).lightness(), background.lightness());
    EXPECT_EQ(pixel(image, 21, 50), QColor(236, 236, 236));

    effect->setHasBorder(false);
    EXPECT_TRUE(NSEqualRects(frameOf(effectView()), NSMakeRect(0, 0, 200, 100)));
}

} // namespace kivo::test

namespace kivo::test {

// A list's emphasized selection stayed the selection's colour when its window went to the background:
// the emphasized selection material is the selection's colour only while active.
TEST_F(EffectViewTest, AnEmphasizedSelectionIsQuietWhileInactive) {
    effect->setMaterial(4);
    effect->setEmphasized(true);
    show();
    const struct {
        const char* name;
        std::int64_t state;
        bool coloured;
    } cases[] = { { "active", 1, true }, { "inactive", 2, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        effect->setState(c.state);
        processEvents();
        const QColor shown = pixel(renderWindow(window), 120, 60);
        EXPECT_EQ(shown.hsvSaturationF() > 0.5, c.coloured) << shown.name().toStdString();
    }
}

} // namespace kivo::test
