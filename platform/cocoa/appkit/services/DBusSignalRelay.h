#pragma once

// Hands D-Bus signals, as whole messages, to a function. Qt delivers a D-Bus signal only to a slot
// it finds in the receiver's meta-object, and this library is built without moc; so the relay
// subscribes QObject's own parameterless slot (which matches any signal) and takes the call over in
// qt_metacall, as QSignalSpy takes signals over. The message, with its sender, comes from the
// QDBusContext Qt sets for the call.
//
// A relay subscribes to a signal from any sender: the handler decides whom it believes. The match
// rule goes out before listen returns, so a call sent after it on the same connection reaches the
// bus after the subscription.
//
// A relay also takes the reply to an asynchronous call (`call`). The reply then reaches the main
// thread's event queue the way the signals do, in the order the bus sent them all; a
// QDBusPendingCallWatcher takes one turn of the event loop more, so a signal the bus sent after
// the reply could be handled before it.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <unordered_set>
#include <vector>

namespace cocoa::services {

class DBusSignalRelay final : public QObject, private QDBusContext {
public:
    using Handler = std::function<void(const QDBusMessage& signal)>;

    explicit DBusSignalRelay(Handler handler);
    ~DBusSignalRelay() override;

    // `arguments` narrows the subscription to signals whose first string arguments are these, as
    // the bus filters them (the handler still checks what it relies on).
    bool listen(const QDBusConnection& bus, const QString& path, const QString& interface,
                const QString& name, const QStringList& arguments = {});
    // Drops every subscription.
    void stop();

    // Sends `message` without waiting and hands its reply to `handler`; an error, or no answer in
    // time, is dropped. The call is abandoned with `owner`: its reply is then dropped.
    static void call(const QDBusConnection& bus, const QDBusMessage& message, QObject* owner,
                     Handler handler);

    void* qt_metacast(const char* className) override;
    int qt_metacall(QMetaObject::Call call, int index, void** arguments) override;

private:
    static std::unordered_set<DBusSignalRelay*>& pendingCalls();

    struct Subscription {
        QString connection;
        QString path;
        QString interface;
        QString name;
        QStringList arguments;
    };

    Handler m_handler;
    std::vector<Subscription> m_subscriptions;
};

} // namespace cocoa::services
