#pragma once

// Hands D-Bus signals, as whole messages, to a function. Qt delivers a D-Bus signal only to a slot
// it finds in the receiver's meta-object, and this library is built without moc; so the relay
// subscribes QObject's own parameterless slot (which matches any signal) and takes the call over in
// qt_metacall, as QSignalSpy takes signals over. The message, with its sender, comes from the
// QDBusContext Qt sets for the call.
//
// A relay subscribes to a signal from any sender: the handler decides whom it believes.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <vector>

namespace cocoa::services {

class DBusSignalRelay final : public QObject, private QDBusContext {
public:
    using Handler = std::function<void(const QDBusMessage& signal)>;

    explicit DBusSignalRelay(Handler handler);
    ~DBusSignalRelay() override;

    bool listen(const QDBusConnection& bus, const QString& path, const QString& interface,
                const QString& name);
    // Drops every subscription.
    void stop();

    void* qt_metacast(const char* className) override;
    int qt_metacall(QMetaObject::Call call, int index, void** arguments) override;

private:
    struct Subscription {
        QString connection;
        QString path;
        QString interface;
        QString name;
    };

    Handler m_handler;
    std::vector<Subscription> m_subscriptions;
};

} // namespace cocoa::services
