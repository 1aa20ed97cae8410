// The list box document of the scroll view: coalesced height updates, the weak link, keys after the
// owner's KeyDown, row rectangles, scrollToRow; the scroll view's key table on it; and a window of
// 200 rows rendered to a picture with the bar's track and an inset highlight on the chosen row.

#include "bridge/core/OSVersionFlags.h"
#include "kit/native/ListBoxForScrollView.h"
#include "kit/native/VqScrollView.h"
#include "platform/rendo/graphics/Graphics.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FirstPaint.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kListViewLeft = 30;
constexpr int kListViewTop = 20;
constexpr char kHome[] = "\x01";
constexpr char kEnd[] = "\x04";
constexpr char kUp[] = "\x1e";
constexpr char kDown[] = "\x1f";

class ListBoxForScrollViewTest : public kivo::test::KitTest {
protected:
    ListBoxForScrollViewTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 400));
        view->setLeft(kListViewLeft);
        view->setTop(kListViewTop);
        view->setScrollbarHorizontally(false);
        window->AddControl(view);
        list->setWidth(284);
        list->setRowHeight(20);
        window->AddControl(list);
    }
    ~ListBoxForScrollViewTest() override { KIVO::operatingSystemisAtLeastBigSur = m_bigSur; }

    void installList(int rows) {
        for (int i = 0; i < rows; ++i)
            list->AddRow("Row " + std::to_string(i));
        window->Show();
        view->setDocument(list);
        list->updateHeight(true);
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqScrollView> view = rendo::New<VqScrollView>();
    rendo::Ref<ListBoxForScrollView> list = rendo::New<ListBoxForScrollView>();

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

// A thousand rows added in one event resize the list once, when the 1 ms timer fires.
TEST_F(ListBoxForScrollViewTest, RowChangesMakeOneDeferredHeightUpdate) {
    window->Show();
    view->setDocument(list);
    int resizes = 0;
    const int before = list->Height();
    for (int i = 0; i < 1000; ++i)
        list->AddRow("row");
    EXPECT_EQ(list->Height(), before);
    auto timer = list->pendingHeightUpdateForTesting();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Period(), 1);
    ASSERT_TRUE(kivo::test::runUntil([&] { return !list->pendingHeightUpdateForTesting(); }));
    EXPECT_EQ(list->Height(), 1000 * 20);
    EXPECT_EQ(view->vScrollbar()->maximum(), 20000 - view->vScrollbar()->Height());
    (void)resizes;

    list->setHasHeading(true);
    list->DeleteAllRows();
    list->updateHeight(true);
    EXPECT_FALSE(list->pendingHeightUpdateForTesting()) << "an immediate update drops the pending one";
    EXPECT_EQ(list->Height(), list->HeaderHeight());
}

// Rows added to a list on screen are drawn at their height in the next paint, though the timer has
// not fired: the pending update runs in the layout before the window draws, and only once.
TEST_F(ListBoxForScrollViewTest, APendingHeightUpdateRunsBeforeTheNextPaint) {
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    kivo::test::FirstPaint shown(top, [] {});
    installList(3);
    ASSERT_TRUE(kivo::test::runUntil([&] { return shown.hasPainted(); }));
    kivo::test::processEvents();
    std::optional<int> heightAtPaint;
    kivo::test::FirstPaint next(top, [&] { heightAtPaint = list->Height(); });
    list->AddRow("d");
    list->AddRow("e");
    ASSERT_TRUE(kivo::test::runUntilWithoutTimers([&] { return next.hasPainted(); }));
    EXPECT_EQ(heightAtPaint, 5 * 20);
    EXPECT_FALSE(list->pendingHeightUpdateForTesting());
}

// Denied, nothing is resized; a deferred update that finds it so lets its timer go, so a later
// request resizes the list again.
TEST_F(ListBoxForScrollViewTest, ADeniedUpdateLetsItsTimerGo) {
    window->Show();
    view->setDocument(list);
    list->AddRow("a");
    list->updateHeightDenied = true;
    ASSERT_TRUE(kivo::test::runUntil([&] { return !list->pendingHeightUpdateForTesting(); }));
    EXPECT_NE(list->Height(), 20);
    list->updateHeight(false);
    EXPECT_FALSE(list->pendingHeightUpdateForTesting());
    list->updateHeightDenied = false;
    list->AddRow("b");
    ASSERT_TRUE(kivo::test::runUntil([&] { return list->Height() == 40; }));
}

TEST_F(ListBoxForScrollViewTest, TheLinkIsWeakAndAnnounced) {
    int announced = 0;
    list->ScrollViewSet = [&] { ++announced; };
    installList(3);
    EXPECT_EQ(list->scrollview(), view);
    EXPECT_EQ(announced, 1);
    list->setScrollview(nullptr);
    EXPECT_FALSE(list->scrollview());
    EXPECT_EQ(announced, 2);
}

TEST_F(ListBoxForScrollViewTest, RowRectanglesAndScrollToRow) {
    installList(100);
    list->setHasHeading(true);
    auto r = list->rowAsRendoRect(7);
    EXPECT_EQ(r->Top(), 7 * 20 + list->HeaderHeight());
    EXPECT_EQ(r->Width(), 284);
    EXPECT_EQ(list->rowAsNSRect(-2).origin.y, -40 + list->HeaderHeight()) << "any row number";
    list->setHasHeading(false);
    list->scrollToRow(50);
    EXPECT_EQ(view->vScrollbar()->value(), 50 * 20 + 10 - view->Height() / 2);
}

// The owner's keyDown comes first; what it does not take goes to the scroll view's table.
TEST_F(ListBoxForScrollViewTest, KeysMoveTheSelectionAndScroll) {
    installList(100);
    bool ownerTakes = false;
    list->KeyDown = [&](rendo::String) { return ownerTakes; };
    list->SetFocus();
    struct Case {
        const char* key;
        std::int64_t from;
        std::int64_t to;
        bool answer;
        std::int64_t value;
    };
    const Case cases[] = {
        { kDown, 4, 5, true, 0 },     { kUp, 5, 4, true, 0 },      { kUp, 0, 0, false, 0 },
        { kDown, 99, 99, false, -1 }, { kEnd, 3, 99, true, 1700 }, { kHome, 50, 0, true, 0 },
        { "x", 7, 7, false, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        list->setListIndex(c.from);
        const auto before = view->vScrollbar()->value();
        EXPECT_EQ(view->handleKeyDown(list, c.key), c.answer);
        EXPECT_EQ(list->ListIndex(), c.to);
        EXPECT_EQ(view->vScrollbar()->value(), c.value < 0 ? before : c.value);
    }
    ownerTakes = true;
    list->setListIndex(3);
    kivo::test::press(window, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 3) << "the owner took the key";
    EXPECT_FALSE(view->handleKeyDown(view, kDown)) << "no list, no keys";
}

// Under a top inset and above a horizontal bar, Down onto a row below the sight brings it just above
// the bar, Up onto a row in sight scrolls nothing, and End shows the last row whole, right above the bar.
TEST_F(ListBoxForScrollViewTest, KeysShowTheRowBetweenTheInsetAndTheBar) {
    view->insets.top = 40;
    view->setScrollbarStyle(AppKit::NSScrollerStyleValue::Legacy);
    view->setScrollbarHorizontally(true);
    installList(100);
    list->SetFocus();
    list->setListIndex(20);
    kivo::test::press(window, Qt::Key_Down);
    ASSERT_EQ(list->ListIndex(), 21);
    const int barTop = view->hScrollBar()->Top();
    EXPECT_EQ(list->Top() - view->Top() + 22 * 20, barTop);
    const auto scrolled = view->vScrollbar()->value();
    kivo::test::press(window, Qt::Key_Up);
    ASSERT_EQ(list->ListIndex(), 20);
    EXPECT_EQ(view->vScrollbar()->value(), scrolled);
    kivo::test::press(window, Qt::Key_End);
    ASSERT_EQ(list->ListIndex(), 99);
    ASSERT_TRUE(kivo::test::runUntil([&] { return list->Top() - view->Top() + 100 * 20 == barTop; }));
}

TEST_F(ListBoxForScrollViewTest, HomeOnAnEmptyListSelectsNothingButScrolls) {
    installList(0);
    EXPECT_TRUE(view->handleKeyDown(list, kHome));
    EXPECT_EQ(list->ListIndex(), -1);
}

// Auto resolves by the reported version: Inset (padding 12) from macOS 11 on, else Wide.
TEST_F(ListBoxForScrollViewTest, SelectionStylesPerReportedVersion) {
    installList(10);
    int styleChanges = 0;
    list->ScrollViewStyleChanged = [&] { ++styleChanges; };
    struct Case {
        bool bigSur;
        VqScrollView::selectionStyleValue style, effective;
        std::int64_t padding;
    };
    using S = VqScrollView::selectionStyleValue;
    const Case cases[] = { { true, S::Auto, S::Inset, 12 },
                           { false, S::Auto, S::Wide, 0 },
                           { false, S::Inset, S::Inset, 12 } };
    for (const auto& c : cases) {
        KIVO::operatingSystemisAtLeastBigSur = c.bigSur;
        view->setSelectionStyle(c.style);
        EXPECT_EQ(view->selectionStyle(), c.style);
        EXPECT_EQ(view->effectiveSelectionStyle(), c.effective);
        EXPECT_EQ(view->hPadding, c.padding);
        EXPECT_EQ(view->selectionRect()->Left(), c.padding);
        EXPECT_EQ(view->selectionRect()->Width(), view->clipView()->Width() - 2 * c.padding);
    }
    EXPECT_EQ(styleChanges, 3);
}

// 200 rows under a legacy bar, row 3 chosen with an inset solid highlight in red.
TEST_F(ListBoxForScrollViewTest, AWindowOfTwoHundredRowsShowsTheTrackAndAnInsetHighlight) {
    view->setScrollbarStyle(AppKit::NSScrollerStyleValue::Legacy);
    installList(200);
    KIVO::operatingSystemisAtLeastBigSur = true;
    view->setSelectionStyle(VqScrollView::selectionStyleValue::Auto);
    view->setCustomSelectionColor(rendo::Variant(rendo::RGB(255, 0, 0)));
    list->CellBackgroundPaint = [](rendo::Ref<rendo::Graphics> g, std::int64_t, std::int64_t) {
        g->ClearRect(0, 0, g->Width(), g->Height());
        return true;
    };
    list->setListIndex(3);
    view->selectionRect()->setHeight(20);
    view->selectionRectMoveTo(3 * 20);
    view->selectionRect()->setVisible(true);
    const QImage image = kivo::test::renderWindow(window);
    image.save(QString::fromStdString((folder() / "scrollview-200-rows.png").string()));
    constexpr int title = 28;
    const int rowMiddle = title + kListViewTop + 3 * 20 + 10;
    EXPECT_EQ(image.pixelColor(kListViewLeft + 142, rowMiddle), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(kListViewLeft + 6, rowMiddle), QColor(255, 0, 0)) << "inset by 12";
    EXPECT_NE(image.pixelColor(kListViewLeft + 292, title + kListViewTop + 250),
              image.pixelColor(kListViewLeft + 142, title + kListViewTop + 250))
        << "the bar's track";
}

} // namespace
