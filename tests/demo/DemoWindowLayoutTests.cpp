// The start page's centring: a third down the free space and never higher than 20 points below the
// chrome, whole points with fractions dropped, the measured gaps kept; left alone while another panel
// shows; and laid out at every step of a live resize. The text areas page across the page area at
// the window's default size.

#include "demo/pages/text/pageTextArea.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ViewHelpers.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

#include <algorithm>

namespace kivo::test {
namespace {

// Counts the layout passes of a main window.
class LayoutCountingWindow : public demoWindow {
public:
    void updateLayout() override {
        ++passes;
        demoWindow::updateLayout();
    }
    int passes { 0 };
};

// How far across the window a view reaches: its left and right edges, in the window's coordinates.
std::pair<double, double> acrossWindow(id view) {
    const NSRect r =
        objc::send<NSRect>(view, "convertRect:toView:"_sel, objc::send<NSRect>(view, "bounds"_sel), nil);
    return { r.origin.x, r.origin.x + r.size.width };
}

class DemoWindowLayoutTest : public DemoWindowTest {
protected:
    // Where the start page's column lies in the page panel.
    struct Column {
        int iconLeft;
        int iconTop;
        int height;
    };
    static Column columnOf(const demoWindow& window) {
        const auto& panel = *pagePanel(window);
        return { window.splashIcon()->Left() - panel.Left(), window.splashIcon()->Top() - panel.Top(),
                 int(KIVO::bottom(window.splashInfo())) - window.splashIcon()->Top() };
    }
};

TEST_F(DemoWindowLayoutTest, TheColumnIsCentredAThirdDownTheFreeSpaceAndNeverHigherThan20) {
    struct Case {
        const char* name;
        int width;
        int height;
        int iconLeft;
    };
    const Case cases[] = {
        { "an odd difference drops the fraction", 801, 600, 193 },
        { "the designed size", 800, 600, 193 },
        { "a wide window", 1100, 700, 343 },
        { "under 60 points free, centred beside the vertical bar", 700, 280, 136 },
    };
    auto window = openWindow(true);
    for (const Case& c : cases) {
        window->setWidth(c.width);
        window->setHeight(c.height);
        const Column column = columnOf(*window);
        const int panelHeight = pagePanel(*window)->Height();
        EXPECT_EQ(column.iconLeft, c.iconLeft) << c.name;
        EXPECT_EQ(column.iconTop,
                  std::max(int((panelHeight - column.height) / 3.0), window->pageTopInset() + 20))
            << c.name;
        EXPECT_EQ(window->splashLabel()->Top() - int(KIVO::bottom(window->splashIcon())), 12)
            << c.name << ": the designed gap stays";
        EXPECT_EQ(window->splashInfo()->Top() - int(KIVO::bottom(window->splashLabel())), 6) << c.name;
        EXPECT_EQ(window->splashLabel()->Left() + window->splashLabel()->Width() / 2,
                  window->splashInfo()->Left() + window->splashInfo()->Width() / 2)
            << c.name << ": caption and report share the column's middle";
    }
    window->setHeight(280);
    EXPECT_EQ(columnOf(*window).iconTop, window->pageTopInset() + 20) << "below the chrome";
}

TEST_F(DemoWindowLayoutTest, ANewWindowShowsItsStartPageLaidOut) {
    auto window = rendo::New<demoWindow>();
    KIVO::showWhenReady(window);
    ASSERT_TRUE(runUntil([&] { return window->Visible() && qtWindow(window)->isExposed(); }));
    const auto place = [&] {
        return std::vector<int> { window->splashIcon()->Left(),    window->splashIcon()->Top(),
                                  window->splashLabel()->Left(),   window->splashLabel()->Top(),
                                  window->splashLabel()->Height(), window->splashInfo()->Left(),
                                  window->splashInfo()->Top(),     window->splashInfo()->Height() };
    };
    const std::vector<int> shown = place();
    window->updateLayout();
    EXPECT_EQ(place(), shown);
}

TEST_F(DemoWindowLayoutTest, ALongerCaptionMovesTheColumnUpByAThirdOfWhatItAdds) {
    auto window = openWindow(true);
    window->updateLayout();
    const Column before = columnOf(*window);
    window->splashLabel()->setText("A caption long enough to wrap onto a second line and then onto a third "
                                   "line of the start page, which the layout makes room for");
    window->updateLayout();
    const Column after = columnOf(*window);
    ASSERT_GT(after.height, before.height);
    EXPECT_NEAR(before.iconTop - after.iconTop, (after.height - before.height) / 3.0, 1.0);
}

TEST_F(DemoWindowLayoutTest, OtherPanelsLeaveTheStartPageWhereItWas) {
    auto window = openWindow(true);
    const Column before = columnOf(*window);
    pagePanel(*window)->setValue(2);
    window->setWidth(1000);
    window->setHeight(800);
    EXPECT_EQ(columnOf(*window).iconLeft + window->splashIcon()->Width() / 2,
              before.iconLeft + window->splashIcon()->Width() / 2)
        << "the icon kept its place";
    EXPECT_EQ(window->splashIcon()->Top(), pagePanel(*window)->Top() + before.iconTop);
}

TEST_F(DemoWindowLayoutTest, EveryLiveResizeStepAndItsEndLayTheWindowOut) {
    auto window = rendo::New<LayoutCountingWindow>();
    window->Show();
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    window->passes = 0;
    dragLowerRightCornerBy(window, { -10, -20 });
    EXPECT_EQ(window->passes, 3) << "two steps, then the end of the resize";
    EXPECT_EQ(window->sidebar()->Width(), 222);
    EXPECT_EQ(pagePanel(*window)->Width(), window->Width() - 222);
    EXPECT_EQ(window->solidWindow()->Top() + window->solidWindow()->Height(), window->Height() - 20)
        << "the switch keeps its distance to the bottom";
}

} // namespace
// The page fits across the page area of a window at its default size: every control of the options
// column shows whole, cut at the right neither by the page area nor by the column's own view, which
// scrolls it only up and down.
TEST_F(DemoWindowLayoutTest, TheTextAreasOptionsColumnShowsWholeAtTheDefaultSize) {
    auto window = openWindow(true);
    showPage(*window, demoPageID::textAreas);
    const auto page = std::dynamic_pointer_cast<pageTextArea>(window->currentContainer);
    ASSERT_NE(page, nullptr);
    processEvents();
    const auto area = acrossWindow(window->scrollViewOnPagePanel()->clipView()->nativeView());
    const auto column = acrossWindow(page->VqScrollView1()->clipView()->nativeView());
    const double left = std::max(area.first, column.first);
    const double right = std::min(area.second, column.second);
    const auto inColumn = [&](const rendo::RectControl& control) {
        for (auto parent = control.Parent(); parent; parent = parent->Parent())
            if (parent == page->findOptionsPanel())
                return true;
        return false;
    };
    int checked = 0;
    for (std::int64_t index = 0; index < page->ControlCount(); ++index) {
        const auto control =
            std::dynamic_pointer_cast<rendo::RectControl>(page->ControlParent::Control(index));
        if (!control || !control->Visible() || !inColumn(*control))
            continue;
        const auto [from, to] = acrossWindow(control->nativeView());
        EXPECT_GE(from, left) << control->Name().str();
        EXPECT_LE(to, right) << control->Name().str();
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

} // namespace kivo::test
