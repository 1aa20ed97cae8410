#include "kit/util/ViewHelpers.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class ViewHelpersTest : public KitTest {
protected:
    template <class C> rendo::Ref<C> placed(int left, int top, int width, int height) {
        return placeControl<C>(window, left, top, width, height);
    }
    static id viewOf(const rendo::Ref<rendo::RectControl>& control) { return objc::toId(control->Handle()); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

TEST_F(ViewHelpersTest, EdgesOfControlsAndRectangles) {
    auto box = placed<rendo::CheckBox>(10, 20, 100, 30);
    EXPECT_EQ(KIVO::bottom(box), 50);
    EXPECT_EQ(KIVO::right(box), 110);
    EXPECT_EQ(KIVO::right(Foundation::NSMakeRect(10, 0, 100.5, 0)), 110.5);
    EXPECT_EQ(KIVO::bottom(Foundation::NSMakeRect(0, 4, 0, 2.5)), 6.5);
    EXPECT_THROW(KIVO::bottom(rendo::Ref<rendo::RectControl>()), rendo::NilObjectException);
}

TEST_F(ViewHelpersTest, ASmallCheckBoxGetsTheSmallSystemFont) {
    auto box = placed<rendo::CheckBox>(10, 10, 120, 24);
    KIVO::setControlSize(box, AppKit::NSControlSizeValue::small);
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(box), "controlSize"_sel), 1u);
    id font = objc::send<id>(viewOf(box), "font"_sel);
    EXPECT_EQ(objc::send<double>(font, "pointSize"_sel), 11);
    KIVO::setAlphaValue(box, 0.5);
    EXPECT_EQ(objc::send<double>(viewOf(box), "alphaValue"_sel), 0.5);
}

TEST_F(ViewHelpersTest, InvalidatingMarksTheWholeTreeOrASingleView) {
    auto make = [] {
        return objc::send<id>(objc::send<id>(NSClassFromString("NSView"), "alloc"_sel), "initWithFrame:"_sel,
                              Foundation::NSMakeRect(0, 0, 10, 10));
    };
    id parent = make(), child = make(), grandchild = make();
    objc::send<void>(parent, "addSubview:"_sel, child);
    objc::send<void>(child, "addSubview:"_sel, grandchild);
    const auto needs = [](id view) { return bool(objc::send<BOOL>(view, "needsDisplay"_sel)); };
    for (id view : { parent, child, grandchild })
        objc::send<void>(view, "setNeedsDisplay:"_sel, BOOL(NO));
    KIVO::NSView_invalidate(grandchild);
    EXPECT_TRUE(needs(grandchild));
    EXPECT_FALSE(needs(child)) << "a view without subviews marks only itself";
    KIVO::NSViewInvalidate(parent);
    EXPECT_TRUE(needs(parent) && needs(child) && needs(grandchild));
    for (id view : { grandchild, child, parent })
        objc_release(view);
}

TEST_F(ViewHelpersTest, SegmentsShareTheWidthLessAPointEach) {
    auto button = placed<rendo::SegmentedButton>(0, 0, 300, 24);
    button->setSegmentCount(3);
    KIVO::stretchProportionally(button);
    for (std::int64_t index = 0; index < 3; ++index) {
        EXPECT_EQ(objc::send<double>(viewOf(button), "widthForSegment:"_sel, NSInteger(index)), 97);
        EXPECT_EQ(button->SegmentAt(index)->Width(), 97);
    }
}

TEST_F(ViewHelpersTest, ToolbarItemsByNameAndHapticsWithoutADevice) {
    auto toolbar = rendo::New<rendo::Toolbar>();
    for (const char* name : { "back", "Share" }) {
        auto item = rendo::New<rendo::ToolbarButton>();
        item->setName(name);
        toolbar->AddButton(item);
    }
    EXPECT_EQ(KIVO::itemIndexFromName(toolbar, "share"), 1);
    EXPECT_EQ(KIVO::itemIndexFromName(toolbar, "forward"), -1);
    EXPECT_NO_THROW(KIVO::VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern::alignment,
                                                  AppKit::NSHapticFeedbackPerformanceTime::now));
}

} // namespace
} // namespace kivo::test
