#pragma once

// Which D-Bus connection the desktop services talk to: the session bus, or the private bus a test
// named. Main thread only.

#include <QDBusConnection>

namespace cocoa::services {

QDBusConnection servicesBus();
// Counts changes of the connection, so a client that subscribed to signals on the old one, or
// cached answers from it, knows to start again.
unsigned servicesBusGeneration();

// Whether `service` has an owner on the bus, or can be started by it.
bool isServiceAvailable(const QDBusConnection& bus, const QString& service);

} // namespace cocoa::services
