#pragma once

// Operating-system notifications for framework code, by name. One observer object of the run-time
// class "VqNotificationObserver" observes every registered name; a notification that reaches it (on
// whichever thread posted it) is retained and queued, and a repeating 500 ms timer on the main thread
// hands each queued notification to its name's handlers, in the order they were registered. Handlers
// therefore never run inside the centre's posting call.
//
// Registration is by name alone: the centre and object of a name's first registration are the ones
// observed, until the name's last handler is removed. A handler registered twice is called twice.
//
// A tick takes each notification off the queue before its handlers run and releases it once they
// are done. When a handler raises, the exception leaves the tick (reaching the unhandled-exception
// handling); that notification is released and not handed to its remaining handlers, and the
// notifications behind it wait for the next tick. Every queued notification is released exactly once.
//
// Registration, removal and dispatch run on the main thread; arrival on any thread.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Delegate.h"
#include "platform/rendo/system/Timer.h"

namespace KIVO {

// A handler: the notification's name and the NSNotification, valid for the call (a handler that
// keeps it retains it).
using NSNotificationCenterReceivedMessage = rendo::Delegate<void(rendo::String, id)>;

// Adds the handler for `name`; the first handler of a name starts observing it on `center` for
// `object` (nil: any sender). Every registration restarts the 500 ms dispatch timer.
void NSNotificationCenterAddObserver(id center, const rendo::String& name,
                                     const NSNotificationCenterReceivedMessage& handler, id object);
// Removes the handler registered last that equals `handler`; with the name's last handler gone, the
// name is no longer observed. A handler not registered for the name is logged and nothing changes.
void NSNotificationCenterRemoveObserver(id center, const rendo::String& name,
                                        const NSNotificationCenterReceivedMessage& handler, id object);

// The observer's "receivedMessage:": queues the notification. Any thread.
void NSNotificationObserverReceivedMessage(id receiver, SEL selector, id notification);
// The dispatch timer's action: hands the queued notifications to their handlers.
void NSNotificationObserverCheckMessages(const rendo::Ref<rendo::Timer>& timer);

} // namespace KIVO
