#pragma once

// A client of the desktop's notification service (org.freedesktop.Notifications on the services
// bus). Notify is sent without waiting; its reply gives the notification's number and the unique
// bus name of the service that shows it, and only that connection is believed when it later
// reports an action or a close for that number, so another program on the bus cannot fake a click.
// Main thread only.

#include <QDBusMessage>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace cocoa::services {

class DBusSignalRelay;

struct NotificationRequest {
    QString applicationName;
    // The notification this one replaces on screen; 0 for none.
    unsigned replaces { 0 };
    QString summary;
    QString body;
    // Pairs of action key and label.
    QStringList actions;
    QVariantMap hints;
};

class NotificationServer {
public:
    using ActionHandler = std::function<void(unsigned id, const QString& key)>;
    using ClosedHandler = std::function<void(unsigned id, unsigned reason)>;
    // The service's number for the notification; 0 when the service refused it.
    using Shown = std::function<void(unsigned id)>;

    NotificationServer(ActionHandler onAction, ClosedHandler onClosed);
    ~NotificationServer();

    // False, sending nothing, when the bus has no notification service.
    bool notify(const NotificationRequest& request, Shown shown);
    void close(unsigned id);
    // What the service can do ("actions", "body-markup", …); empty without a service.
    QStringList capabilities();

private:
    void follow();
    void received(const QDBusMessage& signal);

    ActionHandler m_onAction;
    ClosedHandler m_onClosed;
    std::unique_ptr<DBusSignalRelay> m_relay;
    unsigned m_generation { ~0u };
    std::optional<QStringList> m_capabilities;
    // The unique name of the connection that took each notification.
    QHash<unsigned, QString> m_shownBy;
};

} // namespace cocoa::services
