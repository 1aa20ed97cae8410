#pragma once

// The application's publish and subscribe channel. A listener registers for names; a notification
// sent under a name is queued and delivered about 1 ms later, from a single-shot timer on the main
// thread, to the listeners the name had when it was sent, each once, in the order they registered.
// What listeners register or remove meanwhile, also while being notified, changes who hears the
// later sends only. There is one queue for all names, first in, first out; a notification sent
// during a delivery joins the queue and is delivered in the same pass, after everything queued
// before it, so delivery is never nested.
//
// Listeners are held weakly: registering never keeps a window or control alive, and a listener that
// is gone is skipped (its entry stays until stopListening). A listener is registered at most once
// per name. Until the first registration the centre is inert and send drops everything.
//
// A listener that raises OutOfBoundsException during delivery is logged and the next listener goes
// on. Any other exception ends the pass and goes on to the application's unhandled-exception
// handling; the timer is armed again first, so what is still queued is delivered a moment later.
//
// Every notification name of the application:
//
// | name                                                          | value                      | sender |
// |---------------------------------------------------------------|----------------------------|-----------------|
// | "app.appearanceChanged"                                       | Nil or the theme pop-up    | Nil or the
// same | | "VqApplication.applicationAnimation.changed"                  | the new setting (Boolean)  | Nil |
// | "VqApplicationUseFullColorIconsInsteadOfGrey"                 | the new choice (Boolean)   | Nil | |
// "VqWindow.occulsionChanged"                                   | Nil                        | the demoWindow
// | | "windowChangedScreen"                                         | the demoWindow             | the
// demoWindow  | | "VqSidebarTintValueChanged"                                   | Nil | Nil             | |
// "VqFontMenu.changedWhichFontsAreVisible"                      | the new setting (Boolean)  | Nil | |
// "NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification" | OSObject of the NSNotification | Nil | |
// "NSProcessInfoThermalStateDidChangeNotification"              | OSObject of the NSNotification | Nil | |
// "NSProcessInfoPowerStateDidChangeNotification"                | OSObject of the NSNotification | Nil | |
// "NSCurrentLocaleDidChangeNotification"                        | OSObject of the NSNotification | Nil |
//
// The last four are the system's, forwarded under their own names (app/shell/SystemNotifications.h).
// Main thread only.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/core/Variant.h"

#include <initializer_list>

// The interface of a listener: any framework class may implement it.
class vqNotificationListener {
public:
    virtual ~vqNotificationListener() = default;
    virtual void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                                      const rendo::Variant& sender) = 0;
};

namespace vqNotificationCenter {

// Registers the listener for each name, in the order given. NilObjectException for Nil.
void listen(const rendo::Ref<vqNotificationListener>& listener, std::initializer_list<rendo::String> names);
// Removes the listener from every name.
void stopListening(const rendo::Ref<vqNotificationListener>& listener);
// Queues the notification; value and sender are kept until it has been delivered.
void send(const rendo::String& name, const rendo::Variant& value, const rendo::Variant& sender);

// Forgets every registration and queued notification, as at start-up.
void resetForTesting();

} // namespace vqNotificationCenter
