// NSView as a dragging destination: the types it registers, AppKit's default answers to the
// dragging messages (take nothing), and which view a drag over a window goes to.

#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/events/DraggingInfo.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewGeometry.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

void setDraggedTypes(id self, id types) {
    ensureViewExtras(self).draggedTypes = cocoa::Retained::copyOf(types);
    syncWidgetState(self);
}

} // namespace

id draggingDestinationAt(id view, NSPoint point) {
    const ViewIvars& data = viewData(view);
    if (data.hidden || !NSPointInRect(point, data.frame))
        return nil;
    const bool superFlipped = data.superview && isFlipped(data.superview);
    const NSPoint local = fromSuperview(placement(view), superFlipped, point);
    const std::vector<id> subviews = subviewsOf(view);
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
        if (id destination = draggingDestinationAt(*subview, local))
            return destination;
    return viewExtras(view).draggedTypes ? view : nil;
}

void addViewDraggingMethods(objc::ClassBuilder& builder) {
    builder.method("registerForDraggedTypes:", [](id self, SEL, id types) { setDraggedTypes(self, types); })
        .method("unregisterDraggedTypes", [](id self, SEL) { setDraggedTypes(self, nil); })
        .method("registeredDraggedTypes", [](id self, SEL) { return viewExtras(self).draggedTypes.get(); })
        .method("draggingEntered:", [](id, SEL, id) { return NSDragOperationNone; })
        .method("draggingUpdated:", [](id, SEL, id) { return NSDragOperationNone; })
        .method("draggingExited:", [](id, SEL, id) {})
        .method("prepareForDragOperation:", [](id, SEL, id) -> BOOL { return YES; })
        .method("performDragOperation:", [](id, SEL, id) -> BOOL { return NO; })
        .method("concludeDragOperation:", [](id, SEL, id) {});
}

} // namespace cocoa::appkit
