#pragma once

// What a kit view that scrolls its content itself by two bars (VqScrollView, VqFlexView) does when
// a view inside its clip canvas asks to be seen, as a control reached with Tab does: the framework's
// canvas view class answers scrollRectToVisible: for the clip canvases registered here as AppKit's
// clip view does, moving the bars by the least that shows the rectangle (none when a rectangle larger
// than the view's sight already fills it), back to the content's start when the rectangle shows with
// it, and handing on to the enclosing views where it then lies.

#include "bridge/core/Geometry.h"
#include "platform/objc/Types.h"

namespace rendo {
class Canvas;
}

namespace KIVO {

class NSScroller;

// How far content moves so that the span [start, start + length) shows in [from, from + room): the
// least move, none while the span is in sight (or, larger than the room, fills it).
double leastShiftIntoSight(double start, double length, double from, double room);

class ScrollsIntoSight {
public:
    ScrollsIntoSight(const ScrollsIntoSight&) = delete;
    ScrollsIntoSight& operator=(const ScrollsIntoSight&) = delete;

protected:
    ScrollsIntoSight() = default;
    ~ScrollsIntoSight();

    // From now on a rectangle of a view inside `clip` is brought into sight by this view's bars.
    void scrollIntoSightWithin(const rendo::Canvas& clip);

    // The view whose own coordinates (from its top left, y downward) the sight is given in.
    virtual id sightView() const = 0;
    // Where the content can be seen, in those coordinates.
    virtual NSRect sight() const = 0;
    // The bars that move the content; nullptr for a view that scrolls only down.
    virtual NSScroller* horizontalBar() const = 0;
    virtual NSScroller& verticalBar() const = 0;

private:
    static BOOL clipScrollRectToVisible(id self, SEL cmd, NSRect rect);
    // Moves the bars so that `rect`, in the coordinates of the view `clip`, shows; where it lies then.
    NSRect reveal(id clip, NSRect rect) const;
};

} // namespace KIVO
