// NSColorSampler: lets the user pick a colour anywhere on the screen. Linux programs cannot read the
// screen's pixels themselves under Wayland (nor should they), so the sampler asks the desktop portal
// (org.freedesktop.portal.Screenshot's PickColor), which shows its own picker and answers through a
// request object's Response signal. The handler gets the picked colour (in sRGB), or nil when the
// user cancelled, the portal failed or no portal runs; always once, on a later turn of the event
// loop. A sampler keeps itself and its handler until then. Only the portal's owner is believed.
// The class exists from macOS 10.15: below that NSClassFromString does not find it.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Block.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <atomic>
#include <list>
#include <memory>

namespace cocoa::appkit {

namespace {

constexpr const char* kSamplerPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kSamplerPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

// One sampling under way: the sampler and its handler are held until the handler has run. Callbacks
// hold the pick weakly; the relay goes with deleteLater, as its own signal may be what ends the pick.
class ColorPick : public std::enable_shared_from_this<ColorPick> {
public:
    ColorPick(id sampler, id handler)
        : m_sampler(sampler)
        , m_handler(Retained::copyOf(handler)) {}
    ~ColorPick() {
        if (m_relay) {
            m_relay->stop();
            m_relay.release()->deleteLater();
        }
    }

    void start();

    void finish(id color);

private:
    void finishLater(id color);
    void responded(const QDBusMessage& signal);
    QString requestPath(const QDBusConnection& bus, const QString& token) const;

    Retained m_sampler;
    Retained m_handler;
    QString m_portalOwner;
    std::unique_ptr<services::DBusSignalRelay> m_relay;
};

std::list<std::shared_ptr<ColorPick>>& picks() {
    static auto* running = new std::list<std::shared_ptr<ColorPick>>;
    return *running;
}

QString nextToken() {
    static std::atomic<unsigned> counter { 0 };
    return QStringLiteral("kivo_color_%1").arg(++counter);
}

// The portal's request path for a handle token: the sender's unique name without its colon, dots
// made underscores.
QString ColorPick::requestPath(const QDBusConnection& bus, const QString& token) const {
    QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

void ColorPick::start() {
    QDBusConnection bus = services::servicesBus();
    if (!bus.isConnected() || !bus.interface() || !services::isServiceAvailable(bus, kSamplerPortal)) {
        finishLater(nil);
        return;
    }
    m_portalOwner = bus.interface()->serviceOwner(kSamplerPortal).value();
    const QString token = nextToken();
    // Subscribed before the call, as the response may come before the call's reply.
    std::weak_ptr<ColorPick> weak = weak_from_this();
    m_relay = std::make_unique<services::DBusSignalRelay>([weak](const QDBusMessage& signal) {
        if (auto pick = weak.lock())
            runReporting([&] { pick->responded(signal); });
    });
    m_relay->listen(bus, requestPath(bus, token), kRequestInterface, "Response");
    QDBusMessage call =
        QDBusMessage::createMethodCall(kSamplerPortal, kSamplerPortalPath, kScreenshotInterface, "PickColor");
    call << QString() << QVariantMap { { "handle_token", token } };
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [weak, bus](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            auto pick = weak.lock();
            if (!pick)
                return;
            const QDBusMessage reply = done->reply();
            if (reply.type() != QDBusMessage::ReplyMessage) {
                runReporting([&] { pick->finish(nil); });
                return;
            }
            // An older portal names a request path of its own.
            const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
            if (!path.isEmpty())
                pick->m_relay->listen(bus, path, kRequestInterface, "Response");
        });
}

void ColorPick::responded(const QDBusMessage& signal) {
    if (signal.service() != m_portalOwner)
        return;
    const QList<QVariant> arguments = signal.arguments();
    id color = nil;
    if (arguments.size() >= 2 && arguments[0].toUInt() == 0) {
        const QVariantMap results = qdbus_cast<QVariantMap>(arguments[1]);
        const QDBusArgument rgb = results.value("color").value<QDBusArgument>();
        if (rgb.currentType() == QDBusArgument::StructureType) {
            double red = 0, green = 0, blue = 0;
            rgb.beginStructure();
            rgb >> red >> green >> blue;
            rgb.endStructure();
            color = colorOf(QColor::fromRgbF(float(red), float(green), float(blue)));
        }
    }
    finish(color);
}

void ColorPick::finishLater(id color) {
    Retained kept(color);
    QTimer::singleShot(0, qApp, [weak = weak_from_this(), kept] {
        if (auto pick = weak.lock())
            runReporting([&] { pick->finish(kept.get()); });
    });
}

// Runs the handler once and forgets the pick; the caller's reference keeps it until it returns.
void ColorPick::finish(id color) {
    auto& running = picks();
    auto found = std::ranges::find(running, shared_from_this());
    if (found == running.end())
        return;
    running.erase(found);
    Retained picked(color);
    objc::invokeBlock<void>(m_handler.get(), picked.get());
}

void showSampler(id self, SEL, id handler) {
    if (!handler)
        return;
    auto pick = std::make_shared<ColorPick>(self, handler);
    picks().push_back(pick);
    pick->start();
}

void registerColorSamplerClass() {
    objc::ClassBuilder("NSColorSampler", "NSObject")
        .method("showSamplerWithSelectionHandler:", &showSampler)
        .registerClass();
    markClassAvailableFrom("NSColorSampler", 10, 15);
}

objc::ClassLoader s_colorSamplerLoader { objc::LoadOrder::AppKitSubclasses, &registerColorSamplerClass };

} // namespace

} // namespace cocoa::appkit
