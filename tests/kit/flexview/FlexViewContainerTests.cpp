// The flex view as a container: its children, the background style and border, the setters of its
// computed properties, resizing and drags.

#include "tests/kit/flexview/FlexViewTest.h"

#include "kit/native/NSScroller.h"
#include "kit/native/VqDropRing.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/system/Timer.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

namespace kivo::test {
namespace {

using FlexStyle = VqFlexView::VqFlexViewStyleValue;

class FlexViewContainerTest : public FlexViewTest {
protected:
    static std::vector<int> frameOf(const rendo::RectControl& control) {
        return { control.Left(), control.Top(), control.Width(), control.Height() };
    }
    bool boxHidden() const { return objc::send<BOOL>(flex->baseRow(), "isHidden"_sel); }
};

TEST_F(FlexViewContainerTest, ChildrenStartAtTheirDesignPlaces) {
    auto fresh = rendo::New<VqFlexView>();
    EXPECT_EQ(frameOf(*fresh->clipView()), std::vector<int>({ 1, 1, 283, 298 }));
    EXPECT_EQ(frameOf(*fresh->documentView()), std::vector<int>({ 21, 21, 243, 100 }));
    EXPECT_EQ(frameOf(*fresh->vScrollbar()), std::vector<int>({ 284, 1, 15, 298 }));
    EXPECT_EQ(frameOf(*fresh->scrollThief()), std::vector<int>({ 0, -119, 100, 100 }));
    EXPECT_FALSE(fresh->scrollThief()->Visible());
    EXPECT_EQ(fresh->documentView()->Parent(), fresh->clipView());
    EXPECT_EQ(fresh->vScrollbar()->style(), AppKit::NSScrollerStyleValue::Automatic);
    EXPECT_EQ(fresh->updateTimer()->Period(), 1);
    EXPECT_EQ(fresh->updateTimer()->RunMode(), rendo::Timer::RunModes::Off);
    EXPECT_EQ(fresh->contentPadding.top, 0);
    window->AddControl(fresh);
    window->Show();
    EXPECT_EQ(fresh->contentPadding.left, 10);
    EXPECT_EQ(fresh->contentPadding.bottom, 10);
    EXPECT_TRUE(fresh->Transparent());
}

// The box is made once the view is open, hidden and shown again; clipView moves by the border.
TEST_F(FlexViewContainerTest, StyleRoundTripUsesOneBox) {
    flex->setBackgroundStyle(FlexStyle::Solid);
    EXPECT_EQ(flex->baseRow(), nil);
    EXPECT_EQ(frameOf(*flex->clipView()).at(1), 1);
    window->Show();
    id box = flex->baseRow();
    ASSERT_NE(box, nil);
    EXPECT_FALSE(boxHidden());
    const int height = flex->clipView()->Height();
    EXPECT_EQ(height, 398);
    struct Step {
        FlexStyle style;
        int left, top, height;
        bool hidden;
    };
    const Step steps[] = { { FlexStyle::Transparent, 0, 0, height + 2, true },
                           { FlexStyle::Solid, 1, 1, height, false } };
    for (const Step& step : steps) {
        flex->setBackgroundStyle(step.style);
        EXPECT_EQ(flex->baseRow(), box);
        EXPECT_EQ(boxHidden(), step.hidden);
        EXPECT_EQ(flex->clipView()->Left(), step.left);
        EXPECT_EQ(flex->clipView()->Top(), step.top);
        EXPECT_EQ(flex->clipView()->Height(), step.height);
        EXPECT_EQ(flex->vScrollbar()->Left(), flex->Width() - 15 - step.left);
    }
    // The box lies behind clipView.
    id subviews = objc::send<id>(flex->nativeView(), "subviews"_sel);
    EXPECT_LT(objc::send<NSUInteger>(subviews, "indexOfObject:"_sel, box),
              objc::send<NSUInteger>(subviews, "indexOfObject:"_sel, flex->clipView()->nativeView()));
}

TEST_F(FlexViewContainerTest, ScrollPositionSetterEdgeCases) {
    flex->setScrollPosition(30);
    EXPECT_EQ(flex->scrollPosition(), 30);
    EXPECT_TRUE(log.empty());
    for (int index = 0; index < 10; ++index)
        flex->append(item("i", 200, 100));
    showAndLayOut();
    const int documentTop = flex->documentView()->Top();
    EXPECT_EQ(documentTop, int(flex->contentPositionY() - 30));
    log.clear();
    flex->setScrollPosition(30);
    EXPECT_TRUE(log.empty());
    // Not clamped: past the top moves the content down.
    flex->setScrollPosition(-12.7);
    EXPECT_EQ(flex->documentView()->Top(), int(flex->contentPositionY() + 12.7));
    EXPECT_EQ(log, std::vector<std::string>({ "scrollchanged" }));
}

TEST_F(FlexViewContainerTest, ContentHeightSetterEdgeCases) {
    flex->setContentHeight(500);
    EXPECT_EQ(flex->vScrollbar()->maximum(), 100);
    for (int index = 0; index < 10; ++index)
        flex->append(item("i", 200, 100));
    showAndLayOut();
    const double area = flex->contentRect()->height;
    const int pageStep = flex->clipView()->Height();
    EXPECT_EQ(flex->vScrollbar()->maximum(), std::int64_t(1000 - area));
    EXPECT_EQ(flex->vScrollbar()->PageStep(), pageStep);
    flex->setScrollPosition(500);
    const int documentTop = flex->documentView()->Top();
    log.clear();
    // A lower end pulls the position in without moving anything or telling anyone.
    flex->setContentHeight(area + 200.5);
    EXPECT_EQ(flex->scrollPosition(), 200.5);
    EXPECT_EQ(flex->vScrollbar()->maximum(), 200);
    EXPECT_EQ(flex->documentView()->Top(), documentTop);
    EXPECT_TRUE(log.empty());
    flex->setContentHeight(area - 50);
    EXPECT_EQ(flex->vScrollbar()->maximum(), 0);
    // The same height does nothing, even with a changed scroller.
    flex->vScrollbar()->setMaximum(7);
    flex->setContentHeight(area - 50);
    EXPECT_EQ(flex->vScrollbar()->maximum(), 7);
    struct Case {
        std::int64_t step, expected;
    };
    for (const Case c : { Case { 0, 1 }, Case { -3, 1 }, Case { 30, 30 } }) {
        flex->setScrollingLineStep(c.step);
        EXPECT_EQ(flex->scrollingLineStep(), c.expected);
    }
}

// A resize tells the owner and asks for a pass. The scroller's range follows the new content area
// after the pass, though the content's height did not change.
TEST_F(FlexViewContainerTest, ResizeRaisesResizedAndLaysOut) {
    int resized = 0;
    flex->Resized = [&] { ++resized; };
    for (int index = 0; index < 10; ++index)
        flex->append(item("i", 200, 100));
    showAndLayOut();
    flex->setHeight(300);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 1);
    EXPECT_EQ(flex->vScrollbar()->PageStep(), flex->clipView()->Height());
    layOut();
    EXPECT_EQ(flex->vScrollbar()->maximum(), std::int64_t(1000 - flex->contentRect()->height));
    EXPECT_EQ(flex->vScrollbar()->Top(), 0);
    EXPECT_EQ(flex->vScrollbar()->Height(), 300);
}

// A change of the scroller's look between overlay and legacy moves clipView's right edge and lays
// out with animation; the same width again does nothing.
TEST_F(FlexViewContainerTest, ScrollerStyleChangeMovesTheClipEdge) {
    showAndLayOut();
    const auto& scroller = flex->vScrollbar();
    scroller->setStyle(AppKit::NSScrollerStyleValue::Legacy);
    EXPECT_EQ(flex->clipView()->Width(), scroller->Left() - flex->clipView()->Left());
    layOut();
    scroller->setStyle(AppKit::NSScrollerStyleValue::Overlay);
    EXPECT_EQ(flex->clipView()->Width(), scroller->Left() + scroller->Width() - flex->clipView()->Left());
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 2);
    layOut();
    scroller->setStyle(AppKit::NSScrollerStyleValue::Overlay);
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 0);
}

// The border is drawn in Solid, and in Transparent only under Increase Contrast.
TEST_F(FlexViewContainerTest, TheBorderFollowsTheStyle) {
    window->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(255, 255, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    showAndLayOut();
    auto edge = [&] { return renderWindow(window).pixelColor(kFlexLeft + 100, kFlexTop + 28); };
    EXPECT_NE(edge(), QColor(Qt::white));
    flex->setBackgroundStyle(FlexStyle::Transparent);
    EXPECT_EQ(edge(), QColor(Qt::white));
}

class FlexViewDropTest : public FlexViewTest {
protected:
    FlexViewDropTest() {
        flex->DragEnter = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DragEnter") + (ringShown() ? " ring" : ""));
            return refuse;
        };
        flex->DragExit = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DragExit") + (ringShown() ? " ring" : ""));
        };
        flex->DropObject = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DropObject") + (ringShown() ? " ring" : ""));
        };
        flex->acceptFileDrop("special/any");
        files.setUrls({ QUrl::fromLocalFile(QString::fromStdString((folder() / "dropped.txt").string())) });
    }

    bool ringShown() const { return flex->dropRing()->shouldDraw(); }
    QWidget* clipWidget() const { return cocoa::widgetOfView(flex->clipView()->nativeView()); }
    bool enter() {
        QDragEnterEvent event(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(clipWidget(), &event);
        return event.isAccepted();
    }

    QMimeData files;
    bool refuse { false };
};

// The ring shows from the entry to the drop and is hidden before the owner hears of the drop.
TEST_F(FlexViewDropTest, DropsOnTheClipViewShowTheRing) {
    showAndLayOut();
    EXPECT_TRUE(enter());
    EXPECT_TRUE(ringShown());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clipWidget(), &drop);
    EXPECT_EQ(log, std::vector<std::string>({ "DragEnter", "DropObject" }));
    EXPECT_FALSE(ringShown());
}

// A refusing DragEnter leaves the ring hidden and the drag refused.
TEST_F(FlexViewDropTest, ARefusingDragEnterKeepsTheRingHidden) {
    refuse = true;
    showAndLayOut();
    EXPECT_FALSE(enter());
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(log, std::vector<std::string>({ "DragEnter" }));
}

} // namespace
} // namespace kivo::test
