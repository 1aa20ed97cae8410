#include "platform/cocoa/foundation/system/detail/IdleInhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace cocoa::detail {

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
// The call waits at most this long, so a desktop that hangs cannot freeze the caller for long.
constexpr int kInhibitTimeoutMilliseconds = 1000;

QDBusMessage screenSaverCall(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

bool isServiceRunning(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

} // namespace

IdleInhibitor::IdleInhibitor(const QString& application, const QString& reason) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!isServiceRunning(bus))
        return;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << application << reason;
    QDBusReply<unsigned> reply = bus.call(call, QDBus::Block, kInhibitTimeoutMilliseconds);
    if (reply.isValid())
        m_cookie = reply.value();
}

IdleInhibitor::~IdleInhibitor() {
    if (!m_cookie)
        return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << *m_cookie;
    QDBusConnection::sessionBus().send(call);
}

} // namespace cocoa::detail
