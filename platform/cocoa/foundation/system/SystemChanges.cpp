#include "platform/cocoa/foundation/system/SystemChanges.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QEvent>
#include <QTimer>

#include <memory>
#include <mutex>
#include <string>

namespace cocoa {

namespace {

constexpr const char* kThermal = "NSProcessInfoThermalStateDidChangeNotification";
constexpr const char* kPower = "NSProcessInfoPowerStateDidChangeNotification";
constexpr const char* kLocale = "NSCurrentLocaleDidChangeNotification";
constexpr const char* kPowerService = "net.hadess.PowerProfiles";

std::mutex s_folderLock;
std::filesystem::path s_thermalFolder { "/sys/class/thermal" };

id processInfo() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSProcessInfo")), "processInfo"_sel);
}

// Observers are the application's code: what escapes them is reported, never thrown into Qt.
void post(const char* name, id object) {
    try {
        objc::AutoreleasePool pool;
        id center =
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSNotificationCenter")), "defaultCenter"_sel);
        objc::send<void>(center, "postNotificationName:object:"_sel, makeNSString(name), object);
    } catch (...) {
        reportException(std::current_exception());
    }
}

// Reads the thermal state every 2 s and posts when it changed.
class ThermalWatch {
public:
    ThermalWatch() {
        m_timer.setInterval(2000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
        m_timer.start();
    }

private:
    NSInteger state() { return objc::send<NSInteger>(processInfo(), "thermalState"_sel); }
    void check() {
        const NSInteger now = state();
        if (now == m_last)
            return;
        m_last = now;
        post(kThermal, processInfo());
    }

    QTimer m_timer;
    NSInteger m_last { state() };
};

// The power-profiles service's ActiveProfile, from its PropertiesChanged signal; only the service's
// own connection is believed.
class PowerWatch {
public:
    PowerWatch()
        : m_relay([this](const QDBusMessage& signal) { changed(signal); }) {
        m_relay.listen(detail::systemBus(), "/net/hadess/PowerProfiles", "org.freedesktop.DBus.Properties",
                       "PropertiesChanged");
    }

private:
    void changed(const QDBusMessage& signal) {
        auto bus = detail::systemBus();
        if (!bus.interface() || signal.service() != bus.interface()->serviceOwner(kPowerService).value())
            return;
        const auto arguments = signal.arguments();
        if (arguments.size() < 2 || arguments[0].toString() != kPowerService)
            return;
        const QVariantMap changes = qdbus_cast<QVariantMap>(arguments[1]);
        if (!changes.contains("ActiveProfile"))
            return;
        const bool saving = changes.value("ActiveProfile").toString() == u"power-saver";
        if (saving == m_saving)
            return;
        m_saving = saving;
        post(kPower, processInfo());
    }

    services::DBusSignalRelay m_relay;
    bool m_saving { detail::isPowerSaverActive() };
};

// Qt's locale change, seen on the application object.
class LocaleWatch final : public QObject {
public:
    LocaleWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            post(kLocale, nil);
        return false;
    }
};

struct Watches {
    std::unique_ptr<ThermalWatch> thermal;
    std::unique_ptr<PowerWatch> power;
    std::unique_ptr<LocaleWatch> locale;
};

Watches& watches() {
    static Watches s_watches;
    return s_watches;
}

template <typename W> void startOnce(std::unique_ptr<W>& watch) {
    if (!watch)
        watch = std::make_unique<W>();
}

void start(const std::string& name) {
    auto& all = watches();
    if (name == kThermal)
        startOnce(all.thermal);
    else if (name == kPower)
        startOnce(all.power);
    else if (name == kLocale)
        startOnce(all.locale);
}

} // namespace

std::filesystem::path thermalFolder() {
    std::lock_guard guard(s_folderLock);
    return s_thermalFolder;
}

void setThermalFolderForTesting(std::filesystem::path folder) {
    std::lock_guard guard(s_folderLock);
    s_thermalFolder = std::move(folder);
}

void stopSystemChangesForTesting() {
    watches() = Watches();
}

namespace detail {

void systemChangeObserved(id name) {
    if (!name || !QCoreApplication::instance())
        return;
    std::string text = toStdString(name);
    if (text != kThermal && text != kPower && text != kLocale)
        return;
    // The watches live on the main thread, whatever thread observes.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [text] { start(text); });
}

} // namespace detail

} // namespace cocoa
