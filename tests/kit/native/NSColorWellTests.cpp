// The kit's colour well: its delegate class and map, a pick reaching only the active well, the
// colour in both forms, the shared panel's opacity control, and nothing after Close with the panel
// still open.

#include "bridge/support/ObjCValues.h"
#include "kit/native/NSColorWell.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {

namespace {

class ColorWellTest : public NativeTest {
protected:
    ColorWellTest() {
        well->colorChanged = [this] { ++changes; };
    }
    ~ColorWellTest() override { objc::send<void>(panel(), "orderOut:"_sel, id(nil)); }

    static id panel() {
        return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColorPanel")),
                              "sharedColorPanel"_sel);
    }
    static void pick(rendo::Color color) { objc::send<void>(panel(), "setColor:"_sel, KIVO::NSColor(color)); }
    static std::size_t entries() {
        return KIVO::NSColorWell::forwardingMap() ? KIVO::NSColorWell::forwardingMap()->map().size() : 0;
    }

    rendo::Ref<KIVO::NSColorWell> well = add<KIVO::NSColorWell>(20, 20, 44, 24);
    int changes = 0;
};

} // namespace

TEST_F(ColorWellTest, APickReachesOnlyTheWellThatWasClicked) {
    const std::size_t before = entries();
    auto other = add<KIVO::NSColorWell>(80, 20, 44, 24);
    int otherChanges = 0;
    other->colorChanged = [&] { ++otherChanges; };
    show();
    EXPECT_EQ(entries(), before + 2);
    id delegate = objc::send<id>(well->NSColorWellHandle(), "target"_sel);
    EXPECT_STREQ(class_getName(object_getClass(delegate)), "VqColorWellDelegate");
    EXPECT_EQ(object_getClass(delegate),
              object_getClass(objc::send<id>(other->NSColorWellHandle(), "target"_sel)));
    EXPECT_FALSE(well->IsEventImplemented("Paint"));

    clickOn(well);
    ASSERT_TRUE(runUntil([&] { return well->active(); }));
    EXPECT_TRUE(objc::send<BOOL>(panel(), "isVisible"_sel));
    pick(rendo::RGB(255, 0, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(otherChanges, 0);
    EXPECT_EQ(well->rendoColor(), rendo::RGB(255, 0, 0));

    clickOn(other);
    ASSERT_TRUE(runUntil([&] { return other->active(); }));
    EXPECT_FALSE(well->active());
    pick(rendo::RGB(0, 0, 255));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(otherChanges, 1);
}

TEST_F(ColorWellTest, ColoursInBothFormsAndNothingBeforeOpen) {
    well->setRendoColor(rendo::RGB(10, 20, 30));
    EXPECT_EQ(well->NSColorValue(), nil);
    EXPECT_EQ(well->rendoColor(), rendo::RGB(255, 255, 255));
    EXPECT_FALSE(well->active());
    show();
    well->setRendoColor(rendo::RGB(10, 20, 30));
    EXPECT_EQ(objc::send<double>(well->NSColorValue(), "alphaComponent"_sel), 1.0);
    EXPECT_EQ(well->rendoColor(), rendo::RGB(10, 20, 30));
    well->setRendoColor(rendo::RGB(10, 20, 30, 51));
    EXPECT_NEAR(objc::send<double>(well->NSColorValue(), "alphaComponent"_sel), 0.8, 1e-9);
    EXPECT_EQ(changes, 0);
    well->setEnabled(false);
    EXPECT_FALSE(objc::send<BOOL>(well->NSColorWellHandle(), "isEnabled"_sel));
}

TEST_F(ColorWellTest, TheOpacityControlIsSharedByEveryWell) {
    KIVO::NSColorWell::setShowsAlpha(false);
    EXPECT_FALSE(objc::send<BOOL>(panel(), "showsAlpha"_sel));
    KIVO::NSColorWell::setShowsAlpha(true);
    EXPECT_TRUE(objc::send<BOOL>(panel(), "showsAlpha"_sel));
}

TEST_F(ColorWellTest, AClosedWellWithThePanelOpenHearsNothing) {
    const std::size_t before = entries();
    int closes = 0;
    well->Close = [&] { ++closes; };
    show();
    well->activate();
    EXPECT_TRUE(objc::send<BOOL>(panel(), "isVisible"_sel));
    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(entries(), before);
    pick(rendo::RGB(0, 255, 0));
    EXPECT_EQ(changes, 0);

    // A well opened later registers a delegate of its own.
    auto again = makeFrameworkWindow();
    auto reopened = placeControl<KIVO::NSColorWell>(again, 10, 10, 44, 24);
    int reopenedChanges = 0;
    reopened->colorChanged = [&] { ++reopenedChanges; };
    again->Show();
    processEvents();
    EXPECT_EQ(entries(), before + 1);
    reopened->activate();
    pick(rendo::RGB(0, 0, 0));
    EXPECT_EQ(reopenedChanges, 1);
}

} // namespace kivo::test
