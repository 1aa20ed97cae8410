// The arithmetic of view coordinates and autoresizing, without widgets.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/views/ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

using cocoa::autoresizedFrame;

struct AutoresizeCase {
    const char* name;
    NSUInteger mask;
    NSRect frame;
    NSRect expected;
};

// The superview grows from 100 by 100 to 160 by 130.
const AutoresizeCase kAutoresizeCases[] = {
    { "no mask keeps the frame", NSViewNotSizable, NSMakeRect(10, 20, 30, 40), NSMakeRect(10, 20, 30, 40) },
    { "a flexible left margin takes all", NSViewMinXMargin, NSMakeRect(10, 20, 30, 40),
      NSMakeRect(70, 20, 30, 40) },
    { "a flexible width takes all", NSViewWidthSizable, NSMakeRect(10, 20, 30, 40),
      NSMakeRect(10, 20, 90, 40) },
    { "a flexible right margin leaves the frame", NSViewMaxXMargin, NSMakeRect(10, 20, 30, 40),
      NSMakeRect(10, 20, 30, 40) },
    { "width and height follow", NSViewWidthSizable | NSViewHeightSizable, NSMakeRect(0, 0, 100, 100),
      NSMakeRect(0, 0, 160, 130) },
    // Margins of 20 and 60 share 60 points as 15 and 45.
    { "two margins share in proportion", NSViewMinXMargin | NSViewMaxXMargin, NSMakeRect(20, 0, 20, 10),
      NSMakeRect(35, 0, 20, 10) },
    // Bottom margin 10, height 30, top margin 60: the 30 points go 3, 9 and 18.
    { "all three parts share in proportion", NSViewMinYMargin | NSViewHeightSizable | NSViewMaxYMargin,
      NSMakeRect(0, 10, 10, 30), NSMakeRect(0, 13, 10, 39) },
    { "a flexible bottom margin keeps the top distance", NSViewMinYMargin, NSMakeRect(0, 60, 10, 20),
      NSMakeRect(0, 90, 10, 20) },
    { "parts of no length share evenly", NSViewMinXMargin | NSViewWidthSizable, NSMakeRect(0, 0, 0, 10),
      NSMakeRect(30, 0, 30, 10) },
};

class AutoresizeTest : public ::testing::TestWithParam<AutoresizeCase> {};

TEST_P(AutoresizeTest, DistributesTheChange) {
    const AutoresizeCase& c = GetParam();
    EXPECT_EQ(autoresizedFrame(c.frame, c.mask, NSMakeSize(100, 100), NSMakeSize(160, 130)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, AutoresizeTest, ::testing::ValuesIn(kAutoresizeCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// The opposite growth undoes a shrink, also one that takes a length below zero.
TEST(Autoresize, GrowingBackUndoesAShrinkPastZero) {
    for (const NSUInteger mask : { NSUInteger(NSViewWidthSizable), NSViewWidthSizable | NSViewMinXMargin,
                                   NSViewWidthSizable | NSViewMinXMargin | NSViewMaxXMargin }) {
        const NSRect frame = NSMakeRect(10, 0, 50, 10);
        const NSRect shrunk = autoresizedFrame(frame, mask, NSMakeSize(100, 100), NSMakeSize(5, 100));
        const NSRect back = autoresizedFrame(shrunk, mask, NSMakeSize(5, 100), NSMakeSize(100, 100));
        EXPECT_NEAR(back.origin.x, frame.origin.x, 1e-9) << mask;
        EXPECT_NEAR(back.size.width, frame.size.width, 1e-9) << mask;
    }
}

TEST(ViewCoordinates, UnflippedViewsCountFromTheBottom) {
    const cocoa::ViewPlacement view { NSMakeRect(10, 20, 100, 50), NSMakeRect(0, 0, 100, 50), false };
    EXPECT_EQ(cocoa::boundsToTopLeft(view, NSMakePoint(5, 50)), NSMakePoint(5, 0));
    EXPECT_EQ(cocoa::toSuperview(view, false, NSMakePoint(5, 0)), NSMakePoint(15, 20));
    // In a flipped superview, the frame's origin is its top-left corner.
    EXPECT_EQ(cocoa::toSuperview(view, true, NSMakePoint(5, 0)), NSMakePoint(15, 70));
}

TEST(ViewCoordinates, FlippedViewsCountFromTheTop) {
    const cocoa::ViewPlacement view { NSMakeRect(10, 20, 100, 50), NSMakeRect(0, 0, 100, 50), true };
    EXPECT_EQ(cocoa::boundsToTopLeft(view, NSMakePoint(5, 10)), NSMakePoint(5, 10));
    EXPECT_EQ(cocoa::toSuperview(view, false, NSMakePoint(5, 10)), NSMakePoint(15, 60));
}

TEST(ViewCoordinates, ScaledAndMovedBoundsConvertBothWays) {
    const cocoa::ViewPlacement view { NSMakeRect(0, 0, 200, 100), NSMakeRect(50, 50, 100, 50), false };
    const NSPoint point = NSMakePoint(75, 60);
    const NSPoint inSuperview = cocoa::toSuperview(view, false, point);
    EXPECT_EQ(inSuperview, NSMakePoint(50, 20));
    EXPECT_EQ(cocoa::fromSuperview(view, false, inSuperview), point);
}

} // namespace
