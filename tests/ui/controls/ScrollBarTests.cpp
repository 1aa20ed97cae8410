// The framework's scroll bar: its range and value, the press/drag/release machine, the wheel, and
// a track painted by its view's slot method, which replacing that method changes.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "tests/support/RenderWindow.h"

#include <QPainter>
#include <QWheelEvent>

namespace kivo::test {

namespace {

using rendo::ScrollBar;

constexpr int kScrollBarTitleBar = 28;

class ScrollBarTest : public ControlsTest {
protected:
    rendo::Ref<ScrollBar> addBar(int left = 300, int top = 20, int width = 16, int height = 200) {
        auto bar = add<ScrollBar>(left, top, width, height);
        bar->ValueChanged = [this, weak = std::weak_ptr<ScrollBar>(bar)] {
            changes.push_back(weak.lock()->Value());
        };
        return bar;
    }

    QPoint inWindow(QPoint content) const {
        QWidget* view = widgetOf(window->controlsView());
        return view->mapTo(view->window(), content);
    }

    std::vector<std::int64_t> changes;
};

TEST_F(ScrollBarTest, ValueStaysInItsRangeAndChangesAreReportedOnce) {
    auto bar = addBar();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::int64_t value;
        std::vector<std::int64_t> changes;
    };
    const Case cases[] = {
        { "inside the range", [&] { bar->setValue(40); }, 40, { 40 } },
        { "the same value again", [&] { bar->setValue(40); }, 40, {} },
        { "above the maximum", [&] { bar->setValue(500); }, 100, { 100 } },
        { "below the minimum", [&] { bar->setValue(-5); }, 0, { 0 } },
        { "a lower maximum pulls the value",
          [&] { bar->setValue(90), bar->setMaximum(50); },
          50,
          { 90, 50 } },
        { "a higher maximum keeps it", [&] { bar->setMaximum(700); }, 50, {} },
        { "a maximum below the minimum empties the range at the minimum",
          [&] { bar->setMaximum(-5); },
          0,
          { 0 } },
        { "the value stays at the minimum", [&] { bar->setValue(3); }, 0, {} },
        { "a range again", [&] { bar->setMaximum(700), bar->setValue(60); }, 60, { 60 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        c.act();
        EXPECT_EQ(bar->Value(), c.value);
        EXPECT_EQ(changes, c.changes);
    }
    bar->setMaximum(-5);
    EXPECT_EQ(bar->Maximum(), -5);
    bar->setMaximum(700);
    EXPECT_THROW(bar->setMinimum(800), rendo::InvalidArgumentException);
    EXPECT_EQ(bar->Minimum(), 0);
}

TEST_F(ScrollBarTest, IsVerticalWhenTallerThanWide) {
    EXPECT_TRUE(addBar(10, 10, 16, 200)->isVertical());
    EXPECT_FALSE(addBar(10, 250, 200, 16)->isVertical());
}

// Press the knob, drag it half the free track, release: the value follows the travel live; a
// press in the track below the knob pages once.
TEST_F(ScrollBarTest, DraggingTheKnobAndPagingInTheTrack) {
    auto bar = addBar();
    bar->setPageStep(100); // the knob is half the bar: 100 points, 100 of travel for 100 values
    window->Show();
    const QRectF knob = bar->knobRect();
    ASSERT_DOUBLE_EQ(knob.height(), 100);
    QWindow* qt = qtWindow(window);
    const QPoint grip = inWindow(QPoint(308, 20 + 50));
    QTest::mousePress(qt, Qt::LeftButton, {}, grip);
    QTest::mouseMove(qt, grip + QPoint(0, 25));
    EXPECT_EQ(bar->Value(), 25);
    QTest::mouseMove(qt, grip + QPoint(0, 400));
    QTest::mouseRelease(qt, Qt::LeftButton, {}, grip + QPoint(0, 400));
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(changes, (std::vector<std::int64_t> { 25, 100 }));

    bar->setValue(0);
    changes.clear();
    QTest::mouseClick(qt, Qt::LeftButton, {}, inWindow(QPoint(308, 20 + 180)));
    EXPECT_EQ(changes, (std::vector<std::int64_t> { 100 }));
}

TEST_F(ScrollBarTest, WithoutLiveScrollTheValueChangesOnRelease) {
    auto bar = addBar();
    bar->setPageStep(100);
    bar->setLiveScroll(false);
    window->Show();
    QWindow* qt = qtWindow(window);
    const QPoint grip = inWindow(QPoint(308, 70));
    QTest::mousePress(qt, Qt::LeftButton, {}, grip);
    QTest::mouseMove(qt, grip + QPoint(0, 30));
    EXPECT_TRUE(changes.empty());
    QTest::mouseRelease(qt, Qt::LeftButton, {}, grip + QPoint(0, 30));
    EXPECT_EQ(changes, (std::vector<std::int64_t> { 30 }));
}

// The owner's MouseDown comes first: True keeps the press from the bar.
TEST_F(ScrollBarTest, AnOwnerThatTakesThePressStopsTheBarsOwnHandling) {
    auto bar = addBar();
    bool take = true;
    int presses = 0;
    bar->MouseDown = [&](int, int) {
        ++presses;
        return take;
    };
    window->Show();
    QWindow* qt = qtWindow(window);
    QTest::mouseClick(qt, Qt::LeftButton, {}, inWindow(QPoint(308, 200)));
    EXPECT_EQ(bar->Value(), 0);
    take = false;
    QTest::mouseClick(qt, Qt::LeftButton, {}, inWindow(QPoint(308, 200)));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(bar->Value(), 20);
}

TEST_F(ScrollBarTest, AWheelTurnMovesByLineSteps) {
    auto bar = addBar();
    bar->setLineStep(7);
    window->Show();
    const QPoint at = inWindow(QPoint(308, 100));
    QWheelEvent turn(at, qtWindow(window)->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qtWindow(window), &turn);
    EXPECT_EQ(bar->Value(), 14);
}

// The track comes from the view's slot method: the framework's paints it; a replacement that draws
// nothing leaves the window's background behind the knob.
TEST_F(ScrollBarTest, TheTrackIsWhatTheViewsSlotMethodDraws) {
    auto bar = addBar(300, 20, 16, 200);
    bar->setMaximum(0);
    window->Show();
    const QColor background = renderWindow(window).pixelColor(200, kScrollBarTitleBar + 100);
    const QColor track = renderWindow(window).pixelColor(308, kScrollBarTitleBar + 100);
    EXPECT_NE(track, background);
    {
        ReplacedMethod plain(
            "RDOScroller", "drawKnobSlotInRect:highlight:",
            [](id, SEL, NSRect slot, BOOL) {
                QPainter* painter = cocoa::currentPainter();
                painter->save();
                painter->resetTransform();
                painter->fillRect(cocoa::currentSurfaceTransform().mapRect(QRectF(
                                      slot.origin.x, slot.origin.y, slot.size.width, slot.size.height)),
                                  Qt::red);
                painter->restore();
            },
            "v@:{CGRect={CGPoint=dd}{CGSize=dd}}c");
        bar->Invalidate();
        EXPECT_EQ(renderWindow(window).pixelColor(308, kScrollBarTitleBar + 100), QColor(Qt::red));
    }
    bar->Invalidate();
    EXPECT_EQ(renderWindow(window).pixelColor(308, kScrollBarTitleBar + 100), track);
}

} // namespace

} // namespace kivo::test
