#include "platform/cocoa/appkit/views/ViewGeometry.h"

#include "platform/cocoa/appkit/AppKitConstants.h"

#include <algorithm>
#include <cmath>

namespace cocoa {

namespace {

// Frame units per bounds unit; an empty bounds axis maps one to one.
double scale(double frameLength, double boundsLength) {
    return boundsLength != 0 ? frameLength / boundsLength : 1;
}

struct Axis {
    double leading;
    double length;
    double trailing;
};

// Shares `delta` among the flexible parts of one axis.
void distribute(Axis& axis, bool leading, bool length, bool trailing, double delta) {
    const int flexible = int(leading) + int(length) + int(trailing);
    if (flexible == 0 || delta == 0)
        return;
    const double total =
        (leading ? axis.leading : 0) + (length ? axis.length : 0) + (trailing ? axis.trailing : 0);
    // Shares in proportion scale every part by one factor, so the opposite change undoes them.
    auto share = [&](double part) { return total != 0 ? delta * part / total : delta / flexible; };
    const double leadingShare = leading ? share(axis.leading) : 0;
    const double lengthShare = length ? share(axis.length) : 0;
    axis.leading += leadingShare;
    axis.length += lengthShare;
}

} // namespace

NSPoint boundsToTopLeft(const ViewPlacement& view, NSPoint point) {
    const double sx = scale(view.frame.size.width, view.bounds.size.width);
    const double sy = scale(view.frame.size.height, view.bounds.size.height);
    const double down = view.flipped ? point.y - view.bounds.origin.y : NSMaxY(view.bounds) - point.y;
    return NSMakePoint((point.x - view.bounds.origin.x) * sx, down * sy);
}

NSPoint topLeftToBounds(const ViewPlacement& view, NSPoint offset) {
    const double sx = scale(view.frame.size.width, view.bounds.size.width);
    const double sy = scale(view.frame.size.height, view.bounds.size.height);
    const double y =
        view.flipped ? view.bounds.origin.y + offset.y / sy : NSMaxY(view.bounds) - offset.y / sy;
    return NSMakePoint(view.bounds.origin.x + offset.x / sx, y);
}

NSPoint toSuperview(const ViewPlacement& view, bool superviewFlipped, NSPoint point) {
    const NSPoint offset = boundsToTopLeft(view, point);
    const NSRect& frame = view.frame;
    const double y = superviewFlipped ? frame.origin.y + offset.y : NSMaxY(frame) - offset.y;
    return NSMakePoint(frame.origin.x + offset.x, y);
}

NSPoint fromSuperview(const ViewPlacement& view, bool superviewFlipped, NSPoint point) {
    const NSRect& frame = view.frame;
    const double down = superviewFlipped ? point.y - frame.origin.y : NSMaxY(frame) - point.y;
    return topLeftToBounds(view, NSMakePoint(point.x - frame.origin.x, down));
}

NSRect frameInTopLeft(const ViewPlacement& superview, NSRect frame) {
    return rectFromCorners(boundsToTopLeft(superview, frame.origin),
                           boundsToTopLeft(superview, NSMakePoint(NSMaxX(frame), NSMaxY(frame))));
}

NSRect rectFromCorners(NSPoint a, NSPoint b) {
    return NSMakeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

NSRect autoresizedFrame(NSRect frame, NSUInteger mask, NSSize oldSize, NSSize newSize) {
    Axis x { frame.origin.x, frame.size.width, oldSize.width - NSMaxX(frame) };
    Axis y { frame.origin.y, frame.size.height, oldSize.height - NSMaxY(frame) };
    distribute(x, mask & NSViewMinXMargin, mask & NSViewWidthSizable, mask & NSViewMaxXMargin,
               newSize.width - oldSize.width);
    distribute(y, mask & NSViewMinYMargin, mask & NSViewHeightSizable, mask & NSViewMaxYMargin,
               newSize.height - oldSize.height);
    return NSMakeRect(x.leading, y.leading, x.length, y.length);
}

} // namespace cocoa
