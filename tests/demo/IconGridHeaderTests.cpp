// The icon grid's group header: its layout, the hide and show toggle pressed as a person would, and
// the sticky header's effect view and bottom line in pixels.

#include "demo/pages/flexdemo/iconGridHeader.h"
#include "kit/flexview/VqFlexView.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/AppKitTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

constexpr int kTitleBar = 28;

// Counts the layout passes asked for, and whether they animate.
class CountingFlexView : public VqFlexView {
public:
    void updateLayout(bool animate) override {
        requests.push_back(animate);
        VqFlexView::updateLayout(animate);
    }
    std::vector<bool> requests;
};

class IconGridHeaderTest : public DemoPageTest {
protected:
    IconGridHeaderTest() {
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 560, 400));
        flex->setHeight(360);
        flex->setWidth(520);
        window->AddControl(flex);
        flex->append(header);
        for (int index = 0; index < 3; ++index) {
            auto item = rendo::New<VqFlexViewItem>();
            item->setWidth(60);
            item->setHeight(40);
            flex->append(item);
            header->items.push_back(item);
        }
        window->Show();
        flex->updateLayoutInternal(false);
        flex->requests.clear();
    }

    // A point of the control in the window's content, through the views the flex view placed.
    QPoint inContent(const rendo::Ref<rendo::RectControl>& control, QPoint point) const {
        QWidget* widget = widgetOf(objc::toId(control->Handle()));
        return widget->mapTo(widgetOf(window->controlsView()), point);
    }

    std::vector<bool> visibility() const {
        std::vector<bool> shown;
        for (const auto& item : header->items)
            shown.push_back(item->Visible());
        return shown;
    }

    rendo::Ref<rendo::Window> window;
    rendo::Ref<CountingFlexView> flex = rendo::New<CountingFlexView>();
    rendo::Ref<iconGridHeader> header = rendo::New<iconGridHeader>("A");
};

TEST_F(IconGridHeaderTest, ANewHeaderIsAHeaderRowTitledWithItsItemsShown) {
    const auto fresh = rendo::New<iconGridHeader>("macOS Cursors");
    EXPECT_EQ(fresh->caption(), "macOS Cursors");
    EXPECT_TRUE(fresh->isHeaderRow());
    EXPECT_EQ(fresh->Width(), 468);
    EXPECT_EQ(fresh->Height(), 30);
    EXPECT_TRUE(fresh->items.empty());
    EXPECT_FALSE(fresh->itemsHidden());
    EXPECT_FALSE(fresh->drawBottomLine());
    EXPECT_FALSE(fresh->NSVisualEffectView1()->Visible());
    EXPECT_EQ(fresh->hideShowButton()->Text(), "Hide Items");
}

// The flex view widens the header to its document: the title and the effect view stretch, the toggle
// keeps its width and its 20 points to the right edge.
TEST_F(IconGridHeaderTest, TheToggleFollowsTheRightEdge) {
    ASSERT_NE(header->Width(), 468);
    const auto& toggle = header->hideShowButton();
    EXPECT_EQ(toggle->Width(), 70);
    EXPECT_EQ(toggle->Left() + toggle->Width() + 20, header->Width());
    EXPECT_EQ(header->NSVisualEffectView1()->Width(), header->Width());
}

// Each press switches; an item hidden by other means is shown with its group.
TEST_F(IconGridHeaderTest, PressingTheToggleHidesAndShowsTheGroupWithOneAnimatedLayoutEach) {
    header->items[1]->setVisible(false);
    clickInside(header->hideShowButton());
    EXPECT_TRUE(header->itemsHidden());
    EXPECT_EQ(visibility(), std::vector<bool>({ false, false, false }));
    EXPECT_EQ(header->hideShowButton()->Text(), "Show Items");
    EXPECT_EQ(flex->requests, std::vector<bool>({ true }));
    clickInside(header->hideShowButton());
    EXPECT_EQ(visibility(), std::vector<bool>({ true, true, true }));
    EXPECT_EQ(header->hideShowButton()->Text(), "Hide Items");
    EXPECT_EQ(flex->requests, std::vector<bool>({ true, true }));
}

TEST_F(IconGridHeaderTest, TheValueItHasOnlySetsTheText) {
    header->items[0]->setVisible(false);
    header->hideShowButton()->setText("Other");
    header->setItemsHidden(false);
    EXPECT_EQ(visibility(), std::vector<bool>({ false, true, true }));
    EXPECT_TRUE(flex->requests.empty());
    EXPECT_EQ(header->hideShowButton()->Text(), "Hide Items");
}

TEST_F(IconGridHeaderTest, AnEmptyGroupSwitchesItsTextAndAsksForALayout) {
    header->items.clear();
    header->setItemsHidden(true);
    EXPECT_EQ(header->hideShowButton()->Text(), "Show Items");
    EXPECT_EQ(flex->requests, std::vector<bool>({ true }));
}

TEST_F(IconGridHeaderTest, OutsideAFlexViewItemsAreHiddenWithoutALayout) {
    auto loose = rendo::New<iconGridHeader>("B");
    loose->items = header->items;
    loose->setItemsHidden(true);
    EXPECT_EQ(visibility(), std::vector<bool>({ false, false, false }));
    EXPECT_TRUE(flex->requests.empty());
}

TEST_F(IconGridHeaderTest, HidingTheHeaderItselfLeavesItsItems) {
    header->setVisible(false);
    EXPECT_EQ(visibility(), std::vector<bool>({ true, true, true }));
    EXPECT_FALSE(header->itemsHidden());
}

// The line fills the bottom row in the separator colour; the effect view, shown with it, covers the
// rows above but never that one.
TEST_F(IconGridHeaderTest, TheStickyMarkShowsTheEffectViewAndTheBottomLine) {
    const QPoint lineAt = inContent(header, QPoint(320, header->Height() - 1));
    const QPoint aboveAt = lineAt - QPoint(0, 2);
    auto pixelAt = [&](QPoint at) { return renderWindow(window).pixelColor(at + QPoint(0, kTitleBar)); };
    const QColor lineBefore = pixelAt(lineAt);
    const QColor aboveBefore = pixelAt(aboveAt);
    header->setDrawBottomLine(true);
    EXPECT_TRUE(header->NSVisualEffectView1()->Visible());
    const QColor line = pixelAt(lineAt);
    EXPECT_NE(line, lineBefore);
    EXPECT_NE(pixelAt(aboveAt), line);
    header->setDrawBottomLine(false);
    EXPECT_FALSE(header->NSVisualEffectView1()->Visible());
    EXPECT_EQ(pixelAt(lineAt), lineBefore);
    EXPECT_EQ(pixelAt(aboveAt), aboveBefore);
}

} // namespace
} // namespace kivo::test
