#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kivo::test::AnimationClock;

Class animationContext() {
    return NSClassFromString("NSAnimationContext");
}

id newView(NSRect frame) {
    return objc::send<id>(objc::send<id>(NSClassFromString("NSView"), "alloc"_sel), "initWithFrame:"_sel,
                          frame);
}

NSRect frameOf(id view) {
    return objc::send<NSRect>(view, "frame"_sel);
}

id timingFunction(float x1, float y1, float x2, float y2) {
    return objc::send<id>(NSClassFromString("CAMediaTimingFunction"), "functionWithControlPoints::::"_sel, x1,
                          y1, x2, y2);
}

// Opens a group of the given duration and curve whose completion handler records `name`.
void beginGroup(double seconds, id curve, std::vector<std::string>& finished, std::string name) {
    objc::send<void>(animationContext(), "beginGrouping"_sel);
    id context = objc::send<id>(animationContext(), "currentContext"_sel);
    objc::send<void>(context, "setDuration:"_sel, seconds);
    objc::send<void>(context, "setTimingFunction:"_sel, curve);
    id handler = objc::makeBlock<void>([&finished, name] { finished.push_back(name); });
    objc::send<void>(context, "setCompletionHandler:"_sel, handler);
    objc_release(handler);
}

void endGroup() {
    objc::send<void>(animationContext(), "endGrouping"_sel);
}

struct ViewAnimatorTest : ::testing::Test {
    AnimationClock clock;
    id view = newView(NSMakeRect(0, 0, 100, 50));
    std::vector<std::string> finished;

    ~ViewAnimatorTest() override { objc_release(view); }
    id animator() { return objc::send<id>(view, "animator"_sel); }
};

TEST_F(ViewAnimatorTest, FrameMovesThroughTheCurveAndEndsExactly) {
    beginGroup(0.4, nil, finished, "move");
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(200, 100, 300, 150));
    endGroup();
    EXPECT_TRUE(NSEqualRects(frameOf(view), NSMakeRect(0, 0, 100, 50))); // nothing moves before a tick
    clock.advanceBy(100);
    EXPECT_TRUE(NSEqualRects(frameOf(view), NSMakeRect(50, 25, 150, 75)));
    clock.advanceBy(200);
    EXPECT_TRUE(NSEqualRects(frameOf(view), NSMakeRect(150, 75, 250, 125)));
    kivo::test::processEvents();
    EXPECT_TRUE(finished.empty()); // the group waits for its animation
    clock.advanceBy(150);
    EXPECT_TRUE(NSEqualRects(frameOf(view), NSMakeRect(200, 100, 300, 150)));
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; }));
}

TEST_F(ViewAnimatorTest, EaseOutBackOvershootsThenSettles) {
    beginGroup(1.0, timingFunction(0.34f, 1.56f, 0.64f, 1.0f), finished, "back");
    objc::send<void>(animator(), "setAlphaValue:"_sel, 0.0);
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(100, 0, 100, 50));
    endGroup();
    clock.advanceBy(600);
    EXPECT_GT(frameOf(view).origin.x, 100);                     // past the end, on its way back
    EXPECT_GE(objc::send<double>(view, "alphaValue"_sel), 0.0); // the setter keeps alpha in range
    clock.advanceBy(400);
    EXPECT_EQ(frameOf(view).origin.x, 100);
    EXPECT_EQ(objc::send<double>(view, "alphaValue"_sel), 0.0);
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; }));
}

TEST_F(ViewAnimatorTest, ZeroDurationSetsAtOnceAndOtherMessagesReachTheView) {
    beginGroup(0.0, nil, finished, "instant");
    objc::send<void>(animator(), "setBounds:"_sel, NSMakeRect(5, 5, 10, 10));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(view, "bounds"_sel), NSMakeRect(5, 5, 10, 10)));
    objc::send<void>(animator(), "setHidden:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(view, "isHidden"_sel));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(animator(), "frame"_sel), NSMakeRect(0, 0, 100, 50)));
    EXPECT_THROW(objc::send<void>(animator(), "noSuchMessage"_sel), objc::Exception);
    endGroup();
    EXPECT_TRUE(finished.empty()); // a group without animations completes on the next turn
    kivo::test::processEvents();
    EXPECT_EQ(finished, std::vector<std::string> { "instant" });
}

TEST_F(ViewAnimatorTest, NewAnimationTakesOverFromTheShownValue) {
    beginGroup(0.4, nil, finished, "first");
    objc::send<void>(animator(), "setFrameOrigin:"_sel, NSMakePoint(0, 0)); // forwarded: a direct set
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(400, 0, 100, 50));
    endGroup();
    clock.advanceBy(200);
    ASSERT_EQ(frameOf(view).origin.x, 200);
    beginGroup(0.4, nil, finished, "second");
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(0, 0, 100, 50));
    endGroup();
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; })); // taken over counts as ended
    EXPECT_EQ(finished.front(), "first");
    clock.advanceBy(200);
    EXPECT_EQ(frameOf(view).origin.x, 100); // halfway from 200 back to 0
    clock.advanceBy(200);
    EXPECT_EQ(frameOf(view).origin.x, 0);
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 2; }));
}

TEST_F(ViewAnimatorTest, DirectSetterStopsTheAnimationAndKeepsItsValue) {
    beginGroup(0.4, nil, finished, "fade");
    objc::send<void>(animator(), "setAlphaValue:"_sel, 0.0);
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(400, 0, 100, 50));
    endGroup();
    clock.advanceBy(200);
    objc::send<void>(view, "setAlphaValue:"_sel, 0.75);
    clock.advanceBy(100);
    EXPECT_EQ(objc::send<double>(view, "alphaValue"_sel), 0.75);
    EXPECT_EQ(frameOf(view).origin.x, 300); // the frame's animation goes on
    kivo::test::processEvents();
    EXPECT_TRUE(finished.empty());
    clock.advanceBy(100);
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(objc::send<double>(view, "alphaValue"_sel), 0.75);
}

TEST_F(ViewAnimatorTest, EachGroupCompletesWhenItsOwnAnimationsEnd) {
    id other = newView(NSMakeRect(0, 0, 10, 10));
    beginGroup(0.5, nil, finished, "long");
    objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(50, 0, 100, 50));
    endGroup();
    beginGroup(0.1, nil, finished, "short");
    objc::send<void>(objc::send<id>(other, "animator"_sel), "setFrame:"_sel, NSMakeRect(50, 0, 10, 10));
    endGroup();
    objc_release(other); // the animation holds its view until it ends
    clock.advanceBy(100);
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished, std::vector<std::string> { "short" });
    clock.advanceBy(400);
    EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished.back(), "long");
}

// Clocks of ended animations are lent to later ones: each later animation still runs its own whole course.
TEST_F(ViewAnimatorTest, LaterAnimationsRunTheirWholeCourse) {
    const bool stopsHalfway[] = { true, false, false };
    for (std::size_t i = 0; i < std::size(stopsHalfway); ++i) {
        SCOPED_TRACE(i);
        beginGroup(0.4, nil, finished, std::to_string(i));
        objc::send<void>(animator(), "setFrame:"_sel, NSMakeRect(400, 0, 100, 50));
        endGroup();
        clock.advanceBy(100);
        EXPECT_EQ(frameOf(view).origin.x, 100);
        if (stopsHalfway[i]) {
            clock.advanceBy(100);
            objc::send<void>(view, "setFrame:"_sel, NSMakeRect(0, 0, 100, 50));
        } else {
            clock.advanceBy(300);
            EXPECT_EQ(frameOf(view).origin.x, 400);
        }
        EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == i + 1; }));
        objc::send<void>(view, "setFrame:"_sel, NSMakeRect(0, 0, 100, 50));
    }
}

} // namespace
