// Thirty items under three headers, rendered in every justify mode and both styles. The pictures go
// to the folder KIVO_FLEXVIEW_PICTURES names, else to the test's own folder, for a person to look at.

#include "tests/kit/flexview/FlexViewTest.h"

#include "platform/cocoa/appkit/views/DrawnViews.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace kivo::test {
namespace {

using FlexJustify = VqFlexView::VqFlexViewJustifyValue;
using FlexStyle = VqFlexView::VqFlexViewStyleValue;

class FlexViewPaintingTest : public FlexViewTest {
protected:
    // Three groups of ten items of varied widths, each under a header.
    void fillGroups() {
        const int widths[] = { 60, 90, 40, 120, 70, 50, 100, 80, 60, 110 };
        for (int group = 0; group < 3; ++group) {
            flex->append(headers.emplace_back(header("group " + std::to_string(group), 22)));
            for (int index = 0; index < 10; ++index)
                flex->append(item("item", widths[(index + group * 3) % 10], 40 + 8 * (index % 3)));
        }
    }

    static std::filesystem::path pictureFolder() {
        const char* wanted = std::getenv("KIVO_FLEXVIEW_PICTURES");
        return wanted ? std::filesystem::path(wanted) : folder();
    }

    std::vector<rendo::Ref<TestItem>> headers;
};

TEST_F(FlexViewPaintingTest, GroupsInEveryModeAndStyle) {
    window->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(250, 250, 250));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    flex->setWidth(480);
    flex->setHeight(420);
    flex->cellSpacingHorizontal = 8;
    flex->cellSpacingVertical = 8;
    fillGroups();
    showAndLayOut();
    const char* modes[] = { "flex-start",    "flex-end",     "center",
                            "space-between", "space-around", "space-evenly" };
    for (FlexStyle style : { FlexStyle::Solid, FlexStyle::Transparent }) {
        for (int mode = 0; mode < 6; ++mode) {
            SCOPED_TRACE(modes[mode]);
            flex->setBackgroundStyle(style);
            flex->setJustifyContent(FlexJustify(mode));
            layOut();
            const QImage image = renderWindow(window);
            const auto name = std::string("flexview-") +
                              (style == FlexStyle::Solid ? "solid-" : "transparent-") + modes[mode] + ".png";
            image.save(QString::fromStdString((pictureFolder() / name).string()));
            // Each visible header spans the document's width.
            const auto& first = headers[0];
            const QPoint left(kFlexLeft + flex->documentView()->Left() + 1,
                              kFlexTop + first->Top() + 28 + 10);
            const QPoint right = left + QPoint(flex->documentView()->Width() - 3, 0);
            EXPECT_EQ(image.pixelColor(left), QColor(200, 90, 60));
            EXPECT_EQ(image.pixelColor(right), QColor(200, 90, 60));
        }
    }
}

// Items wait at documentView's origin until the first pass places them. Shown before that pass, the
// window must not draw them all there: thousands of overlapping item views once overflowed the
// stack of the paint.
// A width change flows the rows again before the window draws: each item in sight is drawn once,
// where it goes, not once where it stood and again a turn later.
TEST_F(FlexViewPaintingTest, AWidthChangeDrawsEachItemInSightOnce) {
    flex->setWidth(300);
    for (int index = 0; index < 200; ++index)
        flex->append(item("item", 40, 40));
    showAndLayOut();
    processEvents();
    std::map<id, int> drawn;
    cocoa::setViewDrawnObserver([&](id view, QWidget*) { ++drawn[view]; });
    const int before = flex->items[20]->Left();
    flex->setWidth(380);
    layOut();
    processEvents();
    processEvents();
    cocoa::setViewDrawnObserver({});
    EXPECT_NE(flex->items[20]->Left(), before);
    int itemsDrawn = 0;
    for (const auto& one : flex->items)
        if (const int times = drawn[one->nativeView()]; times > 0) {
            ++itemsDrawn;
            EXPECT_EQ(times, 1) << "item at " << one->Left() << ", " << one->Top();
        }
    EXPECT_GT(itemsDrawn, 30);
}

// The clip view draws nothing itself, so it takes no image of its own to fill, draw nothing in and
// blend over the window at each paint (at a page's first opening, an empty image of three megabytes);
// a window drawn at once still runs the pass its items wait for in the view's own paint.
TEST_F(FlexViewPaintingTest, TheClipViewDrawsNoImageAndAPaintRunsThePendingPass) {
    flex->setWidth(400);
    appendItems({ { "a", 60 }, { "b", 60 } }, 40);
    EXPECT_TRUE(objc::send<BOOL>(flex->clipView()->nativeView(), "wantsUpdateLayer"_sel));
    window->Show();
    ASSERT_EQ(flex->awaitingLayoutUpdate(), 1);
    const QImage image = renderWindow(window);
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 0);
    const QPoint secondItem(kFlexLeft + flex->items[1]->Left() + 30,
                            kFlexTop + flex->items[1]->Top() + 28 + 20);
    EXPECT_EQ(image.pixelColor(secondItem), QColor(70, 120, 200));
}

TEST_F(FlexViewPaintingTest, ManyItemsShownBeforeTheirFirstPassPaint) {
    flex->setWidth(480);
    for (int index = 0; index < 100000; ++index)
        flex->append(item("item", 40, 40));
    showAndLayOut();
    const QImage image = renderWindow(window);
    const QPoint firstItem(kFlexLeft + flex->items[0]->Left() + 20,
                           kFlexTop + flex->items[0]->Top() + 28 + 20);
    EXPECT_EQ(image.pixelColor(firstItem), QColor(70, 120, 200));
}

} // namespace
} // namespace kivo::test
