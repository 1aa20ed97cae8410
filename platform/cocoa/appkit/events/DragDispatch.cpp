#include "platform/cocoa/appkit/detail/DragDispatch.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/cocoa/appkit/events/DraggingInfo.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QDropEvent>
#include <QWidget>

namespace cocoa::appkit {

namespace {

// The drag over a view, from entering to leaving or dropping; AppKit hands the view one object.
cocoa::Retained s_info;

NSUInteger operationsFrom(Qt::DropActions actions) {
    return (actions & Qt::CopyAction ? NSDragOperationCopy : 0) |
           (actions & Qt::MoveAction ? NSDragOperationMove : 0) |
           (actions & Qt::LinkAction ? NSDragOperationLink : 0);
}

Qt::DropAction actionFrom(NSUInteger operation) {
    if (operation & NSDragOperationCopy)
        return Qt::CopyAction;
    if (operation & NSDragOperationMove)
        return Qt::MoveAction;
    return Qt::LinkAction;
}

void answer(QDropEvent& event, NSUInteger operation) {
    if (operation == NSDragOperationNone) {
        event.ignore();
        return;
    }
    event.setDropAction(actionFrom(operation));
    event.accept();
}

void finish() {
    if (s_info)
        endDraggingInfo(s_info.get());
    s_info = {};
}

void enter(QWidget& receiver, QDropEvent& event, id view) {
    finish();
    beginDragOverWindows();
    s_info = cocoa::Retained(makeDraggingInfo(*event.mimeData(), windowLocation(receiver, event.position()),
                                              operationsFrom(event.possibleActions())));
    answer(event, objc::send<NSUInteger>(view, "draggingEntered:"_sel, s_info.get()));
}

void update(QWidget& receiver, QDropEvent& event, id view) {
    if (!s_info)
        return enter(receiver, event, view);
    setDraggingLocation(s_info.get(), windowLocation(receiver, event.position()));
    answer(event, objc::send<NSUInteger>(view, "draggingUpdated:"_sel, s_info.get()));
}

void drop(QWidget& receiver, QDropEvent& event, id view) {
    if (!s_info)
        enter(receiver, event, view);
    cocoa::Retained info = s_info;
    setDraggingLocation(info.get(), windowLocation(receiver, event.position()));
    const bool done = objc::send<BOOL>(view, "prepareForDragOperation:"_sel, info.get()) &&
                      objc::send<BOOL>(view, "performDragOperation:"_sel, info.get());
    if (done)
        objc::send<void>(view, "concludeDragOperation:"_sel, info.get());
    event.setAccepted(done);
    finish();
}

} // namespace

bool dispatchDrag(QWidget& receiver, QEvent& event, id view) {
    switch (event.type()) {
    case QEvent::DragEnter:
        runReporting([&] { enter(receiver, static_cast<QDropEvent&>(event), view); });
        return true;
    case QEvent::DragMove:
        runReporting([&] { update(receiver, static_cast<QDropEvent&>(event), view); });
        return true;
    case QEvent::DragLeave:
        runReporting([&] { objc::send<void>(view, "draggingExited:"_sel, s_info.get()); });
        finish();
        return true;
    case QEvent::Drop:
        runReporting([&] { drop(receiver, static_cast<QDropEvent&>(event), view); });
        return true;
    default:
        return false;
    }
}

} // namespace cocoa::appkit
