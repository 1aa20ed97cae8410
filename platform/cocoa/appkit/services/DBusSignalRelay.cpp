#include "platform/cocoa/appkit/services/DBusSignalRelay.h"

#include <QPointer>

#include <cstring>
#include <unordered_set>
#include <utility>

namespace cocoa::services {

namespace {

const char* relaySlot() {
    return SLOT(deleteLater());
}

int relaySlotIndex() {
    static const int index = QObject::staticMetaObject.indexOfSlot("deleteLater()");
    return index;
}

// The relays of calls not yet answered. They stay reachable while Qt's connection owes them a reply,
// also at exit, when a call may still be outstanding. A screened relay's calls end on its thread.
struct PendingCalls {
    std::mutex lock;
    std::unordered_set<DBusSignalRelay*> relays;
};

PendingCalls& pendingCalls() {
    static auto* calls = new PendingCalls;
    return *calls;
}

} // namespace

// Once the subscriptions are dropped Qt posts nothing more to the screening relay, and once its
// thread has ended nothing reaches this one from there: what is still queued goes with this object.
DBusSignalRelay::DBusSignalRelay(Handler handler, Screen screen)
    : m_handler(std::move(handler)) {
    if (!screen)
        return;
    m_screener =
        std::make_unique<DBusSignalRelay>([this, screen = std::move(screen)](const QDBusMessage& signal) {
            if (screen(signal))
                enqueue({ signal, m_handler });
        });
    m_screenThread = std::make_unique<QThread>();
    m_screenThread->setObjectName(QStringLiteral("D-Bus signal screen"));
    m_screener->moveToThread(m_screenThread.get());
    m_screenThread->start();
}

DBusSignalRelay::~DBusSignalRelay() {
    stop();
    if (m_screenThread) {
        m_screenThread->quit();
        m_screenThread->wait();
    }
    std::lock_guard guard(pendingCalls().lock);
    pendingCalls().relays.erase(this);
}

DBusSignalRelay* DBusSignalRelay::receiver() {
    return m_screener ? m_screener.get() : this;
}

void DBusSignalRelay::enqueue(Delivery delivery) {
    bool isWakeNeeded = false;
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(delivery));
        isWakeNeeded = !std::exchange(m_isWakePosted, true);
    }
    if (isWakeNeeded)
        QMetaObject::invokeMethod(
            this, [this] { awake(); }, Qt::QueuedConnection);
}

// The round trip through the screening thread's queue is what keeps a burst together: the first
// signal of a burst may wake the main thread while the rest still waits to be screened.
void DBusSignalRelay::awake() {
    QMetaObject::invokeMethod(
        m_screener.get(),
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { deliver(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DBusSignalRelay::deliver() {
    std::vector<Delivery> queued;
    {
        std::lock_guard guard(m_lock);
        queued.swap(m_queue);
        m_isWakePosted = false;
    }
    for (const Delivery& delivery : queued)
        delivery.handler(delivery.message);
}

bool DBusSignalRelay::listen(const QDBusConnection& bus, const QString& path, const QString& interface,
                             const QString& name, const QStringList& arguments) {
    QDBusConnection connection(bus);
    if (!connection.connect(QString(), path, interface, name, arguments, QString(), receiver(), relaySlot()))
        return false;
    m_subscriptions.push_back({ bus.name(), path, interface, name, arguments });
    return true;
}

void DBusSignalRelay::stop() {
    for (const Subscription& subscription : m_subscriptions)
        QDBusConnection(subscription.connection)
            .disconnect(QString(), subscription.path, subscription.interface, subscription.name,
                        subscription.arguments, QString(), receiver(), relaySlot());
    m_subscriptions.clear();
}

// The relay lives until the call ends: answered, it deletes itself after the handler; an error
// arrives as a plain call of its slot, deleteLater, which does the same. It is never deleted with
// its owner: Qt's connection thread checks the receiver and then posts the reply to it, so a
// receiver deleted on the main thread in between takes the post after its end. The owner is
// asked for on the main thread instead, when the reply is handled.
void DBusSignalRelay::call(const QDBusConnection& bus, const QDBusMessage& message, QObject* owner,
                           Handler handler) {
    auto* relay = new DBusSignalRelay(nullptr);
    relay->m_handler = [relay, owner = QPointer<QObject>(owner),
                        handler = std::move(handler)](const QDBusMessage& reply) {
        relay->deleteLater();
        if (owner)
            handler(reply);
    };
    send(bus, message, relay);
}

// The call's relay lives on the screening thread, so Qt posts the reply there behind the signals it
// read before it. That thread ends only with this relay, so the reply finds it alive; a reply still
// owed then is dropped with the thread.
void DBusSignalRelay::request(const QDBusConnection& bus, const QDBusMessage& message, Handler handler) {
    if (!m_screener)
        return call(bus, message, this, std::move(handler));
    auto* relay = new DBusSignalRelay(nullptr);
    relay->m_handler = [this, relay, handler = std::move(handler)](const QDBusMessage& reply) {
        relay->deleteLater();
        enqueue({ reply, handler });
    };
    relay->moveToThread(m_screenThread.get());
    send(bus, message, relay);
}

void DBusSignalRelay::send(const QDBusConnection& bus, const QDBusMessage& message, DBusSignalRelay* relay) {
    {
        std::lock_guard guard(pendingCalls().lock);
        pendingCalls().relays.insert(relay);
    }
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
