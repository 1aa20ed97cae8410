#pragma once

// NSEvent's event monitors (EventMonitors.cpp).
//
// A local monitor sees every event of its mask that the application is about to dispatch, before
// [NSApp sendEvent:]; its handler answers the event to pass it on, another event to dispatch that one
// instead, or nil to swallow it. Monitors run in the order they were added, each seeing what the one
// before answered. A global monitor sees pointer input meant for other applications (never keys); how
// far a desktop lets a program see that is the platform's business (see addGlobalMonitor...).
// removeMonitor: ends either kind; the monitor object answers nothing else. Main thread only.

#include "platform/objc/Types.h"

namespace objc {
class ClassBuilder;
}

namespace cocoa::appkit {

// The event the local monitors leave of `event`: itself, a replacement, or nil when one swallowed it.
id applyLocalMonitors(id event);

void addEventMonitorMethods(objc::ClassBuilder& builder);

} // namespace cocoa::appkit
