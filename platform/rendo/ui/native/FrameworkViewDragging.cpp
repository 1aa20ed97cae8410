// Drops on framework views: the dragging destination messages become the framework's DragEnter,
// DragOver, DragExit and DropObject, with a DragItem made from what the drag carries. A True answer
// of DragEnter refuses the drag until it leaves, one of DragOver for that move; a refused drag
// still raises DragOver while it hovers and DragExit when it leaves.

#include "platform/cocoa/appkit/events/DraggingInfo.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/detail/DragQt.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"
#include "platform/rendo/ui/native/ViewSink.h"

#include <cmath>
#include <utility>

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
    beginFrameworkViewDrag(self).item = item;
    const bool refused = sink->sinkDragEnter(item, frameworkAction(offered(info)));
    // Looked up again: the sink may have ended the drag while it heard of it.
    if (FrameworkDrag* drag = frameworkViewDrag(self))
        drag->refused = refused;
    return refused ? NSDragOperationNone : offered(info);
}

// A drag DragEnter refused stays refused while it hovers; DragOver hears of it all the same.
NSUInteger draggingUpdated(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    const FrameworkDrag* drag = frameworkViewDrag(self);
    if (!sink || !drag || !drag->item)
        return NSDragOperationNone;
    // The sink may end the drag while it hears of it.
    const FrameworkDrag hovering = *drag;
    const NSPoint point = frameworkPoint(self, objc::send<NSPoint>(info, "draggingLocation"_sel));
    const bool refused = sink->sinkDragOver(hovering.item, int(std::floor(point.x)), int(std::floor(point.y)),
                                            frameworkAction(offered(info)));
    return refused || hovering.refused ? NSDragOperationNone : offered(info);
}

void draggingExited(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    const std::optional<FrameworkDrag> drag = endFrameworkViewDrag(self);
    if (sink && drag && drag->item)
        sink->sinkDragExit(drag->item, frameworkAction(offered(info)));
}

BOOL performDragOperation(id self, SEL, id info) {
    ViewSink* sink = frameworkViewSink(self);
    const std::optional<FrameworkDrag> drag = endFrameworkViewDrag(self);
    if (!sink || !drag || !drag->item)
        return NO;
    sink->sinkDrop(drag->item, frameworkAction(offered(info)));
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
