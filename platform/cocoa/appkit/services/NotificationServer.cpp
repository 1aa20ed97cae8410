#include "platform/cocoa/appkit/services/NotificationServer.h"

#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusReply>

namespace cocoa::services {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCapabilitiesTimeoutMilliseconds = 1000;

QDBusMessage serviceCall(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, QString::fromLatin1(method));
}

} // namespace

NotificationServer::NotificationServer(ActionHandler onAction, ClosedHandler onClosed)
    : m_onAction(std::move(onAction))
    , m_onClosed(std::move(onClosed)) {}

NotificationServer::~NotificationServer() = default;

// Starts over on a new bus: its service is another, and so are the numbers it gives.
void NotificationServer::follow() {
    if (m_generation == servicesBusGeneration())
        return;
    m_generation = servicesBusGeneration();
    m_capabilities.reset();
    m_shownBy.clear();
    m_relay = std::make_unique<DBusSignalRelay>([this](const QDBusMessage& signal) { received(signal); });
    for (const char* name : { "ActionInvoked", "NotificationClosed" })
        m_relay->listen(servicesBus(), QString::fromLatin1(kPath), QString::fromLatin1(kService),
                        QString::fromLatin1(name));
}

QStringList NotificationServer::capabilities() {
    follow();
    if (!m_capabilities) {
        QDBusConnection bus = servicesBus();
        QDBusReply<QStringList> reply =
            isServiceAvailable(bus, kService)
                ? bus.call(serviceCall("GetCapabilities"), QDBus::Block, kCapabilitiesTimeoutMilliseconds)
                : QDBusReply<QStringList>();
        m_capabilities = reply.isValid() ? reply.value() : QStringList();
    }
    return *m_capabilities;
}

bool NotificationServer::notify(const NotificationRequest& request, Shown shown) {
    follow();
    QDBusConnection bus = servicesBus();
    if (!isServiceAvailable(bus, kService))
        return false;
    QDBusMessage call = serviceCall("Notify");
    call << request.applicationName << request.replaces << QString() << request.summary << request.body
         << request.actions << request.hints << -1;
    // Owned by the relay, so an answer still due from a bus left behind goes with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), m_relay.get());
    const unsigned generation = m_generation;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, generation, shown = std::move(shown)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         unsigned id = 0;
                         if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                             id = reply.arguments().constFirst().toUInt();
                         if (id != 0 && generation == m_generation)
                             m_shownBy.insert(id, reply.service());
                         shown(id);
                     });
    return true;
}

void NotificationServer::close(unsigned id) {
    follow();
    if (!m_shownBy.contains(id))
        return;
    QDBusMessage call = serviceCall("CloseNotification");
    call << id;
    servicesBus().send(call);
}

void NotificationServer::received(const QDBusMessage& signal) {
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() < 2)
        return;
    const unsigned id = arguments[0].toUInt();
    if (!m_shownBy.contains(id) || m_shownBy.value(id) != signal.service())
        return;
    if (signal.member() == u"ActionInvoked") {
        m_onAction(id, arguments[1].toString());
    } else {
        m_shownBy.remove(id);
        m_onClosed(id, arguments[1].toUInt());
    }
}

} // namespace cocoa::services
