#include "platform/cocoa/foundation/system/detail/DesktopServices.h"

#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include <atomic>
#include <mutex>

namespace cocoa::detail {

namespace {

// A service started on first call (hostnamed, the portal) or a busy machine can take a second to
// answer; an absent service answers at once with an error, so only a hung one costs the wait.
constexpr int kCallTimeoutMilliseconds = 2000;

std::mutex s_systemBusLock;
QString s_systemBusName;
// Set by the desktop settings as the portal answers; never read from the bus here, so asking it
// never waits for a portal.
std::atomic<bool> s_prefersDark = false;

} // namespace

QVariant callForValue(const QDBusConnection& bus, const QDBusMessage& message) {
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(message.service()))
        return {};
    return replyValue(bus, message);
}

QVariant replyValue(const QDBusConnection& bus, const QDBusMessage& message) {
    if (!bus.isConnected())
        return {};
    QDBusMessage reply = bus.call(message, QDBus::Block, kCallTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return withoutVariantWrappers(reply.arguments().constFirst());
}

QVariant withoutVariantWrappers(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QDBusConnection systemBus() {
    std::lock_guard guard(s_systemBusLock);
    return s_systemBusName.isEmpty() ? QDBusConnection::systemBus() : QDBusConnection(s_systemBusName);
}

bool isPowerSaverActive() {
    QDBusMessage get = QDBusMessage::createMethodCall("net.hadess.PowerProfiles", "/net/hadess/PowerProfiles",
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString("net.hadess.PowerProfiles") << QString("ActiveProfile");
    return callForValue(systemBus(), get).toString() == u"power-saver";
}

bool prefersDarkAppearance() {
    return s_prefersDark.load(std::memory_order_relaxed);
}

void setPrefersDarkAppearance(bool dark) {
    s_prefersDark.store(dark, std::memory_order_relaxed);
}

} // namespace cocoa::detail

namespace cocoa {

void setSystemBusForTesting(const std::string& connectionName) {
    std::lock_guard guard(detail::s_systemBusLock);
    detail::s_systemBusName = QString::fromStdString(connectionName);
}

} // namespace cocoa
