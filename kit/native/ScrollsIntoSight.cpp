#include "kit/native/ScrollsIntoSight.h"

#include "kit/native/NSScroller.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace KIVO {

namespace {

std::unordered_map<id, const ScrollsIntoSight*>& clipViews() {
    static std::unordered_map<id, const ScrollsIntoSight*> views;
    return views;
}

using ScrollRectMethod = BOOL (*)(id, SEL, NSRect);
// What every other canvas view does: hand the rectangle on to its superview.
ScrollRectMethod s_inherited = nullptr;

// How far the content, scrolled by `scrolled`, moves so that the span [start, start + length) shows
// in [from, from + room): the least move, so a view larger than the sight that already fills it stays
// put (a long list taking the focus keeps its selected row in sight). A view that fits in the sight
// with the content's start shows with that start, so Tab round to a page's first control shows the
// page from its top left again.
double shiftIntoSight(double start, double length, double from, double room, double scrolled) {
    const double toStart = start - from;
    const double toEnd = start + length - (from + room);
    const double home = -scrolled;
    if (length <= room && home >= std::min(toStart, toEnd) && home <= std::max(toStart, toEnd))
        return home;
    return leastShiftIntoSight(start, length, from, room);
}

// Moves the bar by `shift`, within its range; by how much it moved.
double moveBar(NSScroller* bar, double shift) {
    if (!bar)
        return 0;
    const std::int64_t before = bar->value();
    bar->setValue(before + std::int64_t(std::lround(shift)));
    return double(bar->value() - before);
}

} // namespace

double leastShiftIntoSight(double start, double length, double from, double room) {
    const double toStart = start - from;
    const double toEnd = start + length - (from + room);
    return std::clamp(0.0, std::min(toStart, toEnd), std::max(toStart, toEnd));
}

ScrollsIntoSight::~ScrollsIntoSight() {
    std::erase_if(clipViews(), [this](const auto& entry) { return entry.second == this; });
}

void ScrollsIntoSight::scrollIntoSightWithin(const rendo::Canvas& clip) {
    if (!s_inherited) {
        Class canvasClass = NSClassFromString("RDOCanvasView");
        SEL selector = "scrollRectToVisible:"_sel;
        Method inherited = class_getInstanceMethod(canvasClass, selector);
        s_inherited = reinterpret_cast<ScrollRectMethod>(method_getImplementation(inherited));
        class_replaceMethod(canvasClass, selector, &clipScrollRectToVisible,
                            method_getTypeEncoding(inherited));
    }
    clipViews()[clip.nativeView()] = this;
}

BOOL ScrollsIntoSight::clipScrollRectToVisible(id self, SEL cmd, NSRect rect) {
    const auto found = clipViews().find(self);
    if (found == clipViews().end())
        return s_inherited(self, cmd, rect);
    const NSRect shown = found->second->reveal(self, rect);
    const bool moved = !NSEqualRects(shown, rect);
    return s_inherited(self, cmd, shown) || moved;
}

NSRect ScrollsIntoSight::reveal(id clip, NSRect rect) const {
    id view = sightView();
    const NSRect inView = objc::send<NSRect>(clip, "convertRect:toView:"_sel, rect, view);
    const double height = objc::send<NSRect>(view, "bounds"_sel).size.height;
    const bool flipped = objc::send<BOOL>(view, "isFlipped"_sel);
    const double top = flipped ? inView.origin.y : height - NSMaxY(inView);
    const NSRect area = sight();
    NSScroller* across = horizontalBar();
    const double right = moveBar(across, shiftIntoSight(inView.origin.x, inView.size.width, area.origin.x,
                                                        area.size.width, across ? across->value() : 0));
    const double down = moveBar(&verticalBar(), shiftIntoSight(top, inView.size.height, area.origin.y,
                                                               area.size.height, verticalBar().value()));
    // Where the rectangle lies now, however the content moved (its view, or the clip's bounds).
    const NSRect moved = NSOffsetRect(inView, -right, flipped ? -down : down);
    return objc::send<NSRect>(clip, "convertRect:fromView:"_sel, moved, view);
}

} // namespace KIVO
