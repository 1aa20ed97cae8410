#pragma once

// A private D-Bus daemon for one test, and services of our own on it. The daemon runs with a
// configuration of its own in the sandbox; every connection to it is opened by name, and the
// desktop services are pointed at the first one. The fake services answer on a thread of their
// own, so the code under test may wait for their replies on the main thread, as it does with a
// real desktop.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kivo::test {

// Answers the method calls made to one object path with `answer` (on the services' thread), and
// remembers them.
class FakeService final : public QDBusVirtualObject {
public:
    using Answer = std::function<QVariantList(const QDBusMessage& call)>;
    FakeService(Answer answer, QDBusConnection connection, QString path)
        : m_answer(std::move(answer))
        , m_connection(std::move(connection))
        , m_path(std::move(path)) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    std::vector<QDBusMessage> callsTo(const QString& member) const;
    // The service's own connection, to send its signals from.
    QDBusConnection connection() const { return m_connection; }
    // Stops answering: calls still arriving on the connection no longer reach this object.
    void withdraw() { m_connection.unregisterObject(m_path); }

private:
    Answer m_answer;
    QDBusConnection m_connection;
    QString m_path;
    mutable std::mutex m_lock;
    std::vector<QDBusMessage> m_calls;
};

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    // False, with the reason, when no daemon could be started.
    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& failure() const { return m_failure; }

    // A new connection to the bus (its own unique name).
    QDBusConnection connect();
    // A service owning `service` on a connection of its own and answering at `path`; it lives as
    // long as the bus.
    FakeService& serve(const QString& service, const QString& path, FakeService::Answer answer);
    // Returns once what `from` sent so far has reached the services' connection and been handled:
    // the daemon routes a connection's messages in order, so a round trip of `from`, then one of
    // the services' connection, puts everything before them into the event queue.
    void flush(QDBusConnection from);
    // Returns once what the code under test sent so far has reached the bus (its subscriptions are
    // in place, its calls on their way), handling no event meanwhile: the replies it may have got
    // wait in its event queue, in order with what the services send from now on.
    void flushServicesConnection();

private:
    QProcess m_daemon;
    QString m_address;
    QString m_failure;
    QString m_servicesConnection;
    std::vector<QString> m_connections;
    QThread m_serviceThread;
    std::vector<std::unique_ptr<FakeService>> m_services;
};

} // namespace kivo::test
