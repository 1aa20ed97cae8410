#include "bridge/core/FoundationText.h"
#include "demo/export/iconExporterPanel.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "tests/demo/DemoWindowTest.h"

namespace kivo::test {
namespace {

class DemoWindowFrameTest : public DemoWindowTest {};

TEST_F(DemoWindowFrameTest, ANewWindowIsBuiltHiddenWithItsControlsInOrder) {
    auto window = rendo::New<demoWindow>();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->Title(), "KIVO Demo Project");
    EXPECT_EQ(window->Width(), 800);
    EXPECT_EQ(window->Height(), 600);
    EXPECT_EQ(window->MinimumWidth(), 64);
    EXPECT_EQ(window->MaximumHeight(), 32000);
    EXPECT_EQ(window->MenuBar(), rendo::New<demoWindow>()->MenuBar()) << "one bar for every window";

    const std::vector<std::string> order {
        "closeAnimation",
        "sidebar",
        "sidebarSearch",
        "sourceBarScrollView",
        "sourceList",
        "demoWindowToolbar1",
        "partialToolie",
        "fakeWindowTitle",
        "NSSearchField1",
        "editView",
        "tbThemeSelector",
        "toolbarDelegate",
        "PagePanel1",
        "VqSplashScreenDragHelper1",
        "splashScroller",
        "splashDocument",
        "splashLabel",
        "splashIcon",
        "splashInfo",
        "VqStackView1",
        "svScroller",
        "svDocument",
        "SVBorder",
        "VqStackView2",
        "SVBackground",
        "SVAnimation",
        "svInsertRow",
        "SVAnimates",
        "svAppendRow",
        "SVAnimationTiming",
        "SVInsertAnimation",
        "Label1",
        "VqFlexView1",
        "solidWindow",
        "scrollViewOnPagePanel",
        "scrollDocument",
        "VqWC",
        "ProgressWheel1",
    };
    ASSERT_EQ(window->ControlCount(), std::int64_t(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(window->Control(std::int64_t(i))->Name().str(), order[i]) << "control " << i + 1;

    // The export options join last when first asked for, once.
    const auto& options = window->iconExporterPanel1();
    ASSERT_EQ(window->ControlCount(), std::int64_t(order.size() + 1));
    EXPECT_EQ(window->Control(std::int64_t(order.size())), options);
    EXPECT_EQ(window->iconExporterPanel1(), options);
    EXPECT_EQ(window->ControlCount(), std::int64_t(order.size() + 1));
}

TEST_F(DemoWindowFrameTest, ControlsStartWithTheirPlacesAndValues) {
    auto window = rendo::New<demoWindow>();
    EXPECT_EQ(window->splashLabel()->Text(), "Drag a file here for fun");
    EXPECT_EQ(window->splashLabel()->FontSize(), 15);
    EXPECT_FALSE(window->splashInfo()->Visible());
    EXPECT_EQ(window->splashInfo()->Text(), "This is a test");
    EXPECT_FALSE(window->solidWindow()->Visible()) << "hidden although its panel shows";
    EXPECT_TRUE(window->VqSplashScreenDragHelper1()->invertgradient());
    EXPECT_EQ(window->sourceList()->size(), VqSourceList::listsizeValues::System);
    EXPECT_EQ(window->partialToolie()->identifier, "demoWindowToolbar");
    EXPECT_EQ(window->partialToolie()->Top(), -78);
    EXPECT_EQ(window->fakeWindowTitle()->Parent(), window->partialToolie());
    EXPECT_EQ(window->NSSearchField1()->placeholder(), "Search");
    EXPECT_EQ(window->sidebarSearch()->Parent(), window->sidebar());

    const auto& segments = window->editView()->Segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[3]->Caption(), "Compare");
    EXPECT_EQ(window->editView()->SelectedSegmentIndex(), 0);

    EXPECT_EQ(window->tbThemeSelector()->ListCount(), 6) << "the separator is a row";
    EXPECT_EQ(window->tbThemeSelector()->ListIndex(), 0);
    EXPECT_EQ(window->SVBackground()->ListIndex(), 1);
    EXPECT_EQ(window->SVAnimation()->List(2), "Throw items down");
    EXPECT_TRUE(window->SVBorder()->Value());
    EXPECT_EQ(window->VqStackView1()->defaultRowHeight, 26);
    EXPECT_FALSE(window->VqStackView1()->drawsBorder());
    EXPECT_EQ(window->VqStackView2()->defaultRowHeight, 24);
    EXPECT_TRUE(window->VqStackView2()->drawsBorder());

    auto& panel = *pagePanel(*window);
    EXPECT_EQ(panel.PageCount(), 6);
    EXPECT_EQ(panel.Value(), 0);
    EXPECT_TRUE(window->VqStackView1()->nativeWidget()->isHidden()) << "on panel 2";
    EXPECT_EQ(window->VqStackView2()->Left(), 251);
    EXPECT_EQ(window->scrollDocument()->Top(), 657);
    EXPECT_EQ(window->iconExporterPanel1()->Top(), -343);
    EXPECT_FALSE(window->ProgressWheel1()->Visible());
}

TEST_F(DemoWindowFrameTest, OpenLeavesTheStartPageShowingAndThePanelToTheBottom) {
    auto window = openWindow();
    id native = objc::toId(window->Handle());
    EXPECT_FALSE(window->isUpdating());
    EXPECT_EQ(pagePanel(*window)->Value(), 0);
    EXPECT_EQ(pagePanel(*window)->Top() + pagePanel(*window)->Height(), window->Height());
    EXPECT_EQ(Foundation::textOf(objc::send<id>(native, "tabbingIdentifier"_sel)), "demoWindow");
    EXPECT_EQ(objc::send<NSInteger>(native, "tabbingMode"_sel), 2);
    EXPECT_EQ(objc::send<NSInteger>(native, "animationBehavior"_sel), 3);
}

} // namespace
} // namespace kivo::test
