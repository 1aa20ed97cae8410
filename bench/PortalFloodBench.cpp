// The settings portal under a flood: a second party on a private bus sends 10,000 SettingChanged a
// second for 1.5 s while the main thread runs a 10 ms timer; what a person waits for is the longest
// gap between two ticks (a stalled window). Goal: no gap over 50 ms. Three floods: the portal
// flipping the colour scheme, another client sending the same (not believed), and the portal
// sending 64 KB wallpaper values (refused by their size). The yardstick is a plain Qt client taking
// the same flood on the main thread (a QDBusConnection::connect to a slot), in the same run, timed by
// the same clock.

#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/objc/ObjC.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using kivo::test::FakeService;
using kivo::test::PrivateBus;

constexpr int kSignalsPerMillisecond = 10;
constexpr int kFloodMilliseconds = 1500;
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
// The yardstick's flood goes to an interface of its own, so the platform's client never sees it.
const QString kYardstickInterface = QStringLiteral("org.example.Settings");

enum class Flood { PortalFlips, ImpostorFlips, PortalWallpapers };

QDBusMessage announcement(const QString& interface, Flood flood, int index) {
    QDBusMessage changed =
        QDBusMessage::createSignal(kPortalPath, interface, QStringLiteral("SettingChanged"));
    if (flood == Flood::PortalWallpapers)
        changed << QStringLiteral("org.gnome.desktop.background") << QStringLiteral("picture-uri")
                << QVariant::fromValue(QDBusVariant(QStringLiteral("file:///") + QString(64 * 1024, u'a')));
    else
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(index % 2 == 0 ? 2u : 1u));
    return changed;
}

// Sends the flood from a thread of its own at the set rate, and waits there until the bus has
// routed all of it; the main thread runs its event loop meanwhile. Answers how many went out.
int sendFlood(QDBusConnection from, const QString& interface, Flood flood) {
    std::atomic<int> sent = 0;
    std::atomic<bool> routed = false;
    std::thread sender([&] {
        QElapsedTimer clock;
        clock.start();
        for (qint64 millisecond = 0; millisecond < kFloodMilliseconds; ++millisecond) {
            while (clock.elapsed() < millisecond)
                std::this_thread::yield();
            for (int i = 0; i < kSignalsPerMillisecond; ++i)
                from.send(announcement(interface, flood, sent++));
        }
        from.interface()->isServiceRegistered(QStringLiteral("org.example.Flush"));
        routed = true;
    });
    while (!routed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    sender.join();
    return sent;
}

// The longest time between two ticks of a 10 ms timer while `work` runs, and until the program has
// handled what it was sent.
double longestGapMilliseconds(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.nsecsElapsed() - lastTick);
        lastTick = clock.nsecsElapsed();
    });
    ticker.start(10);
    lastTick = clock.nsecsElapsed();
    work();
    // The program's connection answers after it has read every signal routed before.
    QDBusPendingCallWatcher handled(cocoa::services::servicesBus().interface()->asyncCall(
        QStringLiteral("NameHasOwner"), QStringLiteral("org.example.Flush")));
    kivo::test::runUntil([&] { return handled.isFinished(); });
    kivo::test::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - lastTick);
    return double(longest) / 1e6;
}

id application() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
}

void portalFloodGap(benchmark::State& state) {
    const auto flood = Flood(state.range(0));
    PrivateBus bus;
    if (!bus.isRunning())
        return state.SkipWithError(bus.failure().toStdString().c_str());
    FakeService& portal = bus.serve(QStringLiteral("org.freedesktop.portal.Desktop"), kPortalPath,
                                    [](const QDBusMessage&) { return QVariantList(); });
    QDBusConnection sender = flood == Flood::ImpostorFlips ? bus.connect() : portal.connection();
    // The platform's client follows the portal, as the application's appearance does.
    objc::send<id>(application(), "effectiveAppearance"_sel);
    bus.flushServicesConnection();

    // On the program's own connection, as the platform's client; a signal starts the timer, which
    // then shows that the flood reached it.
    QTimer yardstick;
    yardstick.setSingleShot(true);
    yardstick.setInterval(std::chrono::hours(1));
    cocoa::services::servicesBus().connect(QString(), kPortalPath, kYardstickInterface,
                                           QStringLiteral("SettingChanged"), &yardstick, SLOT(start()));
    bus.flushServicesConnection();

    double kit = 0;
    double qt = 0;
    int sent = 0;
    for (auto _ : state) {
        kit = longestGapMilliseconds([&] { sent = sendFlood(sender, kSettings, flood); });
        qt = longestGapMilliseconds([&] { sendFlood(sender, kYardstickInterface, flood); });
        state.SetIterationTime(kit / 1e3);
    }
    if (!yardstick.isActive())
        return state.SkipWithError("the yardstick heard nothing of its flood");
    const bool dark = cocoa::services::prefersDarkColorScheme() == true;
    if (flood == Flood::PortalFlips && !dark)
        return state.SkipWithError("the portal's last colour scheme was not taken");
    if (flood == Flood::ImpostorFlips && dark)
        return state.SkipWithError("another client's colour scheme was taken");
    state.counters["longest gap ms"] = kit;
    state.counters["Qt longest gap ms"] = qt;
    state.counters["signals"] = sent;
}
BENCHMARK(portalFloodGap)
    ->ArgName("flood")
    ->Arg(int(Flood::PortalFlips))
    ->Arg(int(Flood::ImpostorFlips))
    ->Arg(int(Flood::PortalWallpapers))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path memory("/dev/shm");
    kivo::test::makeSandbox(
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path());
    std::atexit(&kivo::test::removeSandbox);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
