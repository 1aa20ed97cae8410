#pragma once

// Which D-Bus connections the desktop services talk to: the session bus and the system bus, or for
// both the private bus a test named. Main thread only.

#include <QDBusConnection>

namespace cocoa::services {

QDBusConnection servicesBus();
// Where the system's services (logind) answer.
QDBusConnection systemServicesBus();
// Counts changes of the connection, so a client that subscribed to signals on the old one, or
// cached answers from it, knows to start again.
unsigned servicesBusGeneration();

// Whether `service` has an owner on the bus, or can be started by it.
bool isServiceAvailable(const QDBusConnection& bus, const QString& service);

} // namespace cocoa::services
