#pragma once

// NSShowAnimationEffect. Linux has no system effects, so the poof is drawn here: a short puff of
// smoke that grows and fades over the point, as an overlay inside the window holding the point (a
// window of its own could not be placed there under Wayland). It plays on Qt's animation clock, so
// tests drive it; when it ends, the delegate gets `didEndSelector` with the context, as in AppKit.
// A point that no window holds shows nothing and ends on the next turn of the event loop. Every call
// is recorded for tests. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

#include <vector>

using NSAnimationEffect = NSUInteger;
inline constexpr NSAnimationEffect NSAnimationEffectDisappearingItemDefault = 0;
inline constexpr NSAnimationEffect NSAnimationEffectPoof = 10;

// `centerLocation` in screen coordinates; a zero `size` is the effect's standard size. The delegate
// is kept until it has been told.
void NSShowAnimationEffect(NSAnimationEffect animationEffect, NSPoint centerLocation, NSSize size,
                           id animationDelegate, SEL didEndSelector, void* contextInfo);

namespace cocoa {

struct ShownAnimationEffect {
    NSAnimationEffect effect { 0 };
    NSPoint centerLocation {};
    NSSize size {};
    // Whether a window held the point and shows the puff.
    bool inWindow { false };
};

// The effects shown since the last clear, oldest first.
std::vector<ShownAnimationEffect> shownAnimationEffects();
void clearShownAnimationEffects();

// The side of the puff drawn for a zero size, in points.
inline constexpr double kStandardPoofSize = 64;
// How long the puff plays.
inline constexpr int kPoofMilliseconds = 250;

} // namespace cocoa
