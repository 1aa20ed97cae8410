#include "platform/cocoa/appkit/detail/DragDispatch.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/cocoa/appkit/events/DraggingInfo.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QDropEvent>
#include <QWidget>

#include <utility>

namespace cocoa::appkit {

namespace {

// The drag over the application's windows, from entering to leaving or dropping: AppKit hands each
// destination one object; the view the drag is over now, and its last answer.
struct Drag {
    cocoa::Retained info;
    cocoa::Retained destination;
    NSUInteger answer { NSDragOperationNone };
};
Drag s_drag;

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

// A refusal shows through the drag's own feedback (on X11 and Wayland, the source's cursor).
void answer(QDropEvent& event, NSUInteger operation) {
    if (operation == NSDragOperationNone) {
        event.ignore();
        return;
    }
    event.setDropAction(actionFrom(operation));
    event.accept();
}

void leaveDestination() {
    if (cocoa::Retained left = std::exchange(s_drag.destination, {}))
        objc::send<void>(left.get(), "draggingExited:"_sel, s_drag.info.get());
    s_drag.answer = NSDragOperationNone;
}

void finish() {
    leaveDestination();
    if (s_drag.info)
        endDraggingInfo(s_drag.info.get());
    s_drag = {};
}

// The pointer entered or moved, over `destination` now (nil: no view there takes drags). A view the
// pointer left sees the drag leave, one it reached sees it enter.
void hover(QWidget& receiver, QDropEvent& event, id destination) {
    const NSPoint location = windowLocation(receiver, event.position());
    if (!s_drag.info) {
        beginDragOverWindows();
        s_drag.info = cocoa::Retained(
            makeDraggingInfo(*event.mimeData(), location, operationsFrom(event.possibleActions())));
    } else {
        setDraggingLocation(s_drag.info.get(), location);
    }
    if (destination != s_drag.destination.get()) {
        leaveDestination();
        s_drag.destination = cocoa::Retained(destination);
        if (destination)
            s_drag.answer = objc::send<NSUInteger>(destination, "draggingEntered:"_sel, s_drag.info.get());
    } else if (destination) {
        s_drag.answer = objc::send<NSUInteger>(destination, "draggingUpdated:"_sel, s_drag.info.get());
    }
    answer(event, s_drag.answer);
}

// Only a destination that took the drag gets the drop; one that refused it sees the drag leave.
void drop(QWidget& receiver, QDropEvent& event, id destination) {
    if (!s_drag.info || destination != s_drag.destination.get())
        hover(receiver, event, destination);
    bool done = false;
    if (s_drag.answer != NSDragOperationNone) {
        const cocoa::Retained target = std::exchange(s_drag.destination, {});
        id info = s_drag.info.get();
        done = objc::send<BOOL>(target.get(), "prepareForDragOperation:"_sel, info) &&
               objc::send<BOOL>(target.get(), "performDragOperation:"_sel, info);
        if (done)
            objc::send<void>(target.get(), "concludeDragOperation:"_sel, info);
    }
    event.setAccepted(done);
    finish();
}

// `destinationAt` names the view under the event's position.
template <class DestinationAt> bool dispatch(QWidget& receiver, QEvent& event, DestinationAt destinationAt) {
    switch (event.type()) {
    case QEvent::DragEnter:
        runReporting([&] {
            auto& entering = static_cast<QDropEvent&>(event);
            finish();
            hover(receiver, entering, destinationAt(entering));
        });
        return true;
    case QEvent::DragMove:
        runReporting([&] {
            auto& moving = static_cast<QDropEvent&>(event);
            hover(receiver, moving, destinationAt(moving));
        });
        return true;
    case QEvent::DragLeave:
        runReporting(&finish);
        return true;
    case QEvent::Drop:
        runReporting([&] {
            auto& dropped = static_cast<QDropEvent&>(event);
            drop(receiver, dropped, destinationAt(dropped));
        });
        return true;
    default:
        return false;
    }
}

} // namespace

bool dispatchDrag(QWidget& receiver, QEvent& event, id view) {
    return dispatch(receiver, event, [view](const QDropEvent&) { return view; });
}

bool dispatchWindowDrag(QWidget& receiver, QEvent& event, id window) {
    const bool handled = dispatch(receiver, event, [&](const QDropEvent& drag) {
        return draggingDestinationAt(windowData(window).frameView.get(),
                                     windowLocation(receiver, drag.position()));
    });
    // Qt hands the rest of a drag only to a receiver that took its entering; whether the view
    // under the pointer takes it goes with each move.
    if (handled && event.type() == QEvent::DragEnter)
        event.accept();
    return handled;
}

} // namespace cocoa::appkit
