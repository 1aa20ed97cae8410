#include "tests/support/PrivateBus.h"

#include "platform/cocoa/appkit/services/AppKitServices.h"
#include "tests/support/Harness.h"

#include <QDBusConnectionInterface>
#include <QFile>
#include <QStandardPaths>

namespace kivo::test {

namespace {

// A call the bus answers itself: once it returns, everything the bus sent this connection before
// has arrived.
void roundTrip(const QDBusConnection& connection) {
    connection.interface()->isServiceRegistered(QStringLiteral("org.example.Flush"));
}

QString configuration(const QString& folder) {
    return QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
        .arg(folder);
}

int s_connections = 0;

} // namespace

// A call is recorded once its answer is on its way, so a test that saw the call can count on the
// answer reaching the caller before anything the test sends afterwards on this connection.
bool FakeService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const bool sent = QDBusConnection(connection).send(message.createReply(m_answer(message)));
    std::lock_guard guard(m_lock);
    m_calls.push_back(message);
    return sent;
}

std::vector<QDBusMessage> FakeService::callsTo(const QString& member) const {
    std::lock_guard guard(m_lock);
    std::vector<QDBusMessage> found;
    for (const QDBusMessage& call : m_calls)
        if (call.member() == member)
            found.push_back(call);
    return found;
}

PrivateBus::PrivateBus() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon is not installed (Debian package dbus)");
        return;
    }
    const QString folder = QString::fromStdString(sandboxHome().string());
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration(folder).toUtf8()) < 0) {
        m_failure = QStringLiteral("cannot write ") + config;
        return;
    }
    file.close();
    m_daemon.start(program, { QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                              QStringLiteral("--nofork") });
    runUntil([&] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; });
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon did not start: ") +
                    QString::fromUtf8(m_daemon.readAllStandardError());
        return;
    }
    m_serviceThread.start();
    m_servicesConnection = connect().name();
    cocoa::setServicesBusForTesting(m_servicesConnection.toStdString());
}

// The services are withdrawn first: calls still on their way (a test's clean-up may close what it
// showed) must not reach a service that is about to be deleted. Then what the bus still owes each
// connection is taken in before the connections close: a delivery left queued for a closed
// connection crashed the next test's first turns now and then.
PrivateBus::~PrivateBus() {
    cocoa::setServicesBusForTesting({});
    for (const auto& service : m_services)
        service->withdraw();
    for (const QString& name : m_connections)
        roundTrip(QDBusConnection(name));
    processEvents();
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    m_serviceThread.quit();
    m_serviceThread.wait();
    m_services.clear();
    m_daemon.kill();
    m_daemon.waitForFinished();
}

QDBusConnection PrivateBus::connect() {
    const QString name = QStringLiteral("kivo-test-bus-%1").arg(++s_connections);
    m_connections.push_back(name);
    return QDBusConnection::connectToBus(m_address, name);
}

void PrivateBus::flushServicesConnection() {
    roundTrip(QDBusConnection(m_servicesConnection));
}

void PrivateBus::flush(QDBusConnection from) {
    roundTrip(from);
    flushServicesConnection();
    processEvents();
}

FakeService& PrivateBus::serve(const QString& service, const QString& path, FakeService::Answer answer) {
    QDBusConnection connection = connect();
    auto& object =
        *m_services.emplace_back(std::make_unique<FakeService>(std::move(answer), connection, path));
    object.moveToThread(&m_serviceThread);
    connection.registerVirtualObject(path, &object, QDBusConnection::SingleNode);
    connection.registerService(service);
    return object;
}

} // namespace kivo::test
