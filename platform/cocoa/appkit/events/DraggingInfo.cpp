// KivoDraggingInfo: the dragging information of one drop, valid while the drag is over a view. It
// holds what the drag carries as read when the drag came over the windows: a source may end as soon
// as its drag returns, which it does when the drop is sent, before the drop is handled here; what
// was asked of it after that was gone, and a dropped file was lost.

#include "platform/cocoa/appkit/events/DraggingInfo.h"

#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"

#include <QMimeData>

#include <memory>
#include <utility>

namespace cocoa::appkit {

namespace {

struct DraggingIvars {
    std::shared_ptr<const QMimeData> data;
    NSPoint location {};
    NSUInteger operations { 0 };
};

objc::Ivars<DraggingIvars> s_dragging;

} // namespace

id makeDraggingInfo(const QMimeData& data, NSPoint location, NSUInteger operations) {
    id info = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("KivoDraggingInfo")), "alloc"_sel), "init"_sel);
    std::shared_ptr<QMimeData> read = copyOfDrop(&data);
    // An image of this program's own drag, which Qt keeps as no bytes.
    if (data.hasImage())
        read->setImageData(data.imageData());
    s_dragging(info).data = std::move(read);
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
                [](id self, SEL) { return makeDraggingPasteboard(s_dragging(self).data.get()); })
        .registerClass();
}

} // namespace cocoa::appkit

namespace cocoa {

const QMimeData* mimeDataOfDraggingInfo(id info) {
    static Class cls = cocoa::requireClass("KivoDraggingInfo");
    if (!info || !cocoa::isKind(info, cls))
        return nullptr;
    return appkit::s_dragging(info).data.get();
}

} // namespace cocoa
