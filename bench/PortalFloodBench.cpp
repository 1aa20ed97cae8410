// The settings portal under a flood: a second party on a private bus sends 10,000 SettingChanged a
// second for 1.5 s while the main thread runs a 10 ms timer; what a person waits for is the longest
// gap between two ticks (a stalled window). Goal: no gap over 50 ms. Three floods: the portal
// flipping the colour scheme, another client sending the same (not believed), and the portal
// sending 64 KB wallpaper values (refused by their size). The yardstick is a plain Qt client taking
// the same flood on the main thread (a QDBusConnection::connect to a slot), in the same run, timed by
// the same clock.
//
// The daemon and the sender run beside the program, on the cores it is pinned to and charged to its
// session's share of them: the worst case. On a desktop the bus daemon is a service of its own and
// the sender another program, each scheduled apart from the program.

#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/objc/ObjC.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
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

// The flood, sent from a thread of its own at the set rate, sleeping between milliseconds as a
// desktop's sender does. Once the bus has routed all of it, the sender pings the program's
// connection, which answers after it has read every signal routed before; only then does it wake
// the main thread. The main thread sleeps in its event loop meanwhile and makes no D-Bus call, as a
// program's does: a main thread polling for the end kept a core busy and was the one the scheduler
// held back, and one joining the sender or calling the bus itself waited for threads the flood
// starves. The sender is joined after the gap is read.
class FloodSender {
public:
    FloodSender(QDBusConnection from, const QString& interface, Flood flood)
        : m_thread([this, from, interface, flood] { send(from, interface, flood); }) {}
    ~FloodSender() { m_thread.join(); }

    // Runs the event loop until the program has read the whole flood.
    void waitUntilRead() { m_read.exec(); }
    int sent() const { return m_sent; }

private:
    void send(QDBusConnection from, const QString& interface, Flood flood) {
        const auto start = std::chrono::steady_clock::now();
        for (int millisecond = 0; millisecond < kFloodMilliseconds; ++millisecond) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(millisecond));
            for (int i = 0; i < kSignalsPerMillisecond; ++i)
                from.send(announcement(interface, flood, m_sent++));
        }
        from.call(QDBusMessage::createMethodCall(
            cocoa::services::servicesBus().baseService(), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QMetaObject::invokeMethod(&m_read, &QEventLoop::quit, Qt::QueuedConnection);
    }

    QEventLoop m_read;
    std::atomic<int> m_sent = 0;
    std::thread m_thread;
};

// The longest time between two ticks of a 10 ms timer from the flood's start until the program has
// read it and handled what its event queue then holds. Answers how many signals went out.
double longestGapMilliseconds(QDBusConnection from, const QString& interface, Flood flood, int& sent) {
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
    FloodSender sender(std::move(from), interface, flood);
    sender.waitUntilRead();
    kivo::test::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - lastTick);
    sent = sender.sent();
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
        kit = longestGapMilliseconds(sender, kSettings, flood, sent);
        qt = longestGapMilliseconds(sender, kYardstickInterface, flood, sent);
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
