// The layout pass: requests and their one pass, rows, justification, vertical alignment, headers and
// hidden items in the flow.

#include "tests/kit/flexview/FlexViewTest.h"

#include "kit/native/NSScroller.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/system/Timer.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace kivo::test {
namespace {

using FlexJustify = VqFlexView::VqFlexViewJustifyValue;
using FlexAlign = VqFlexView::VqFlexViewAlignContentValue;

class FlexViewLayoutTest : public FlexViewTest {};

// One row of widths 100, 80 and 60 in 400 points, 10 between items and 10 of padding each side.
TEST_F(FlexViewLayoutTest, JustifyModesPlaceTheRow) {
    struct Case {
        const char* name;
        FlexJustify mode;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        { "flexStart", FlexJustify::flexStart, { 0, 110, 200 } },
        { "flexEnd", FlexJustify::flexEnd, { 140, 250, 340 } },
        { "center", FlexJustify::center, { 70, 180, 270 } },
        { "spaceBetween", FlexJustify::spaceBetween, { 0, 180, 340 } },
        { "spaceAround", FlexJustify::spaceAround, { 13, 160, 306 } },
        { "spaceEvenly", FlexJustify::spaceEvenly, { 35, 180, 305 } },
    };
    flex->cellSpacingHorizontal = 10;
    const auto row = appendItems({ { "a", 100 }, { "b", 80 }, { "c", 60 } }, 40);
    showAndLayOut();
    setDocumentWidth(400);
    layOut();
    ASSERT_EQ(flex->documentView()->Width(), 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flex->setJustifyContent(c.mode);
        layOut();
        EXPECT_EQ(lefts(row), c.lefts);
        EXPECT_EQ(tops(row), std::vector<int>({ 0, 0, 0 }));
    }
}

// Rows of one item each, both kinds of justification at their edges.
TEST_F(FlexViewLayoutTest, RowsOfOneAndTwoItems) {
    struct Case {
        const char* name;
        FlexJustify mode;
        std::vector<int> widths;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        { "spaceBetween, one item at the left", FlexJustify::spaceBetween, { 100 }, { 0 } },
        { "spaceBetween, two at the edges", FlexJustify::spaceBetween, { 100, 60 }, { 0, 340 } },
        { "flexStart, wider than the document", FlexJustify::flexStart, { 450 }, { 0 } },
        // No free space, none to share: an item left of the document's edge could not be scrolled to.
        { "flexEnd, wider than the document", FlexJustify::flexEnd, { 450 }, { 0 } },
        { "center, wider than the document", FlexJustify::center, { 450 }, { 0 } },
        { "spaceEvenly, wider than the document", FlexJustify::spaceEvenly, { 450 }, { 0 } },
        { "spaceEvenly, too little space for the padding's share",
          FlexJustify::spaceEvenly,
          { 196, 196 },
          { 2, 201 } },
        { "spaceAround, wider than its slot", FlexJustify::spaceAround, { 200, 100, 100 }, { 0, 150, 283 } },
    };
    window->Show();
    setDocumentWidth(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flex->deleteAllItems();
        std::vector<rendo::Ref<TestItem>> row;
        for (int width : c.widths)
            flex->append(row.emplace_back(item("i", width, 30)));
        flex->setJustifyContent(c.mode);
        layOut();
        EXPECT_EQ(lefts(row), c.lefts);
    }
}

// An item wider than the content area widens documentView, and the horizontal bar reaches all of
// it; each bar shows only while its side has a range, and a narrower flow takes the range away again.
TEST_F(FlexViewLayoutTest, AnItemWiderThanTheContentScrollsSideways) {
    window->Show();
    setDocumentWidth(400);
    flex->append(item("wide", 450, 30));
    layOut();
    const int documentLeft = flex->documentView()->Left();
    EXPECT_EQ(flex->documentView()->Width(), 450);
    EXPECT_TRUE(flex->hScrollbar()->Visible());
    EXPECT_EQ(flex->hScrollbar()->maximum(), 50);
    EXPECT_EQ(flex->hScrollbar()->value(), 0);
    EXPECT_FALSE(flex->vScrollbar()->Visible());
    flex->hScrollbar()->setValue(50);
    EXPECT_EQ(flex->documentView()->Left(), documentLeft - 50);
    flex->updateLayout(false);
    layOut();
    EXPECT_EQ(flex->documentView()->Left(), documentLeft - 50) << "a pass keeps the sideways position";

    flex->deleteAllItems();
    for (int index = 0; index < 40; ++index)
        flex->append(item("i", 100, 40));
    layOut();
    EXPECT_EQ(flex->documentView()->Width(), 400);
    EXPECT_FALSE(flex->hScrollbar()->Visible());
    EXPECT_EQ(flex->hScrollbar()->maximum(), 0);
    EXPECT_EQ(flex->documentView()->Left(), documentLeft);
    EXPECT_TRUE(flex->vScrollbar()->Visible());
}

// Row tops advance by the tallest item plus the spacing, truncated at every step.
TEST_F(FlexViewLayoutTest, RowTopsTruncateAtEveryStep) {
    flex->cellSpacingVertical = 2.5;
    const auto items = appendItems({ { "a", 300 }, { "b", 300 }, { "c", 300 } }, 20);
    showAndLayOut();
    setDocumentWidth(400);
    layOut();
    EXPECT_EQ(tops(items), std::vector<int>({ 0, 22, 44 }));
    EXPECT_EQ(flex->contentHeight(), 64);
    EXPECT_EQ(flex->documentView()->Height(), 64);
}

// A header takes a row of its own at the full width; a hidden item keeps its place and takes no
// space; the headers are listed in item order with their places in the flow.
TEST_F(FlexViewLayoutTest, HeadersAndHiddenItemsInTheFlow) {
    window->Show();
    setDocumentWidth(400);
    auto a = item("a", 100, 30);
    auto first = header("first", 20);
    auto b = item("b", 100, 30);
    auto hidden = item("hidden", 100, 30);
    auto c = item("c", 100, 30);
    auto second = header("second", 20);
    for (const auto& one : { a, first, b, hidden, c, second })
        flex->append(one);
    layOut();
    hidden->setLeft(7);
    hidden->setTop(9);
    hidden->setVisible(false);
    flex->updateLayout(false);
    layOut();
    EXPECT_EQ(lefts({ a, first, b, c, second }), std::vector<int>({ 0, 0, 0, 100, 0 }));
    EXPECT_EQ(tops({ a, first, b, c, second }), std::vector<int>({ 0, 30, 50, 50, 80 }));
    EXPECT_EQ(hidden->Left(), 7);
    EXPECT_EQ(hidden->Top(), 9);
    EXPECT_EQ(first->Width(), 400);
    EXPECT_TRUE(first->LockRight());
    EXPECT_FALSE(a->LockRight());
    ASSERT_EQ(flex->headers().size(), 2U);
    EXPECT_EQ(flex->headers()[0], first);
    EXPECT_EQ(flex->headers()[1], second);
    EXPECT_EQ(first->topOffset, 30);
    EXPECT_EQ(second->topOffset, 80);
    // Headers lie in front of every item of the document.
    id subviews = objc::send<id>(flex->documentView()->nativeView(), "subviews"_sel);
    const auto count = objc::send<NSUInteger>(subviews, "count"_sel);
    EXPECT_EQ(objc::send<id>(subviews, "objectAtIndex:"_sel, count - 1), second->nativeView());
    EXPECT_EQ(objc::send<id>(subviews, "objectAtIndex:"_sel, count - 2), first->nativeView());
    // A pass that changes the content's height leaves the hidden item where it was too, and the
    // widgets follow the places.
    auto d = item("d", 100, 40);
    flex->append(d);
    layOut();
    ASSERT_EQ(flex->documentView()->Height(), 140);
    EXPECT_EQ(hidden->Left(), 7);
    EXPECT_EQ(hidden->Top(), 9);
    EXPECT_EQ(tops({ a, d }), std::vector<int>({ 0, 100 }));
    for (const auto& one : { a, d })
        EXPECT_EQ(
            cocoa::widgetOfView(one->nativeView())->mapTo(cocoa::widgetOfView(flex->nativeView()), QPoint()),
            QPoint(one->Left(), one->Top()));
}

// Content shorter than the view sits at the top, the bottom or the middle of the content area.
TEST_F(FlexViewLayoutTest, AlignModesPlaceShortContent) {
    appendItems({ { "a", 100 }, { "b", 100 } }, 60);
    showAndLayOut();
    const auto& area = *flex->contentRect();
    const double spare = area.height - 60;
    const int top = flex->clipView()->Top() + int(area.top);
    struct Case {
        const char* name;
        FlexAlign mode;
        int documentTop;
    };
    const Case cases[] = {
        { "flexStart", FlexAlign::flexStart, top },
        { "flexEnd", FlexAlign::flexEnd, int(top + spare) },
        { "center", FlexAlign::center, int(top + spare / 2) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flex->setAlignContent(c.mode);
        layOut();
        EXPECT_EQ(flex->documentView()->Top(), c.documentTop);
    }
}

// Content that grows past the view under flexEnd starts at the top again, also when an animated
// pass has not yet given documentView its new height.
TEST_F(FlexViewLayoutTest, ContentGrownPastTheViewStartsAtTheTop) {
    appendItems({ { "a", 100 } }, 60);
    flex->setAlignContent(FlexAlign::flexEnd);
    showAndLayOut();
    setFlexAnimationOn(true);
    for (int index = 0; index < 8; ++index)
        flex->append(item("tall", 400, 100));
    flex->updateLayout(true);
    layOut();
    EXPECT_EQ(flex->documentView()->Top(), flex->clipView()->Top() + int(flex->contentRect()->top));
}

// Requests in one event cost one pass at the next paint; an animated request is not lowered.
TEST_F(FlexViewLayoutTest, RequestsCoalesceIntoOnePass) {
    appendItems({ { "a", 100 } }, 30);
    showAndLayOut();
    log.clear();
    flex->updateLayout(true);
    flex->updateLayout(false);
    flex->setJustifyContent(FlexJustify::center);
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 2);
    EXPECT_TRUE(log.empty());
    layOut();
    EXPECT_EQ(log, std::vector<std::string>({ "updateLayout" }));
    EXPECT_EQ(flex->updateTimer()->RunMode(), rendo::Timer::RunModes::Off);
}

// A request made while the pass raises its event runs in a pass of its own.
TEST_F(FlexViewLayoutTest, ARequestDuringThePassRunsAnotherPass) {
    appendItems({ { "a", 100 } }, 30);
    int passes = 0;
    duringPass = [&] {
        if (++passes == 1)
            flex->updateLayout(false);
    };
    showAndLayOut();
    EXPECT_EQ(passes, 2);
}

// An empty view lays out its document's width and its content height and leaves the rest.
TEST_F(FlexViewLayoutTest, AnEmptyPassKeepsTheDocumentsTopAndHeaders) {
    auto first = header("first", 20);
    flex->append(first);
    showAndLayOut();
    const int documentTop = flex->documentView()->Top();
    flex->deleteAllItems();
    layOut();
    EXPECT_TRUE(flex->headers().empty());
    EXPECT_EQ(flex->documentView()->Top(), documentTop);
    EXPECT_EQ(flex->contentHeight(), flex->contentRect()->height);
    EXPECT_EQ(flex->vScrollbar()->maximum(), 0);
}

} // namespace
} // namespace kivo::test
