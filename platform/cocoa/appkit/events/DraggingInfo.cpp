// KivoDraggingInfo: the dragging information of one drop, valid while the drag is over a view.

#include "platform/cocoa/appkit/events/DraggingInfo.h"

#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"

#include <QMimeData>
#include <QPointer>

namespace cocoa::appkit {

namespace {

struct DraggingIvars {
    QPointer<const QMimeData> data;
    NSPoint location {};
    NSUInteger operations { 0 };
};

objc::Ivars<DraggingIvars> s_dragging;

} // namespace

id makeDraggingInfo(const QMimeData& data, NSPoint location, NSUInteger operations) {
    id info = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("KivoDraggingInfo")), "alloc"_sel), "init"_sel);
    s_dragging(info).data = &data;
    s_dragging(info).location = location;
    s_dragging(info).operations = operations;
    return objc_autorelease(info);
}

void setDraggingLocation(id info, NSPoint location) {
    s_dragging(info).location = location;
}

void endDraggingInfo(id info) {
    s_dragging(info).data = nullptr;
}

void registerDraggingInfoClass() {
    objc::ClassBuilder("KivoDraggingInfo", "NSObject")
        .storage(s_dragging)
        .method("draggingLocation", [](id self, SEL) { return s_dragging(self).location; })
        .method("draggingSourceOperationMask", [](id self, SEL) { return s_dragging(self).operations; })
        .method("draggingPasteboard",
                [](id self, SEL) { return makeDraggingPasteboard(s_dragging(self).data); })
        .registerClass();
}

} // namespace cocoa::appkit

namespace cocoa {

const QMimeData* mimeDataOfDraggingInfo(id info) {
    static Class cls = cocoa::requireClass("KivoDraggingInfo");
    if (!info || !cocoa::isKind(info, cls))
        return nullptr;
    return appkit::s_dragging(info).data;
}

} // namespace cocoa
