#include "platform/cocoa/appkit/animation/AnimationEffects.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

using kivo::test::AnimationClock;

std::vector<void*> s_poofEnds;

// A delegate whose poofEnded: records the context it is given.
id newPoofDelegate() {
    Class cls = objc_lookUpClass("PoofEndDelegate");
    if (!cls) {
        cls = objc_allocateClassPair(objc_getClass("NSObject"), "PoofEndDelegate", 0);
        class_addMethod(
            cls, "poofEnded:"_sel, +[](id, SEL, void* context) { s_poofEnds.push_back(context); }, "v@:^v");
        objc_registerClassPair(cls);
    }
    return objc::send<id>(reinterpret_cast<id>(cls), "new"_sel);
}

struct AnimationEffectTest : ::testing::Test {
    AnimationEffectTest() {
        s_poofEnds.clear();
        cocoa::clearShownAnimationEffects();
        window = objc::send<id>(objc::send<id>(NSClassFromString("NSWindow"), "alloc"_sel),
                                "initWithContentRect:styleMask:backing:defer:"_sel,
                                NSMakeRect(200, 200, 300, 200), NSUInteger(1), NSUInteger(2), BOOL(NO));
        objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
        kivo::test::processEvents();
    }
    // A window is released when it closes.
    ~AnimationEffectTest() override { objc::send<void>(window, "close"_sel); }

    AnimationClock clock;
    id window;
};

// The puff plays inside the window holding the point and tells the delegate when it has ended.
TEST_F(AnimationEffectTest, PoofPlaysInTheWindowAndTellsTheDelegate) {
    const NSRect frame = objc::send<NSRect>(window, "frame"_sel);
    const NSPoint centre =
        NSMakePoint(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);
    id delegate = newPoofDelegate();
    int context = 0;
    NSShowAnimationEffect(NSAnimationEffectPoof, centre, NSZeroSize, delegate, "poofEnded:"_sel, &context);
    objc_release(delegate);
    const auto shown = cocoa::shownAnimationEffects();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].effect, NSAnimationEffectPoof);
    EXPECT_TRUE(shown[0].inWindow);
    EXPECT_TRUE(s_poofEnds.empty());
    ASSERT_TRUE(kivo::test::runUntil([&] {
        clock.advanceBy(50);
        return !s_poofEnds.empty();
    }));
    EXPECT_EQ(s_poofEnds, std::vector<void*> { &context });
}

TEST_F(AnimationEffectTest, APointOutsideEveryWindowShowsNothingAndStillEnds) {
    id delegate = newPoofDelegate();
    NSShowAnimationEffect(NSAnimationEffectPoof, NSMakePoint(-5000, -5000), NSZeroSize, delegate,
                          "poofEnded:"_sel, nullptr);
    objc_release(delegate);
    ASSERT_EQ(cocoa::shownAnimationEffects().size(), 1U);
    EXPECT_FALSE(cocoa::shownAnimationEffects()[0].inWindow);
    ASSERT_TRUE(kivo::test::runUntil([&] { return !s_poofEnds.empty(); }));
}

} // namespace
