#include "platform/cocoa/appkit/services/DBusSignalRelay.h"

#include <QPointer>

#include <cstring>

namespace cocoa::services {

namespace {

const char* relaySlot() {
    return SLOT(deleteLater());
}

int relaySlotIndex() {
    static const int index = QObject::staticMetaObject.indexOfSlot("deleteLater()");
    return index;
}

} // namespace

DBusSignalRelay::DBusSignalRelay(Handler handler)
    : m_handler(std::move(handler)) {}

DBusSignalRelay::~DBusSignalRelay() {
    stop();
    pendingCalls().erase(this);
}

bool DBusSignalRelay::listen(const QDBusConnection& bus, const QString& path, const QString& interface,
                             const QString& name, const QStringList& arguments) {
    QDBusConnection connection(bus);
    if (!connection.connect(QString(), path, interface, name, arguments, QString(), this, relaySlot()))
        return false;
    m_subscriptions.push_back({ bus.name(), path, interface, name, arguments });
    return true;
}

void DBusSignalRelay::stop() {
    for (const Subscription& subscription : m_subscriptions)
        QDBusConnection(subscription.connection)
            .disconnect(QString(), subscription.path, subscription.interface, subscription.name,
                        subscription.arguments, QString(), this, relaySlot());
    m_subscriptions.clear();
}

// The relays of calls not yet answered. They stay reachable while Qt's connection owes them a reply,
// also at exit, when a call may still be outstanding.
std::unordered_set<DBusSignalRelay*>& DBusSignalRelay::pendingCalls() {
    static auto* relays = new std::unordered_set<DBusSignalRelay*>;
    return *relays;
}

// The relay lives until the call ends: answered, it deletes itself after the handler; an error
// arrives as a plain call of its slot, deleteLater, which does the same. It is never deleted with
// its owner: Qt's connection thread checks the receiver and then posts the reply to it, so a
// receiver deleted on the main thread in between takes the post after its end. The owner is
// asked for on the main thread instead, when the reply is handled.
void DBusSignalRelay::call(const QDBusConnection& bus, const QDBusMessage& message, QObject* owner,
                           Handler handler) {
    auto* relay = new DBusSignalRelay(nullptr);
    pendingCalls().insert(relay);
    relay->m_handler = [relay, owner = QPointer<QObject>(owner),
                        handler = std::move(handler)](const QDBusMessage& reply) {
        relay->deleteLater();
        if (owner)
            handler(reply);
    };
    if (!QDBusConnection(bus).callWithCallback(message, relay, relaySlot(), relaySlot()))
        relay->deleteLater();
}

void* DBusSignalRelay::qt_metacast(const char* className) {
    if (std::strcmp(className, "QDBusContext") == 0)
        return static_cast<QDBusContext*>(this);
    return QObject::qt_metacast(className);
}

int DBusSignalRelay::qt_metacall(QMetaObject::Call call, int index, void** arguments) {
    if (call != QMetaObject::InvokeMetaMethod || index != relaySlotIndex() || !calledFromDBus())
        return QObject::qt_metacall(call, index, arguments);
    m_handler(message());
    return -1;
}

} // namespace cocoa::services
