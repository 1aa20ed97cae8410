// The kit scroll view: layout per scroll bar style and insets away from the window's origin,
// centring, maxima and page steps, documents installed and replaced, value changes moving the
// document and the highlight, resetScroll; wheel and touchpad sequences with the rubber band,
// momentum and the bounce; scrollToRect.

#include "kit/native/VqScrollView.h"
#include "platform/rendo/system/System.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using ScrollerStyle = AppKit::NSScrollerStyleValue;

constexpr int kViewLeft = 40;
constexpr int kViewTop = 30;

struct ControlPlace {
    int left, top, width, height;
    bool operator==(const ControlPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ControlPlace& p) {
    return out << "(" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << ")";
}

ControlPlace controlPlaceOf(const rendo::RectControl& control) {
    return { control.Left(), control.Top(), control.Width(), control.Height() };
}

// A canvas that handles the wheel itself.
class WheelCanvas : public rendo::Canvas {
public:
    WheelCanvas() { MouseWheel.keep(); }

protected:
    bool onMouseWheel(int, int, int, int) override { return true; }
};

class VqScrollViewTest : public kivo::test::KitTest {
protected:
    VqScrollViewTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 600, 500));
        view->setLeft(kViewLeft);
        view->setTop(kViewTop);
        window->AddControl(view);
    }

    rendo::Ref<rendo::Canvas> addDocument(int width, int height) {
        auto document = rendo::New<rendo::Canvas>();
        document->setWidth(width);
        document->setHeight(height);
        window->AddControl(document);
        return document;
    }

    void showWith(const rendo::Ref<rendo::RectControl>& document) {
        window->Show();
        view->setDocument(document);
    }

    // Input at a point of the scroll view (its page unless given), as the touchpad or a wheel gives it.
    void wheelAt(Qt::ScrollPhase phase, int pixelsY, int anglesY = 0, QPoint inView = { 100, 100 }) {
        QWidget* content = kivo::test::widgetOf(window->controlsView());
        const QPoint at = inView + QPoint(kViewLeft, kViewTop);
        const QPointF inWindow = content->mapTo(content->window(), at);
        QWheelEvent event(inWindow, content->mapToGlobal(QPointF(at)), QPoint(0, pixelsY),
                          QPoint(0, anglesY ? anglesY : pixelsY * 10), Qt::NoButton, Qt::NoModifier, phase,
                          false);
        QCoreApplication::sendEvent(kivo::test::qtWindow(window), &event);
    }

    double restingTop() const { return view->safeAreaRect.origin.y - double(view->vScrollbar()->value()); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqScrollView> view = rendo::New<VqScrollView>();
};

TEST_F(VqScrollViewTest, LayoutPerStyleVisibilityAndInsets) {
    struct Case {
        const char* name;
        ScrollerStyle style;
        bool vertical, horizontal;
        Foundation::NSEdgeInsets insets;
        ControlPlace vBar, hBar;
        int clipWidth, clipHeight;
        Foundation::NSRect safeArea;
    };
    const Case cases[] = {
        { "legacy, both bars",
          ScrollerStyle::Legacy,
          true,
          true,
          {},
          { 284, 0, 16, 284 },
          { 0, 284, 284, 16 },
          284,
          284,
          NSMakeRect(kViewLeft, kViewTop, 300, 300) },
        { "overlay, both bars",
          ScrollerStyle::Overlay,
          true,
          true,
          {},
          { 284, 0, 16, 284 },
          { 0, 284, 284, 16 },
          300,
          300,
          NSMakeRect(kViewLeft, kViewTop, 284, 284) },
        { "legacy, vertical, insets 10 and 20",
          ScrollerStyle::Legacy,
          true,
          false,
          { 10, 0, 20, 0 },
          { 284, 10, 16, 270 },
          { 0, 264, 284, 16 },
          284,
          300,
          NSMakeRect(kViewLeft, kViewTop + 10, 300, 270) },
        { "hybrid, both, left and right insets",
          ScrollerStyle::Hybrid,
          true,
          true,
          { 0, 5, 0, 7 },
          { 277, 0, 16, 284 },
          { 5, 284, 272, 16 },
          277,
          284,
          NSMakeRect(kViewLeft + 5, kViewTop, 288, 300) },
    };
    window->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->insets = c.insets;
        view->setScrollbarStyle(c.style);
        view->setScrollbarVertically(c.vertical);
        view->setScrollbarHorizontally(c.horizontal);
        EXPECT_EQ(controlPlaceOf(*view->vScrollbar()), c.vBar);
        EXPECT_EQ(controlPlaceOf(*view->hScrollBar()), c.hBar);
        EXPECT_EQ(view->clipView()->Width(), c.clipWidth);
        EXPECT_EQ(view->clipView()->Height(), c.clipHeight);
        EXPECT_EQ(view->contentSize()->Width(), c.clipWidth);
        EXPECT_TRUE(NSEqualRects(view->safeAreaRect, c.safeArea));
    }
}

TEST_F(VqScrollViewTest, ASmallerDocumentIsCentredInTheSafeArea) {
    struct Case {
        ScrollerStyle style;
        int size;
        int offset;
    };
    const Case cases[] = { { ScrollerStyle::Overlay, 100, 92 },
                           { ScrollerStyle::Legacy, 100, 100 },
                           { ScrollerStyle::Overlay, 284, 0 } };
    view->contentsCenterHorizontally = true;
    view->contentsCenterVertically = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.style)) + " " + std::to_string(c.size));
        view->setScrollbarStyle(c.style);
        auto document = addDocument(c.size, c.size);
        showWith(document);
        EXPECT_EQ(document->Left(), kViewLeft + c.offset);
        EXPECT_EQ(document->Top(), kViewTop + c.offset);
    }
}

// Maxima leave the document's end at the bar's lower end; page steps are 30 % of the clip.
TEST_F(VqScrollViewTest, MaximaValuesAndPageSteps) {
    view->setScrollbarHorizontally(false);
    auto document = addDocument(300, 1000);
    showWith(document);
    KIVO::NSScroller& bar = *view->vScrollbar();
    EXPECT_EQ(bar.maximum(), 700);
    EXPECT_EQ(bar.PageStep(), 90);
    bar.setValue(700);
    EXPECT_EQ(document->Top(), kViewTop - 700);
    EXPECT_EQ(document->Top() + document->Height(), kViewTop + view->Height());

    view->insets.bottom = 20;
    view->updateLayout();
    EXPECT_EQ(bar.Height(), 280);
    EXPECT_EQ(bar.maximum(), 720);

    document->setHeight(100);
    view->updateScrollBars();
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(document->Top(), kViewTop);

    view->setHeight(489);
    view->insets.bottom = 0;
    view->updateLayout();
    EXPECT_EQ(bar.PageStep(), 146);
}

// Value changes move the document and the highlight on it, but not while a gesture owns them.
TEST_F(VqScrollViewTest, ValuesMoveTheDocumentAndTheHighlight) {
    auto document = addDocument(600, 1000);
    showWith(document);
    view->setSelectionRect(0, 40, 200, 20);
    const int highlightOnDocument = view->selectionRect()->Top() - document->Top();
    view->vScrollbar()->setValue(120);
    view->hScrollBar()->setValue(30);
    EXPECT_EQ(document->Top(), kViewTop - 120);
    EXPECT_EQ(document->Left(), kViewLeft - 30);
    EXPECT_EQ(view->selectionRect()->Top() - document->Top(), highlightOnDocument);

    view->scrollThief()->setVisible(true);
    view->vScrollbar()->setValue(200);
    EXPECT_EQ(document->Top(), kViewTop - 120);
    view->scrollThief()->setVisible(false);

    view->resetScroll();
    EXPECT_EQ(view->vScrollbar()->value(), 0);
    EXPECT_EQ(view->hScrollBar()->value(), 0);
    EXPECT_EQ(document->Top(), kViewTop);
    EXPECT_EQ(document->Left(), kViewLeft);
}

TEST_F(VqScrollViewTest, PropertiesOfTheBars) {
    view->setScrollingLineStep(0);
    EXPECT_EQ(view->scrollingLineStep(), 1);
    EXPECT_EQ(view->hScrollBar()->LineStep(), 1);
    view->setScrollingLineStep(-4);
    EXPECT_EQ(view->scrollingLineStep(), 1);

    window->Show();
    view->setScrollbarStyle(ScrollerStyle::Legacy);
    view->setScrollbarVertically(false);
    EXPECT_EQ(view->hScrollBar()->Width(), 300);
    EXPECT_EQ(view->clipView()->Width(), 300);
    view->setScrollbarVertically(true);
    view->setScrollbarStyle(ScrollerStyle::Overlay);
    EXPECT_EQ(view->scrollbarStyle(), ScrollerStyle::Overlay);
    EXPECT_EQ(view->clipView()->Width(), 300);
    EXPECT_EQ(view->clipView()->Height(), 300);
}

// A replaced document stays where it was, no longer scrolled; the same one again keeps one wheel
// handler; a document that handles the wheel itself is logged and still laid out.
TEST_F(VqScrollViewTest, InstallingAndReplacingDocuments) {
    auto first = addDocument(300, 1000);
    showWith(first);
    view->vScrollbar()->setValue(50);
    EXPECT_TRUE(first->IsEventImplemented("MouseWheel"));
    view->setDocument(first);
    EXPECT_TRUE(first->IsEventImplemented("MouseWheel"));

    auto second = addDocument(300, 600);
    view->setDocument(second);
    EXPECT_FALSE(first->IsEventImplemented("MouseWheel"));
    EXPECT_EQ(first->Parent(), view->clipView());
    const int firstTop = first->Top();
    view->vScrollbar()->setValue(10);
    EXPECT_EQ(first->Top(), firstTop);

    auto wheeling = rendo::New<WheelCanvas>();
    wheeling->setHeight(800);
    window->AddControl(wheeling);
    view->setDocument(wheeling);
    EXPECT_EQ(logLines().back(),
              "VqScrollView.document.Set mouseWheel event already handled by the control.");
    EXPECT_EQ(view->vScrollbar()->maximum(), 800 - 284);

    EXPECT_THROW(view->setDocument(nullptr), rendo::NilObjectException);
    EXPECT_FALSE(view->document());

    view->setDocument(second);
    window->close();
    EXPECT_FALSE(second->IsEventImplemented("MouseWheel"));
    EXPECT_EQ(view->document(), second);
}

TEST_F(VqScrollViewTest, AWheelWithoutPreciseDeltasScrollsByPages) {
    auto document = addDocument(300, 2000);
    showWith(document);
    wheelAt(Qt::NoScrollPhase, 0, -240);
    EXPECT_EQ(view->vScrollbar()->value(), 2 * view->vScrollbar()->PageStep());
    EXPECT_EQ(document->Top(), kViewTop - 2 * view->vScrollbar()->PageStep());
}

// A notch moves the page as far with the pointer over the vertical bar as over the page.
TEST_F(VqScrollViewTest, AWheelNotchOverTheBarMovesAsFarAsOverThePage) {
    auto document = addDocument(300, 2000);
    showWith(document);
    const rendo::Ref<KIVO::NSScroller>& bar = view->vScrollbar();
    wheelAt(Qt::NoScrollPhase, 0, -120);
    const std::int64_t overPage = bar->value();
    ASSERT_GT(overPage, 1);
    wheelAt(Qt::NoScrollPhase, 0, -120, { bar->Left() + bar->Width() / 2, bar->Top() + 100 });
    EXPECT_EQ(bar->value(), 2 * overPage);
    EXPECT_EQ(document->Top(), kViewTop - 2 * overPage);
}

TEST_F(VqScrollViewTest, WithoutADocumentTheWheelIsNotTaken) {
    EXPECT_FALSE(view->handleMouseWheel(nullptr));
}

// Past the top the document follows a pull with resistance 1 - overscroll / 150.
TEST_F(VqScrollViewTest, TheRubberBandResists) {
    struct Case {
        int overscroll;
        int moved;
    };
    const Case cases[] = { { 0, 10 }, { 75, 5 }, { 150, 0 } };
    auto document = addDocument(300, 2000);
    showWith(document);
    wheelAt(Qt::ScrollBegin, 0);
    ASSERT_TRUE(view->scrollThief()->Visible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overscroll);
        const int before = int(restingTop()) + c.overscroll - 10;
        document->setTop(before);
        wheelAt(Qt::ScrollUpdate, 10);
        EXPECT_EQ(view->vScrollbar()->value(), 0);
        EXPECT_EQ(document->Top() - before, c.moved);
    }
}

// Lifting the fingers with the document pulled out bounces it back within 0.5 s, with the
// highlight; a fling from a stretch bounces at momentum's start and the rest of it is ignored.
TEST_F(VqScrollViewTest, AReleasedStretchBouncesBack) {
    auto document = addDocument(300, 2000);
    showWith(document);
    view->setSelectionRect(0, 0, 200, 20);
    const int highlightOnDocument = view->selectionRect()->Top() - document->Top();
    auto pull = [&](std::initializer_list<int> deltas) {
        wheelAt(Qt::ScrollBegin, 0);
        for (int delta : deltas)
            wheelAt(Qt::ScrollUpdate, delta);
        wheelAt(Qt::ScrollEnd, 0);
    };
    pull({ 10, 10, 0, 0, 0 }); // the fingers stopped before they lifted
    EXPECT_FALSE(view->scrollThief()->Visible());
    EXPECT_GT(document->Top(), kViewTop);
    EXPECT_EQ(view->selectionRect()->Top() - document->Top(), highlightOnDocument);
    ASSERT_TRUE(kivo::test::runUntil([&] { return document->Top() == kViewTop; }));
    EXPECT_EQ(view->selectionRect()->Top() - document->Top(), highlightOnDocument);

    pull({ 10, 10 });
    EXPECT_TRUE(view->scrollThief()->Visible()) << "momentum follows";
    ASSERT_TRUE(kivo::test::runUntil([&] { return !view->scrollThief()->Visible(); }));
    ASSERT_TRUE(kivo::test::runUntil([&] { return document->Top() == kViewTop; }));
    EXPECT_EQ(view->vScrollbar()->value(), 0);
}

// A fling keeps the gesture open (the momentum is found ahead); at the end of the range the document
// overshoots by the momentum's delta and comes to rest as it dies away.
TEST_F(VqScrollViewTest, MomentumOvershootsAtTheEndAndComesToRest) {
    view->setScrollbarHorizontally(false);
    auto document = addDocument(300, 700);
    showWith(document);
    view->vScrollbar()->setValue(390);
    const double rest = kViewTop - 400.0;
    wheelAt(Qt::ScrollBegin, 0);
    wheelAt(Qt::ScrollUpdate, -5);
    wheelAt(Qt::ScrollUpdate, -5);
    wheelAt(Qt::ScrollEnd, 0);
    EXPECT_TRUE(view->scrollThief()->Visible()) << "the momentum was found within 1/60 s";
    int deepest = document->Top();
    ASSERT_TRUE(kivo::test::runUntil([&] {
        deepest = std::min(deepest, document->Top());
        return !view->scrollThief()->Visible();
    }));
    EXPECT_EQ(view->vScrollbar()->value(), 400);
    EXPECT_LT(deepest, rest);
    EXPECT_LE(std::abs(document->Top() - rest), 1);
}

TEST_F(VqScrollViewTest, ScrollToRectCentresWhereTheRangeAllows) {
    struct Case {
        double y;
        bool animate;
        std::int64_t value;
    };
    const Case cases[] = { { 0, false, 0 }, { 900, false, 760 }, { 2000, true, 1700 }, { 100, true, 0 } };
    view->setScrollbarHorizontally(false);
    auto document = addDocument(300, 2000);
    showWith(document);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        view->scrollToRect(0, c.y, 300, 20, c.animate);
        EXPECT_EQ(view->vScrollbar()->value(), c.value);
        EXPECT_EQ(document->Top() == kViewTop - c.value, !c.animate);
        ASSERT_TRUE(kivo::test::runUntil([&] { return document->Top() == kViewTop - c.value; }));
    }
}

// With insets and both bars, the rectangle's centre lands on the centre of what can be seen: below
// the top inset, right of the left one, and off both bars.
TEST_F(VqScrollViewTest, ScrollToRectCentresInTheVisibleArea) {
    view->insets = { 30, 10, 0, 0 };
    view->setScrollbarStyle(ScrollerStyle::Legacy);
    auto document = addDocument(1000, 2000);
    showWith(document);
    view->scrollToRect(500, 900, 20, 20, false);
    const auto& v = *view->vScrollbar();
    const auto& h = *view->hScrollBar();
    ASSERT_TRUE(v.Visible() && h.Visible());
    EXPECT_EQ(document->Left() + 510, kViewLeft + (10 + v.Left()) / 2);
    EXPECT_EQ(document->Top() + 910, kViewTop + (30 + h.Top()) / 2);
}

} // namespace
