#include "platform/cocoa/appkit/services/ServicesBus.h"

#include "platform/cocoa/appkit/services/AppKitServices.h"

#include <QDBusConnectionInterface>

namespace cocoa::services {

namespace {

QString s_connectionName;
unsigned s_generation = 0;

} // namespace

QDBusConnection servicesBus() {
    return s_connectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(s_connectionName);
}

QDBusConnection systemServicesBus() {
    return s_connectionName.isEmpty() ? QDBusConnection::systemBus() : QDBusConnection(s_connectionName);
}

unsigned servicesBusGeneration() {
    return s_generation;
}

bool isServiceAvailable(const QDBusConnection& bus, const QString& service) {
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    return daemon->isServiceRegistered(service).value() ||
           daemon->activatableServiceNames().value().contains(service);
}

} // namespace cocoa::services

namespace cocoa {

void setServicesBusForTesting(const std::string& connectionName) {
    services::s_connectionName = QString::fromStdString(connectionName);
    ++services::s_generation;
}

} // namespace cocoa
