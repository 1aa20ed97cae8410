#pragma once

// Facts of the desktop read from its D-Bus services, each optional: without the service (or without
// a bus at all, as in tests and containers) the answer is the plain default. Each read waits at most
// a fraction of a second.

class QDBusConnection;
class QDBusMessage;
class QVariant;

namespace cocoa::detail {

// The first argument of the reply to `message`, with every D-Bus variant wrapper taken off; invalid
// when the service is missing or does not answer in time.
QVariant callForValue(const QDBusConnection& bus, const QDBusMessage& message);
// The same for a service that the bus starts when it is first called.
QVariant replyValue(const QDBusConnection& bus, const QDBusMessage& message);

// `value` with every D-Bus variant wrapper taken off.
QVariant withoutVariantWrappers(QVariant value);

// The machine's system bus, or the one a test named (setSystemBusForTesting).
QDBusConnection systemBus();

// power-profiles-daemon's active profile is "power-saver".
bool isPowerSaverActive();

// The settings portal's colour scheme asks for dark, as far as the portal has answered (false
// until then). Safe on any thread.
bool prefersDarkAppearance();
void setPrefersDarkAppearance(bool dark);

} // namespace cocoa::detail
