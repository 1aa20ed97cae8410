// NSView's tree: adding, ordering and removing subviews, and finding the view under a point.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <optional>

namespace cocoa::appkit {

namespace {

bool isDescendant(id view, id ancestor) {
    for (id current = view; current; current = viewData(current).superview)
        if (current == ancestor)
            return true;
    return false;
}

void requireAddable(id self, SEL cmd, id view) {
    requireView(view, self, cmd);
    if (isDescendant(self, view))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             "a view cannot become a subview of itself or of its own subviews");
}

// Where a view goes among the subviews once it is out of them. Counted in place: rows put a box
// into each of thousands of views.
std::size_t insertionIndex(id self, SEL cmd, id view, NSInteger place, id relative) {
    std::size_t others = 0;
    std::optional<std::size_t> found;
    for (id subview : eachSubview(self)) {
        if (subview == view)
            continue;
        if (subview == relative && !found)
            found = others;
        ++others;
    }
    if (!relative)
        return place == NSWindowBelow ? 0 : others;
    if (!found)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             "the relative view is not one of the receiver's other subviews");
    return place == NSWindowBelow ? *found : *found + 1;
}

void addSubviewPositioned(id self, SEL cmd, id view, NSInteger place, id relative) {
    requireAddable(self, cmd, view);
    if (place != NSWindowAbove && place != NSWindowBelow)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             "the position must be NSWindowAbove (1) or NSWindowBelow (-1)");
    insertSubview(self, view, insertionIndex(self, cmd, view, place, relative));
}

id hitTest(id self, SEL, NSPoint point) {
    const ViewIvars& data = viewData(self);
    if (data.hidden || !NSPointInRect(point, data.frame))
        return nil;
    const bool superFlipped = data.superview && isFlipped(data.superview);
    const NSPoint local = fromSuperview(placement(self), superFlipped, point);
    std::vector<id> subviews = subviewsOf(self);
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
        if (id hit = objc::send<id>(*subview, "hitTest:"_sel, local))
            return hit;
    return self;
}

} // namespace

void addViewHierarchyMethods(objc::ClassBuilder& builder) {
    builder
        .method("addSubview:",
                [](id self, SEL cmd, id view) {
                    requireAddable(self, cmd, view);
                    insertSubview(self, view, viewData(self).subviews.size());
                })
        .method("addSubview:positioned:relativeTo:", &addSubviewPositioned)
        .method("removeFromSuperview", [](id self, SEL) { removeFromSuperview(self); })
        .method("removeFromSuperviewWithoutNeedingDisplay", [](id self, SEL) { removeFromSuperview(self); })
        .method("subviews", [](id self, SEL) { return cocoa::makeNSArray(subviewsOf(self)); })
        .method("superview", [](id self, SEL) { return viewData(self).superview; })
        .method("window", [](id self, SEL) { return viewData(self).window; })
        .method(
            "isDescendantOf:", [](id self, SEL, id view) -> BOOL { return view && isDescendant(self, view); })
        .method("hitTest:", &hitTest)
        .method("viewWillMoveToSuperview:", [](id, SEL, id) {})
        .method("viewDidMoveToSuperview", [](id, SEL) {})
        .method("viewWillMoveToWindow:", [](id, SEL, id) {})
        .method("viewDidMoveToWindow", [](id, SEL) {});
}

} // namespace cocoa::appkit
