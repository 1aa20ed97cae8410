#include "platform/cocoa/appkit/services/DesktopSettings.h"

#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace cocoa::services {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";

constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kInterface = "org.gnome.desktop.interface";
constexpr const char* kA11yInterface = "org.gnome.desktop.a11y.interface";
constexpr const char* kBackground = "org.gnome.desktop.background";

using Key = std::pair<QString, QString>;

// Every setting the answers are made of; the portal's other settings are not kept.
const Key kWatched[] = {
    { kAppearance, "reduced-motion" },   { kAppearance, "contrast" },
    { kAppearance, "color-scheme" },     { kInterface, "enable-animations" },
    { kA11yInterface, "high-contrast" }, { kInterface, "overlay-scrolling" },
    { kBackground, "picture-uri" },
};

// What the observers are told about, made from the settings known so far.
struct Answers {
    AccessibilityOptions options;
    bool overlayScrolling { false };
    std::optional<bool> darkScheme;
};

struct State {
    unsigned generation { ~0u };
    // The watched settings the portal has answered or announced; a missing one reads as its default.
    std::map<Key, QVariant> values;
    std::unique_ptr<DBusSignalRelay> relay;
    std::function<void()> observer;
    std::function<void()> overlayObserver;
    std::function<void()> schemeObserver;
};

State& state() {
    static State s;
    return s;
}

QVariant value(const char* space, const char* key) {
    const State& s = state();
    auto found = s.values.find({ QString::fromLatin1(space), QString::fromLatin1(key) });
    return found == s.values.end() ? QVariant() : found->second;
}

// The freedesktop key where the portal has it, else the GNOME one.
bool option(const char* key, const char* gnomeSpace, const char* gnomeKey, bool gnomeValueWhenOn) {
    const QVariant standard = value(kAppearance, key);
    if (standard.isValid())
        return standard.toUInt() == 1;
    const QVariant gnome = value(gnomeSpace, gnomeKey);
    return gnome.isValid() && gnome.toBool() == gnomeValueWhenOn;
}

// color-scheme: 1 prefers dark, 2 prefers light, 0 or none states no preference.
std::optional<bool> darkScheme() {
    const QVariant scheme = value(kAppearance, "color-scheme");
    if (!scheme.isValid() || (scheme.toUInt() != 1 && scheme.toUInt() != 2))
        return std::nullopt;
    return scheme.toUInt() == 1;
}

Answers answers() {
    return { { option("reduced-motion", kInterface, "enable-animations", false),
               option("contrast", kA11yInterface, "high-contrast", true) },
             value(kInterface, "overlay-scrolling").toBool(),
             darkScheme() };
}

bool isWatched(const Key& key) {
    for (const Key& watched : kWatched)
        if (watched == key)
            return true;
    return false;
}

enum class Source { Read, Announcement };

// Keeps one setting and tells the observers whose answer it changed. A read answered after the
// portal announced the same setting is older than the announcement and is dropped.
void store(const Key& key, const QVariant& value, Source source) {
    State& s = state();
    if (!value.isValid() || (source == Source::Read && s.values.contains(key)))
        return;
    const Answers before = answers();
    s.values[key] = value;
    const Answers after = answers();
    if (after.darkScheme != before.darkScheme)
        detail::setPrefersDarkAppearance(after.darkScheme.value_or(false));
    if (after.options != before.options && s.observer)
        s.observer();
    if (after.overlayScrolling != before.overlayScrolling && s.overlayObserver)
        s.overlayObserver();
    if (after.darkScheme != before.darkScheme && s.schemeObserver)
        s.schemeObserver();
}

// A portal starting with the desktop may take seconds to answer, or never answer: the main thread
// never waits for it. Each setting is asked for without blocking and starts at its default; an
// answer arriving later updates it like an announcement. No call starts a portal that is not
// running. The calls belong to the bus's relay, so a new bus drops what the old one still owes.
void requestSetting(const QDBusConnection& bus, const Key& key, QObject* owner) {
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    read.setAutoStartService(false);
    read << key.first << key.second;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), owner);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [key](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            const QDBusMessage reply = answered->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                store(key, detail::withoutVariantWrappers(reply.arguments().constFirst()), Source::Read);
        });
}

bool isFromPortal(const QDBusMessage& signal) {
    QDBusConnection bus = servicesBus();
    return bus.interface() && signal.service() == bus.interface()->serviceOwner(kPortal).value();
}

// The announcement carries the new value: only the setting it names changes, and nothing is read.
// A setting nobody watches is dropped before asking the bus who sent it.
void settingChanged(const QDBusMessage& signal) {
    const QVariantList arguments = signal.arguments();
    if (arguments.size() != 3)
        return;
    const Key key { arguments[0].toString(), arguments[1].toString() };
    if (isWatched(key) && isFromPortal(signal))
        store(key, detail::withoutVariantWrappers(arguments[2]), Source::Announcement);
}

// Starts over on a new bus: forget what the old one said, ask its portal and follow it.
void follow() {
    State& s = state();
    if (s.generation == servicesBusGeneration())
        return;
    s.generation = servicesBusGeneration();
    s.values.clear();
    detail::setPrefersDarkAppearance(false);
    s.relay = std::make_unique<DBusSignalRelay>(&settingChanged);
    const QDBusConnection bus = servicesBus();
    if (!bus.isConnected())
        return;
    s.relay->listen(bus, QString::fromLatin1(kPortalPath), QString::fromLatin1(kSettings),
                    QStringLiteral("SettingChanged"));
    for (const Key& key : kWatched)
        requestSetting(bus, key, s.relay.get());
}

} // namespace

AccessibilityOptions accessibilityOptions() {
    follow();
    return answers().options;
}

QString wallpaperURI() {
    follow();
    return value(kBackground, "picture-uri").toString();
}

void setAccessibilityObserver(std::function<void()> observer) {
    follow();
    state().observer = std::move(observer);
}

bool overlayScrolling() {
    follow();
    return answers().overlayScrolling;
}

void setOverlayScrollingObserver(std::function<void()> observer) {
    follow();
    state().overlayObserver = std::move(observer);
}

std::optional<bool> prefersDarkColorScheme() {
    follow();
    return darkScheme();
}

void setColorSchemeObserver(std::function<void()> observer) {
    follow();
    state().schemeObserver = std::move(observer);
}

} // namespace cocoa::services
