#include "platform/cocoa/appkit/views/KeyViewOrder.h"

#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cocoa {

namespace {

// A subview holding key views, and where it lies in its superview, y downward whatever the
// superview's flippedness.
struct Placed {
    std::vector<id> keyViews;
    double top;
    double bottom;
    double left;
    double right;
};

using Edge = double Placed::*;

// The group cut where nothing straddles, along one axis: bands from the top, or columns from the
// left. One part when every gap is bridged.
std::vector<std::vector<Placed>> cut(std::vector<Placed> group, Edge start, Edge end) {
    std::ranges::stable_sort(group, {}, start);
    std::vector<std::vector<Placed>> parts;
    double reached = 0;
    for (Placed& placed : group) {
        if (parts.empty() || placed.*start >= reached)
            parts.emplace_back();
        reached = parts.back().empty() ? placed.*end : std::max(reached, placed.*end);
        parts.back().push_back(std::move(placed));
    }
    return parts;
}

// Reading order: bands from the top where the group parts into bands, else columns from the left
// (a list beside a column of options: the list, then the options), each read the same way in turn;
// what overlaps every way goes from the top, then from the left.
void appendInReadingOrder(std::vector<Placed> group, std::vector<id>& views) {
    if (group.size() > 1) {
        for (Edge start : { &Placed::top, &Placed::left }) {
            auto parts = cut(group, start, start == &Placed::top ? &Placed::bottom : &Placed::right);
            if (parts.size() > 1) {
                for (auto& part : parts)
                    appendInReadingOrder(std::move(part), views);
                return;
            }
        }
        std::ranges::stable_sort(group, [](const Placed& a, const Placed& b) {
            return std::pair(a.top, a.left) < std::pair(b.top, b.left);
        });
    }
    for (const Placed& placed : group)
        views.insert(views.end(), placed.keyViews.begin(), placed.keyViews.end());
}

void collectInReadingOrder(id view, std::vector<id>& views);

// The subviews that hold key views, with those key views and where they lie.
std::vector<Placed> placedSubviews(id view) {
    const bool flipped = appkit::isFlipped(view);
    std::vector<Placed> placed;
    for (id subview : appkit::eachSubview(view)) {
        std::vector<id> keyViews;
        collectInReadingOrder(subview, keyViews);
        if (keyViews.empty())
            continue;
        const NSRect frame = objc::send<NSRect>(subview, "frame"_sel);
        // Only the order matters: unflipped, the top edge counts downward from the origin.
        const double top = flipped ? frame.origin.y : -NSMaxY(frame);
        placed.push_back(
            { std::move(keyViews), top, top + frame.size.height, frame.origin.x, NSMaxX(frame) });
    }
    return placed;
}

void collectInReadingOrder(id view, std::vector<id>& views) {
    if (objc::send<BOOL>(view, "isHidden"_sel))
        return;
    if (objc::send<BOOL>(view, "acceptsFirstResponder"_sel))
        views.push_back(view);
    appendInReadingOrder(placedSubviews(view), views);
}

} // namespace

std::vector<id> keyViewsInReadingOrder(id view) {
    std::vector<id> views;
    if (view)
        collectInReadingOrder(view, views);
    return views;
}

std::vector<id> keyViewsOfWindow(id window) {
    const appkit::WindowIvars& data = appkit::windowData(window);
    std::vector<id> views = keyViewsInReadingOrder(data.contentView);
    const std::vector<id> titlebar = keyViewsInReadingOrder(data.titlebarContainer);
    views.insert(views.end(), titlebar.begin(), titlebar.end());
    return views;
}

} // namespace cocoa
