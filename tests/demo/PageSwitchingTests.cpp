// Page switching through the main window: the sidebar of a new window, rows selected by code and by
// clicks, and each form of page replacing only its own kind.

#include "bridge/quicklook/VqQLPreviewController.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "demo/pages/flexdemo/iconGridHeader.h"
#include "demo/pages/gallery/pageCheatSheet.h"
#include "demo/pages/services/VqCursorWell.h"
#include "demo/pages/services/cursorDemoPage.h"
#include "demo/pages/services/pageAppNap.h"
#include "demo/pages/text/labelWeights.h"
#include "demo/pages/text/pageTextArea.h"
#include "demo/windows/toolbarPlayground.h"
#include "platform/rendo/system/Timer.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/support/DebugLog.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kivo::test {
namespace {

using pageID = demoWindow::pageID;
using Justify = VqFlexView::VqFlexViewJustifyValue;

class PageSwitchingTest : public DemoWindowTest {
protected:
    void select(pageID page) const { showPage(*window, page); }
    std::int64_t panel() const { return pagePanel(*window)->Value(); }
    const rendo::Ref<VqFlexView>& flex() const { return demoWindowTesting::VqFlexView1(*window); }
    int topInset() const { return window->partialToolie()->layoutInset - pagePanel(*window)->Top() - 1; }
    // A click on the row of the shown sidebar, as a person makes it.
    void clickRow(std::int64_t row) const {
        const auto& list = window->sourceList();
        clickAt(window, QPoint(list->Left() + 60,
                               list->Top() + int(row) * list->RowHeight() + list->RowHeight() / 2));
    }
    void expectFlexReset() const {
        EXPECT_EQ(flex()->cellSpacingHorizontal, 12.0);
        EXPECT_EQ(flex()->justifyContent(), Justify::spaceEvenly);
    }

    rendo::Ref<demoWindow> window = openWindow();
};

TEST_F(PageSwitchingTest, ANewWindowHasTheTaggedRowsAndSharedBadges) {
    const auto list = window->sourceList();
    ASSERT_EQ(list->ListCount(), 26);
    const auto updated = list->rowBadge(1);
    const auto fresh = list->rowBadge(4);
    for (std::int64_t row = 0; row < 26; ++row) {
        const demo::sidebarRow& expected = demo::kSidebarRows[std::size_t(row)];
        const rendo::Variant tag = list->RowTag(row);
        EXPECT_EQ(tag.IsNull() ? -1 : tag.IntegerValue(), expected.page ? std::int64_t(*expected.page) : -1)
            << row;
        const auto badge = expected.badge == demo::sidebarBadge::newPage       ? fresh
                           : expected.badge == demo::sidebarBadge::updatedPage ? updated
                                                                               : nullptr;
        EXPECT_EQ(list->rowBadge(row), badge) << row;
    }
    ASSERT_TRUE(updated && fresh);
    EXPECT_EQ(list->rowAttributes(0)->control(), window->ProgressWheel1());
    EXPECT_EQ(window->sourceBarScrollView()->insets.bottom, 20.0);
    EXPECT_EQ(window->sourceBarScrollView()->document(), list);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(panel(), 0);
    EXPECT_FALSE(window->isUpdating());
    EXPECT_EQ(window->currentContainer, nullptr);
}

TEST_F(PageSwitchingTest, EachFormFillsItsPanel) {
    // A container page lies in the page scroller, squeezed across to the page area of a window of the
    // default size (this one), at its design's height (600) or filling the larger area.
    select(pageID::listboxes);
    EXPECT_EQ(panel(), 4);
    const auto container = window->currentContainer;
    ASSERT_TRUE(rendo::IsA<pageListboxDemo>(container));
    const auto& scroller = window->scrollViewOnPagePanel();
    EXPECT_EQ(scroller->document(), window->scrollDocument());
    EXPECT_EQ(scroller->insets.top, topInset());
    const NSRect visible = scroller->visibleArea();
    EXPECT_EQ(container->Width(), int(visible.size.width));
    EXPECT_LT(container->Width(), 600);
    EXPECT_EQ(container->Height(), std::max(600, int(visible.size.height)));
    EXPECT_EQ(window->scrollDocument()->Width(), container->Width());
    EXPECT_EQ(window->scrollDocument()->Height(), container->Height());

    select(pageID::labels);
    EXPECT_EQ(panel(), 5);
    ASSERT_EQ(flex()->items.size(), 4u);
    EXPECT_TRUE(rendo::IsA<labelWeights>(flex()->items[0]));
    EXPECT_EQ(flex()->insets.top, topInset());

    select(pageID::stackViews);
    EXPECT_EQ(panel(), 3);

    select(pageID::information);
    EXPECT_EQ(panel(), 2);
    EXPECT_GT(window->VqStackView1()->count, 0);
    EXPECT_EQ(window->VqStackView1()->insets.top, topInset());

    select(pageID::controls);
    EXPECT_EQ(panel(), 4);
    EXPECT_TRUE(container->isClosed()) << "the gallery replaces the container page";
    const auto gallery = window->currentContainer;
    ASSERT_TRUE(rendo::IsA<pageCheatSheet>(gallery));
    EXPECT_EQ(window->scrollDocument()->Width(), gallery->Width());
    EXPECT_EQ(window->scrollDocument()->Height(), gallery->Height());
    EXPECT_EQ(window->scrollViewOnPagePanel()->document(), window->scrollDocument());
    EXPECT_EQ(window->scrollViewOnPagePanel()->insets.top, topInset());

    select(pageID::splashScreen);
    EXPECT_EQ(panel(), 0) << "tag 0 is a page, not Nil";
    EXPECT_EQ(window->currentContainer, gallery) << "the start page closes nothing";
    EXPECT_FALSE(gallery->isClosed());
}

// Chosen by the user (not while the window drives itself), the rows drop down into place.
TEST_F(PageSwitchingTest, InformationRowsDropIntoPlace) {
    window->Show();
    const auto stack = window->VqStackView1();
    select(pageID::information);
    ASSERT_GT(stack->count, 0);
    const auto first = stack->item(0);
    // The first row's place: the top inset below the top of the stack view's content.
    const int place = stack->content()->Top() + topInset();
    EXPECT_LT(first->Top(), place - first->Height() / 2) << "the rows start above their places";
    EXPECT_TRUE(runUntil([&] { return first->Top() == place; }));
}

TEST_F(PageSwitchingTest, NoSelectionAndHeaderRowsKeepThePage) {
    select(pageID::listboxes);
    const auto container = window->currentContainer;
    window->sourceList()->setListIndex(-1);
    EXPECT_EQ(panel(), 4);
    window->sourceList()->setListIndex(2);
    ASSERT_EQ(window->sourceList()->ListIndex(), 2) << "selected by code";
    EXPECT_EQ(panel(), 4);
    EXPECT_EQ(window->currentContainer, container);
    EXPECT_FALSE(container->isClosed());
}

// The playground comes up instead of a page; only the flex view's spacing is reset.
TEST_F(PageSwitchingTest, ToolbarsKeepsThePageArea) {
    select(pageID::cursors);
    select(pageID::listboxes);
    const auto container = window->currentContainer;
    select(pageID::toolbars);
    EXPECT_TRUE(toolbarPlayground()->Visible());
    EXPECT_EQ(window->sourceList()->ListIndex(), sidebarRowOf(pageID::toolbars));
    EXPECT_EQ(panel(), 4);
    EXPECT_EQ(window->currentContainer, container);
    EXPECT_FALSE(container->isClosed());
    EXPECT_EQ(flex()->items.size(), 21u) << "the cursors stay in the flex view";
    expectFlexReset();
    const auto playground = toolbarPlayground();
    select(pageID::labels);
    select(pageID::toolbars);
    EXPECT_EQ(toolbarPlayground(), playground) << "one playground";
}

TEST_F(PageSwitchingTest, CursorsShowTwoGroupsCentredWithoutSpacing) {
    select(pageID::cursors);
    const auto& items = flex()->items;
    ASSERT_EQ(items.size(), 21u);
    const auto cursors = rendo::Cast<iconGridHeader>(items[0]);
    const auto demoGroup = rendo::Cast<iconGridHeader>(items[19]);
    ASSERT_TRUE(cursors && demoGroup);
    EXPECT_EQ(cursors->caption(), "macOS Cursors");
    EXPECT_EQ(demoGroup->caption(), "Demo UI");
    EXPECT_TRUE(cursors->Visible() && cursors->isHeaderRow());
    const char* names[] = { "arrowCursor", "IBeamCursor", "IBeamCursorForVerticalLayout" };
    const std::size_t at[] = { 1, 8, 18 };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto well = rendo::Cast<VqCursorWell>(items[at[i]]);
        ASSERT_TRUE(well) << at[i];
        EXPECT_EQ(well->cursorName(), rendo::String(names[i]));
    }
    EXPECT_EQ(cursors->items, std::vector<rendo::Ref<VqFlexViewItem>>(items.begin() + 1, items.begin() + 19));
    ASSERT_EQ(demoGroup->items.size(), 1u);
    EXPECT_EQ(demoGroup->items[0], items[20]);
    EXPECT_TRUE(rendo::IsA<cursorDemoPage>(items[20]));
    EXPECT_EQ(flex()->cellSpacingHorizontal, 0.0);
    EXPECT_EQ(flex()->justifyContent(), Justify::center);
    EXPECT_EQ(panel(), 5);

    const auto arrow = items[1];
    select(pageID::labels);
    expectFlexReset();
    EXPECT_TRUE(arrow->isClosed()) << "the flex view closes the items it lets go";
}

// The switch gives way after each item, but on the main thread nothing else runs until it is done.
TEST_F(PageSwitchingTest, NothingRunsDuringASwitch) {
    std::vector<std::size_t> seen;
    rendo::Timer::CallLater(0, [&] { seen.push_back(flex()->items.size()); });
    select(pageID::cursors);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(runUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::size_t>({ 21 }));
}

TEST_F(PageSwitchingTest, ASecondListboxesPageClosesTheFirst) {
    select(pageID::listboxes);
    const auto first = window->currentContainer;
    select(pageID::labels);
    EXPECT_FALSE(first->isClosed()) << "an items page leaves the container in panel 1";
    EXPECT_EQ(window->currentContainer, first);
    select(pageID::listboxes);
    EXPECT_TRUE(first->isClosed());
    EXPECT_NE(window->currentContainer, first);
    EXPECT_TRUE(rendo::IsA<pageListboxDemo>(window->currentContainer));
}

TEST_F(PageSwitchingTest, TextAreaPagesShareOneSettingsObject) {
    EXPECT_EQ(window->taSettings, nullptr);
    select(pageID::textAreas);
    const auto settings = window->taSettings;
    ASSERT_TRUE(settings);
    EXPECT_EQ(rendo::Cast<pageTextArea>(window->currentContainer)->settings(), settings);
    select(pageID::files);
    select(pageID::textAreas);
    EXPECT_EQ(window->taSettings, settings);
    EXPECT_EQ(rendo::Cast<pageTextArea>(window->currentContainer)->settings(), settings);
}

TEST_F(PageSwitchingTest, AnUnknownIdentifierOnlyResetsTheFlexView) {
    select(pageID::cursors);
    for (std::int64_t outside : { -1, 24, 99 }) {
        flex()->cellSpacingHorizontal = 0.0;
        window->displayPage(pageID(outside));
        EXPECT_EQ(panel(), 5) << outside;
        EXPECT_EQ(flex()->items.size(), 21u) << outside;
        expectFlexReset();
    }
}

// Clicks on rows of the shown sidebar, as a person makes them, switch pages; a header swallows it.
TEST_F(PageSwitchingTest, ClickedRowsSwitchPages) {
    window->Show();
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickRow(sidebarRowOf(pageID::listboxes));
    EXPECT_EQ(list->ListIndex(), sidebarRowOf(pageID::listboxes));
    EXPECT_EQ(panel(), 4);
    EXPECT_TRUE(rendo::IsA<pageListboxDemo>(window->currentContainer));
    clickRow(sidebarRowOf(pageID::labels));
    EXPECT_EQ(panel(), 5);
    clickRow(2);
    EXPECT_EQ(list->ListIndex(), sidebarRowOf(pageID::labels));
    EXPECT_EQ(panel(), 5);
    clickRow(sidebarRowOf(pageID::splashScreen));
    EXPECT_EQ(panel(), 0);
    // A second visit shows the start page as the first did: the hidden report and switch stay hidden.
    EXPECT_FALSE(window->splashInfo()->nativeWidget()->isVisible());
    EXPECT_FALSE(window->solidWindow()->nativeWidget()->isVisible());
    EXPECT_TRUE(window->splashIcon()->nativeWidget()->isVisible());
}

// The first click on a row of a shown window gives the list the focus, which changes the look of its
// selected row alone: the click repaints the row left and the row chosen, not every row of the
// sidebar (as the list's own focus handling, the highlight's emphasis and the focus ring's host each
// did).
TEST_F(PageSwitchingTest, TheFirstClickRepaintsTheRowsItChangesAlone) {
    const auto list = window->sourceList();
    std::set<std::int64_t> painted;
    list->CellTextPaint = [&](rendo::Ref<rendo::Graphics>, std::int64_t row, std::int64_t, int, int) {
        painted.insert(row);
        return false;
    };
    window->Show();
    ASSERT_TRUE(activateAndWait(objc::toId(window->Handle())));
    ASSERT_TRUE(runUntil([&] { return painted.size() >= 20; }));
    processEvents();
    const auto clickAndCount = [&](pageID page) {
        painted.clear();
        const std::int64_t row = sidebarRowOf(page);
        clickRow(row);
        runUntil([&] { return painted.contains(row); });
        processEvents();
        return painted;
    };
    const std::int64_t start = list->ListIndex();
    EXPECT_EQ(clickAndCount(pageID::labels),
              (std::set<std::int64_t> { start, sidebarRowOf(pageID::labels) }));
    EXPECT_EQ(clickAndCount(pageID::listboxes),
              (std::set<std::int64_t> { sidebarRowOf(pageID::labels), sidebarRowOf(pageID::listboxes) }));
}

// An App Nap activity started by a click ends when the person goes to a page of another kind; the
// page stays, hidden, as every items page does, and the toolbar playground leaves it on screen.
TEST_F(PageSwitchingTest, AnAppNapActivityEndsWhenItsPageLeavesTheScreen) {
    window->setHeight(900);
    window->Show();
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    const auto startActivity = [&] {
        clickRow(sidebarRowOf(pageID::appNap));
        auto page = std::dynamic_pointer_cast<pageAppNap>(flex()->items.at(0));
        processEvents();
        QWidget* button = widgetOf(page->PushButton1()->nativeView());
        QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(button->window(), button->rect().center()));
        EXPECT_TRUE(page->redbull());
        return page;
    };
    for (const pageID other : { pageID::files, pageID::splashScreen, pageID::information }) {
        SCOPED_TRACE(int(other));
        const auto page = startActivity();
        clickRow(sidebarRowOf(other));
        ASSERT_EQ(flex()->items.at(0), page) << "the page is kept";
        EXPECT_FALSE(page->redbull());
        EXPECT_EQ(page->PushButton1()->Caption(), "Start");
    }
    const auto page = startActivity();
    clickRow(sidebarRowOf(pageID::toolbars));
    EXPECT_TRUE(page->redbull());
}

// The Controls page's file well logged that the Quick Look hooks were missing on every visit: the
// line comes once in a process at most, however often the page is visited.
TEST_F(PageSwitchingTest, VisitsToControlsLogTheMissingQuickLookHooksOnceAtMost) {
    if (VqQLPreviewController::mHacked)
        GTEST_SKIP() << "an earlier test of this process installed the hooks";
    window->Show();
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    rendo::System::clearDebugLog();
    for (int visit = 0; visit < 3; ++visit) {
        clickRow(sidebarRowOf(pageID::labels));
        clickRow(sidebarRowOf(pageID::controls));
        ASSERT_TRUE(rendo::IsA<pageCheatSheet>(window->currentContainer));
    }
    const auto lines = loggedLines();
    EXPECT_LE(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        return line.find("VqQLPreviewController") != std::string::npos;
                                    }),
              1)
        << ::testing::PrintToString(lines);
}

} // namespace
} // namespace kivo::test
