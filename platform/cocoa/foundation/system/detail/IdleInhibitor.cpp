#include "platform/cocoa/foundation/system/detail/IdleInhibitor.h"

#include "platform/cocoa/appkit/services/ServicesBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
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

bool isServiceRunning(const QDBusConnection& bus, const QString& service = kService) {
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}

} // namespace

IdleInhibitor::IdleInhibitor(const QString& application, const QString& reason) {
    QDBusConnection bus = services::servicesBus();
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
    services::servicesBus().send(call);
}

} // namespace cocoa::detail

namespace cocoa::detail {

namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalInhibit = "org.freedesktop.portal.Inhibit";
// The portal's flag for suspending.
constexpr unsigned kPortalSuspend = 4;
constexpr const char* kLogindService = "org.freedesktop.login1";

} // namespace

SuspendInhibitor::SuspendInhibitor(const QString& application, const QString& reason) {
    if (!inhibitThroughPortal(reason))
        inhibitThroughLogind(application, reason);
}

bool SuspendInhibitor::inhibitThroughPortal(const QString& reason) {
    QDBusConnection bus = services::servicesBus();
    if (!services::isServiceAvailable(bus, kPortalService))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit, "Inhibit");
    call << QString() << kPortalSuspend << QVariantMap { { "reason", reason } };
    QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, kInhibitTimeoutMilliseconds);
    if (reply.isValid())
        m_portalRequest = reply.value().path();
    return reply.isValid();
}

void SuspendInhibitor::inhibitThroughLogind(const QString& application, const QString& reason) {
    QDBusConnection bus = services::systemServicesBus();
    if (!isServiceRunning(bus, kLogindService))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, "/org/freedesktop/login1",
                                                       "org.freedesktop.login1.Manager", "Inhibit");
    call << QStringLiteral("idle") << application << reason << QStringLiteral("block");
    QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kInhibitTimeoutMilliseconds);
    if (reply.isValid())
        m_logindLock = reply.value();
}

// logind's lock goes with the last descriptor, which m_logindLock closes.
SuspendInhibitor::~SuspendInhibitor() {
    if (m_portalRequest.isEmpty())
        return;
    services::servicesBus().send(QDBusMessage::createMethodCall(kPortalService, m_portalRequest,
                                                                "org.freedesktop.portal.Request", "Close"));
}

} // namespace cocoa::detail
