#pragma once

// The animations of the animator proxies of NSView and NSWindow (NSViewAnimator.cpp). `[view animator]`
// answers a proxy whose setFrame:, setAlphaValue: and setBounds: move the view from its current value to the
// new one over the current NSAnimationContext's duration and timing function, setting the real value through
// the view's own setter at every step and exactly the new value at the end; a duration under a
// millisecond sets it at once. Every other message goes to the view unchanged.
//
// One animation per view and property: a new one takes over from the value shown, and the old one
// counts as ended for its group. A direct setter of the property (not through the proxy) stops its
// animation where it is and keeps the value set. An animation holds its view until it ends; the
// proxy does not. Time is Qt's animation clock (QVariantAnimation), which tests drive with a
// QAnimationDriver of their own.
//
// A layer-backed view's CALayer ends them all with removeAllAnimations (finishAnimations).

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

namespace objc {
class ClassBuilder;
}

namespace cocoa::appkit {

enum class AnimatedProperty { Frame, AlphaValue, Bounds };

// Called by the view's setters before they store a value.
void stopAnimationForDirectSet(id view, AnimatedProperty property);

// Ends every animation of the view, each at its end value.
void finishAnimations(id view);

// Autoresizing moves a view whose frame animates: the animation's start and end go through `change`
// as its frame does, and it runs on. False, changing nothing, when the frame is not animating.
bool retargetFrameAnimation(id view, NSRect (*change)(NSRect, const void*), const void* context);

// Whether the property of the view is animating now.
bool isAnimating(id view, AnimatedProperty property);

// Adds "animator" to NSView: one proxy per view, which the view owns.
void addViewAnimatorMethods(objc::ClassBuilder& builder);
// The view is going: its proxy, should someone still hold it, sends to nil from now on.
void viewAnimatorGone(id view);

// Adds "animator" to NSWindow: one proxy per window, whose setAlphaValue: fades the window as a
// view's fades the view. The fade runs, and its group completes, whether or not the desktop shows
// the window's opacity.
void addWindowAnimatorMethods(objc::ClassBuilder& builder);
void windowAnimatorGone(id window);

} // namespace cocoa::appkit
