// The system changes Foundation posts on the default centre once they are observed: the thermal state
// read from a thermal-zone folder of the test's own, the power profile announced on a private system
// bus, and Qt's locale change.

#include "platform/cocoa/foundation/system/SystemChanges.h"
#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QEvent>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

class SystemChanges : public ::testing::Test {
protected:
    SystemChanges() {
        zone = sandboxHome() / "thermal" / "thermal_zone0";
        std::filesystem::create_directories(zone);
        writeZone("temp", "40000");
        writeZone("trip_point_0_type", "passive");
        writeZone("trip_point_0_temp", "80000");
        cocoa::setThermalFolderForTesting(zone.parent_path());
    }
    ~SystemChanges() override {
        for (id token : m_tokens)
            objc::send<void>(center(), "removeObserver:"_sel, token);
        cocoa::stopSystemChangesForTesting(); // each case starts the sources anew
        cocoa::setThermalFolderForTesting("/sys/class/thermal");
        cocoa::setSystemBusForTesting("");
    }

    static id center() { return objc::send<id>(classNamed("NSNotificationCenter"), "defaultCenter"_sel); }
    void writeZone(const char* file, const char* value) { std::ofstream(zone / file) << value << "\n"; }
    void observe(const char* name) {
        id block = objc::makeBlock<void, id>([this](id notification) {
            seen.push_back(text(objc::send<id>(notification, "name"_sel)));
            objects.push_back(objc::send<id>(notification, "object"_sel));
        });
        m_tokens.push_back(objc::send<id>(center(), "addObserverForName:object:queue:usingBlock:"_sel,
                                          ns(name), nil, nil, block));
        objc_release(block);
    }

    std::filesystem::path zone;
    std::vector<std::string> seen;
    std::vector<id> objects;

private:
    std::vector<id> m_tokens;
};

TEST_F(SystemChanges, AThermalStateChangeIsPostedOnceObserved) {
    id processInfo = objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel);
    EXPECT_EQ(objc::send<NSInteger>(processInfo, "thermalState"_sel), 0);
    observe("NSProcessInfoThermalStateDidChangeNotification");
    writeZone("temp", "85000");
    ASSERT_TRUE(runUntil([&] { return !seen.empty(); })) << "polled every 2 s";
    EXPECT_EQ(objc::send<NSInteger>(processInfo, "thermalState"_sel), 1) << "fair";
    EXPECT_EQ(seen, (std::vector<std::string> { "NSProcessInfoThermalStateDidChangeNotification" }));
    EXPECT_EQ(objects, (std::vector<id> { processInfo }));
}

TEST_F(SystemChanges, ALocaleChangeIsPostedWithoutObject) {
    observe("NSCurrentLocaleDidChangeNotification");
    processEvents();
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(seen, (std::vector<std::string> { "NSCurrentLocaleDidChangeNotification" }));
    EXPECT_EQ(objects, (std::vector<id> { nil }));
}

// The power profile's PropertiesChanged signal, as the service sends it.
void announceProfile(QDBusConnection from, const QString& profile) {
    QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/net/hadess/PowerProfiles"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    changed << QStringLiteral("net.hadess.PowerProfiles")
            << QVariantMap { { QStringLiteral("ActiveProfile"), profile } } << QStringList {};
    from.send(changed);
}

// Another program on the system bus must not be able to fake the power source. The watch subscribes
// on the bus named when it starts.
TEST_F(SystemChanges, APowerProfileChangeIsPostedOnlyFromTheServiceItself) {
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << bus.failure().toStdString();
    QDBusConnection system = bus.connect();
    cocoa::setSystemBusForTesting(system.name().toStdString());
    std::atomic<bool> saving = false;
    FakeService& service =
        bus.serve(QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles"),
                  [&](const QDBusMessage&) -> QVariantList {
                      return { QVariant::fromValue(QDBusVariant(saving ? QStringLiteral("power-saver")
                                                                       : QStringLiteral("balanced"))) };
                  });
    id processInfo = objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel);
    observe("NSProcessInfoPowerStateDidChangeNotification");
    processEvents();   // the watch starts on the main thread, reading the profile
    bus.flush(system); // and its subscription has reached the daemon
    ASSERT_FALSE(objc::send<BOOL>(processInfo, "isLowPowerModeEnabled"_sel));

    saving = true;
    QDBusConnection impostor = bus.connect();
    announceProfile(impostor, QStringLiteral("power-saver"));
    bus.flush(impostor); // the daemon has passed the signal on
    bus.flush(system);   // and the watch has handled it
    EXPECT_TRUE(seen.empty()) << "only the owner of the service's name is believed";

    announceProfile(service.connection(), QStringLiteral("power-saver"));
    ASSERT_TRUE(runUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, (std::vector<std::string> { "NSProcessInfoPowerStateDidChangeNotification" }));
    EXPECT_EQ(objects, (std::vector<id> { processInfo }));
    EXPECT_TRUE(objc::send<BOOL>(processInfo, "isLowPowerModeEnabled"_sel));
}

} // namespace
} // namespace kivo::test
