#include "platform/objc/ObjC.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

Class contextClass() {
    return NSClassFromString("NSAnimationContext");
}
id current() {
    return objc::send<id>(contextClass(), "currentContext"_sel);
}

TEST(AnimationContext, GroupsNestAndInheritTheirDuration) {
    id outside = current();
    objc::send<void>(contextClass(), "beginGrouping"_sel);
    id group = current();
    EXPECT_NE(group, outside);
    objc::send<void>(group, "setDuration:"_sel, 0.5);
    objc::send<void>(contextClass(), "beginGrouping"_sel);
    EXPECT_DOUBLE_EQ(objc::send<double>(current(), "duration"_sel), 0.5);
    objc::send<void>(contextClass(), "endGrouping"_sel);
    EXPECT_EQ(current(), group);
    objc::send<void>(contextClass(), "endGrouping"_sel);
    EXPECT_EQ(current(), outside);
    objc::send<void>(contextClass(), "endGrouping"_sel); // unmatched: ignored
    EXPECT_EQ(current(), outside);
}

TEST(AnimationContext, CompletionHandlerRunsOnceAfterTheGroupEnds) {
    int completed = 0;
    id handler = objc::makeBlock<void>([&completed] { ++completed; });
    objc::send<void>(contextClass(), "beginGrouping"_sel);
    objc::send<void>(current(), "setDuration:"_sel, 0.0);
    objc::send<void>(current(), "setCompletionHandler:"_sel, handler);
    objc_release(handler); // the context keeps it until it has run
    EXPECT_EQ(completed, 0);
    objc::send<void>(contextClass(), "endGrouping"_sel);
    EXPECT_TRUE(kivo::test::runUntil([&] { return completed == 1; }));
    kivo::test::processEvents();
    EXPECT_EQ(completed, 1);
}

TEST(AnimationContext, RunAnimationGroupHandsTheGroupToTheChanges) {
    id seen = nil;
    bool done = false;
    id changes = objc::makeBlock<void, id>([&seen](id context) {
        seen = context;
        objc::send<void>(context, "setDuration:"_sel, 0.0);
    });
    id completion = objc::makeBlock<void>([&done] { done = true; });
    objc::send<void>(contextClass(), "runAnimationGroup:completionHandler:"_sel, changes, completion);
    EXPECT_NE(seen, nil);
    EXPECT_NE(seen, current());
    EXPECT_TRUE(kivo::test::runUntil([&] { return done; }));
    objc_release(changes);
    objc_release(completion);
}

} // namespace
