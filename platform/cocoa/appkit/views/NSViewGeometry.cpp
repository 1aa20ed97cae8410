// NSView's geometry: frame and bounds, autoresizing of subviews, and conversion between the
// coordinates of views (nil standing for the window's base coordinates).

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/GeometryStamp.h"
#include "platform/cocoa/appkit/views/ViewConversion.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <cmath>

namespace cocoa::appkit {

namespace {

void setFrameOrigin(id self, SEL, NSPoint origin) {
    stopAnimationForDirectSet(self, AnimatedProperty::Frame);
    if (NSEqualPoints(origin, viewData(self).frame.origin))
        return;
    noteDrawnMoving(self);
    viewData(self).frame.origin = origin;
    noteGeometryChanged(self);
    noteUnplaced(self, true, false);
}

// Views autoresized below zero are few: the others keep no extras for it.
void setAutoresizeShortfall(id view, NSSize shortfall) {
    if (!NSEqualSizes(shortfall, viewExtras(view).autoresizeShortfall))
        ensureViewExtras(view).autoresizeShortfall = shortfall;
}

// A bounds rectangle keeps its scale to the frame: unscaled bounds follow the frame's size.
void setFrameSize(id self, SEL, NSSize size) {
    stopAnimationForDirectSet(self, AnimatedProperty::Frame);
    ViewIvars& data = viewData(self);
    const NSSize old = data.frame.size;
    if (NSEqualSizes(size, old))
        return;
    noteDrawnMoving(self);
    setAutoresizeShortfall(self, NSZeroSize);
    if (data.extras && data.extras->boundsSize) {
        NSSize& scaled = *data.extras->boundsSize;
        scaled.width = old.width != 0 ? size.width * scaled.width / old.width : size.width;
        scaled.height = old.height != 0 ? size.height * scaled.height / old.height : size.height;
    }
    data.frame.size = size;
    noteGeometryChanged(self);
    if (data.autoresizesSubviews)
        objc::send<void>(self, "resizeSubviewsWithOldSize:"_sel, old);
    // A view without subviews has none to place again: a layout pass resizing thousands of cells
    // would otherwise mark each whole, in sight or not.
    noteUnplaced(self, true, !data.subviews.empty());
}

void setBounds(id self, SEL, NSRect bounds) {
    stopAnimationForDirectSet(self, AnimatedProperty::Bounds);
    if (!NSEqualPoints(bounds.origin, NSZeroPoint) || viewData(self).extras)
        ensureViewExtras(self).boundsOrigin = bounds.origin;
    const bool scaled = !NSEqualSizes(bounds.size, viewData(self).frame.size);
    if (scaled || viewExtras(self).boundsSize)
        ensureViewExtras(self).boundsSize = scaled ? std::optional(bounds.size) : std::nullopt;
    noteGeometryChanged(self);
    noteUnplaced(self, false, true);
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

struct Autoresizing {
    NSUInteger mask;
    NSSize oldSize;
    NSSize newSize;
};

NSRect autoresized(NSRect frame, const void* context) {
    const auto& resizing = *static_cast<const Autoresizing*>(context);
    return autoresizedFrame(frame, resizing.mask, resizing.oldSize, resizing.newSize);
}

// A frame animation running meanwhile goes on, towards the frame autoresized as well. A length
// autoresizing takes below zero stays zero on screen; the rest is kept, so the superview growing
// back returns the frame it had.
void resizeWithOldSuperviewSize(id self, SEL, NSSize oldSize) {
    ViewIvars& data = viewData(self);
    if (!data.superview)
        return;
    const Autoresizing resizing { data.autoresizingMask, oldSize, viewBounds(data.superview).size };
    if (retargetFrameAnimation(self, &autoresized, &resizing))
        return;
    NSRect frame = data.frame;
    const NSSize owed = viewExtras(self).autoresizeShortfall;
    frame.size.width -= owed.width;
    frame.size.height -= owed.height;
    frame = autoresized(frame, &resizing);
    const NSSize shortfall = NSMakeSize(std::max(0.0, -frame.size.width), std::max(0.0, -frame.size.height));
    frame.size.width += shortfall.width;
    frame.size.height += shortfall.height;
    objc::send<void>(self, "setFrame:"_sel, frame);
    // Only what still stands at zero has a shortfall: a subclass may have sized the frame its own way.
    setAutoresizeShortfall(self, NSMakeSize(data.frame.size.width == 0 ? shortfall.width : 0,
                                            data.frame.size.height == 0 ? shortfall.height : 0));
}

// Whether autoresizing leaves the subview as it stands when its superview changes size by `delta`:
// its mask fixes its place and length along each axis that changed, nothing is owed from an
// earlier shrink below zero, and its class keeps NSView's resizeWithOldSuperviewSize:.
bool autoresizingKeeps(id subview, NSSize delta, Class& lastClass, bool& lastKeeps) {
    const ViewIvars& data = viewData(subview);
    const NSUInteger mask = data.autoresizingMask;
    if ((delta.width != 0 && (mask & (NSViewMinXMargin | NSViewWidthSizable))) ||
        (delta.height != 0 && (mask & (NSViewMinYMargin | NSViewHeightSizable))))
        return false;
    if (data.extras && !NSEqualSizes(data.extras->autoresizeShortfall, NSZeroSize))
        return false;
    Class cls = object_getClass(subview);
    if (cls != lastClass) {
        static const SEL resize = "resizeWithOldSuperviewSize:"_sel;
        lastClass = cls;
        lastKeeps =
            class_getMethodImplementation(cls, resize) == class_getMethodImplementation(viewClass(), resize);
    }
    return lastKeeps;
}

// A document of thousands of rows pinned to its top and left widens without a message to each row.
void resizeSubviewsWithOldSize(id self, SEL, NSSize oldSize) {
    const NSSize size = viewBounds(self).size;
    const NSSize delta = NSMakeSize(size.width - oldSize.width, size.height - oldSize.height);
    Class lastClass = nullptr;
    bool lastKeeps = false;
    for (id subview : eachSubview(self))
        if (!autoresizingKeeps(subview, delta, lastClass, lastKeeps))
            objc::send<void>(subview, "resizeWithOldSuperviewSize:"_sel, oldSize);
}

// The root's frame is in the window's base coordinates (unflipped).
NSPoint toBase(id view, NSPoint point) {
    for (id superview = superviewOf(view); superview; view = superview, superview = superviewOf(view))
        point = toSuperview(placement(view), isFlipped(superview), point);
    return toSuperview(placement(view), false, point);
}

NSPoint fromBase(id view, NSPoint point) {
    id superview = superviewOf(view);
    if (!superview)
        return fromSuperview(placement(view), false, point);
    return fromSuperview(placement(view), isFlipped(superview), fromBase(superview, point));
}

bool isAncestorOf(id ancestor, id view) {
    for (; view; view = superviewOf(view))
        if (view == ancestor)
            return true;
    return false;
}

NSPoint upToAncestor(id view, id ancestor, NSPoint point) {
    for (id superview = superviewOf(view); view != ancestor; view = superview, superview = superviewOf(view))
        point = toSuperview(placement(view), isFlipped(superview), point);
    return point;
}

NSPoint downFromAncestor(id ancestor, id view, NSPoint point) {
    if (view == ancestor)
        return point;
    id superview = superviewOf(view);
    return fromSuperview(placement(view), isFlipped(superview), downFromAncestor(ancestor, superview, point));
}

// Between a view and one above it only the views between count, so a control nested a few levels
// in a deep window converts in a few steps (layout passes convert every item's frame).
NSPoint convertPoint(NSPoint point, id from, id to) {
    if (from && to && isAncestorOf(to, from))
        return upToAncestor(from, to, point);
    if (from && to && isAncestorOf(from, to))
        return downFromAncestor(from, to, point);
    const NSPoint base = from ? toBase(from, point) : point;
    return to ? fromBase(to, base) : base;
}

NSRect convertRect(NSRect rect, id from, id to) {
    return rectFromCorners(convertPoint(rect.origin, from, to),
                           convertPoint(NSMakePoint(NSMaxX(rect), NSMaxY(rect)), from, to));
}

// The rectangle goes up the superviews, in each one's coordinates: a view that scrolls its content
// (a subclass answering this itself) moves the rectangle into sight and hands on where it then lies.
// YES when some view scrolled.
BOOL scrollRectToVisible(id self, SEL, NSRect rect) {
    id superview = superviewOf(self);
    return superview &&
           objc::send<BOOL>(superview, "scrollRectToVisible:"_sel, convertRect(rect, self, superview));
}

void requireViewOrNil(id object, id self, SEL cmd) {
    if (object)
        requireView(object, self, cmd);
}

} // namespace

void addViewGeometryMethods(objc::ClassBuilder& builder) {
    builder.method("frame", [](id self, SEL) { return viewData(self).frame; })
        .method("setFrame:",
                [](id self, SEL, NSRect frame) {
                    stopAnimationForDirectSet(self, AnimatedProperty::Frame);
                    const NSRect old = viewData(self).frame;
                    if (!NSEqualPoints(frame.origin, old.origin))
                        objc::send<void>(self, "setFrameOrigin:"_sel, frame.origin);
                    if (!NSEqualSizes(frame.size, old.size))
                        objc::send<void>(self, "setFrameSize:"_sel, frame.size);
                })
        .method("setFrameOrigin:", &setFrameOrigin)
        .method("setFrameSize:", &setFrameSize)
        .method("bounds", [](id self, SEL) { return viewBounds(self); })
        .method("setBounds:", &setBounds)
        .method("setBoundsOrigin:",
                [](id self, SEL, NSPoint origin) {
                    NSRect bounds = viewBounds(self);
                    bounds.origin = origin;
                    objc::send<void>(self, "setBounds:"_sel, bounds);
                })
        .method("setBoundsSize:",
                [](id self, SEL, NSSize size) {
                    NSRect bounds = viewBounds(self);
                    bounds.size = size;
                    objc::send<void>(self, "setBounds:"_sel, bounds);
                })
        .method("visibleRect", [](id self, SEL) { return viewBounds(self); })
        .method("scrollRectToVisible:", &scrollRectToVisible)
        .method("autoresizingMask", [](id self, SEL) { return NSUInteger(viewData(self).autoresizingMask); })
        .method("setAutoresizingMask:",
                [](id self, SEL, NSUInteger mask) { viewData(self).autoresizingMask = std::uint8_t(mask); })
        .method("autoresizesSubviews",
                [](id self, SEL) -> BOOL { return viewData(self).autoresizesSubviews; })
        .method("setAutoresizesSubviews:",
                [](id self, SEL, BOOL resizes) { viewData(self).autoresizesSubviews = resizes; })
        .method("resizeSubviewsWithOldSize:", &resizeSubviewsWithOldSize)
        .method("resizeWithOldSuperviewSize:", &resizeWithOldSuperviewSize)
        .method("convertPoint:toView:",
                [](id self, SEL cmd, NSPoint point, id view) {
                    requireViewOrNil(view, self, cmd);
                    return convertPoint(point, self, view);
                })
        .method("convertPoint:fromView:",
                [](id self, SEL cmd, NSPoint point, id view) {
                    requireViewOrNil(view, self, cmd);
                    return convertPoint(point, view, self);
                })
        .method("convertRect:toView:",
                [](id self, SEL cmd, NSRect rect, id view) {
                    requireViewOrNil(view, self, cmd);
                    return convertRect(rect, self, view);
                })
        .method("convertRect:fromView:", [](id self, SEL cmd, NSRect rect, id view) {
            requireViewOrNil(view, self, cmd);
            return convertRect(rect, view, self);
        });
}

} // namespace cocoa::appkit

namespace cocoa {

namespace {

NSRect rectBetween(NSPoint a, NSPoint b) {
    return NSMakeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

} // namespace

NSRect AncestorMap::map(NSRect rect) const {
    return rectBetween(NSMakePoint(rect.origin.x * scaleX + offsetX, rect.origin.y * scaleY + offsetY),
                       NSMakePoint(NSMaxX(rect) * scaleX + offsetX, NSMaxY(rect) * scaleY + offsetY));
}

NSRect AncestorMap::unmap(NSRect rect) const {
    const double inverseX = 1 / scaleX;
    const double inverseY = 1 / scaleY;
    return rectBetween(
        NSMakePoint((rect.origin.x - offsetX) * inverseX, (rect.origin.y - offsetY) * inverseY),
        NSMakePoint((NSMaxX(rect) - offsetX) * inverseX, (NSMaxY(rect) - offsetY) * inverseY));
}

// Two points carried up together, each view's placement and flippedness asked once.
std::uint64_t geometryStamp(id view, id ancestor) {
    std::uint64_t stamp = 0;
    for (; view; view = appkit::superviewOf(view)) {
        stamp = std::max(stamp, appkit::viewData(view).geometryStamp);
        if (view == ancestor)
            break;
    }
    return stamp;
}

std::uint64_t subviewsStamp(id view) {
    return appkit::viewData(view).subviewsStamp;
}

AncestorMap mapToAncestor(id view, id ancestor) {
    NSPoint origin = NSMakePoint(0, 0);
    NSPoint unit = NSMakePoint(1, 1);
    id superview = appkit::superviewOf(view);
    ViewPlacement placement = appkit::placement(view);
    while (view != ancestor && superview) {
        const ViewPlacement above = appkit::placement(superview);
        origin = toSuperview(placement, above.flipped, origin);
        unit = toSuperview(placement, above.flipped, unit);
        view = superview;
        superview = appkit::superviewOf(view);
        placement = above;
    }
    return AncestorMap { unit.x - origin.x, origin.x, unit.y - origin.y, origin.y };
}

} // namespace cocoa
