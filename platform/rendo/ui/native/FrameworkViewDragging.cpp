// Drops on framework views: the dragging destination messages become the framework's DragEnter,
// DragOver, DragExit and DropObject, with a DragItem made from what the drag carries. A True answer
// of DragEnter or DragOver refuses the drag.

#include "platform/cocoa/appkit/events/DraggingInfo.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/detail/DragQt.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"
#include "platform/rendo/ui/native/ViewSink.h"

#include <cmath>

namespace rendo::native {

namespace {

// The framework's drag actions: default, copy, move, link.
int frameworkAction(NSUInteger operations) {
    if (operations & NSDragOperationCopy)
        return 1;
    if (operations & NSDragOperationMove)
        return 2;
    return operations & NSDragOperationLink ? 3 : 0;
}

NSUInteger offered(id info) {
    const NSUInteger operations = objc::send<NSUInteger>(info, "draggingSourceOperationMask"_sel);
    return operations ? operations : NSDragOperationCopy;
}

NSUInteger draggingEntered(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    const QMimeData* data = cocoa::mimeDataOfDraggingInfo(info);
    if (!sink || !data)
        return NSDragOperationNone;
    Ref<DragItem> item = detail::dragItemFromMimeData(*data);
    item->setHandle(objc::toInteger(info));
    if (!sink->sinkAcceptsDrag(*item))
        return NSDragOperationNone;
    Ref<DragItem>& drag = frameworkViewDrag(self);
    drag = item;
    return sink->sinkDragEnter(drag, frameworkAction(offered(info))) ? NSDragOperationNone : offered(info);
}

NSUInteger draggingUpdated(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    Ref<DragItem> drag = frameworkViewDrag(self);
    if (!sink || !drag)
        return NSDragOperationNone;
    const NSPoint point = frameworkPoint(self, objc::send<NSPoint>(info, "draggingLocation"_sel));
    const bool refused = sink->sinkDragOver(drag, int(std::floor(point.x)), int(std::floor(point.y)),
                                            frameworkAction(offered(info)));
    return refused ? NSDragOperationNone : offered(info);
}

void draggingExited(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    Ref<DragItem> drag = std::exchange(frameworkViewDrag(self), nullptr);
    if (sink && drag)
        sink->sinkDragExit(drag, frameworkAction(offered(info)));
}

BOOL performDragOperation(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    Ref<DragItem> drag = std::exchange(frameworkViewDrag(self), nullptr);
    if (!sink || !drag)
        return NO;
    sink->sinkDrop(drag, frameworkAction(offered(info)));
    return YES;
}

} // namespace

void addFrameworkDragMethods(objc::ClassBuilder& builder) {
    builder.method("draggingEntered:", &draggingEntered)
        .method("draggingUpdated:", &draggingUpdated)
        .method("draggingExited:", &draggingExited)
        .method("performDragOperation:", &performDragOperation);
}

} // namespace rendo::native
