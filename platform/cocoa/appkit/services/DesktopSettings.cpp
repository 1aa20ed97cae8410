#include "platform/cocoa/appkit/services/DesktopSettings.h"

#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace cocoa::services {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";

constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";

constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kInterface = "org.gnome.desktop.interface";
constexpr const char* kA11yInterface = "org.gnome.desktop.a11y.interface";
constexpr const char* kBackground = "org.gnome.desktop.background";

// A wallpaper URI names a file: a path of PATH_MAX bytes, each one percent-encoded, still fits.
constexpr qsizetype kLongestURI = 16 * 1024;

using Key = std::pair<QString, QString>;

// Every setting the answers are made of, in the one type the portal documents for it; the portal's
// other settings are not kept, and a value of another type is refused rather than coerced (the
// string "1" or a uint64 is no colour scheme, a byte array no wallpaper).
struct Watched {
    const char* space;
    const char* key;
    QMetaType type;
};

const Watched kWatched[] = {
    { kAppearance, "reduced-motion", QMetaType::fromType<uint>() },
    { kAppearance, "contrast", QMetaType::fromType<uint>() },
    { kAppearance, "color-scheme", QMetaType::fromType<uint>() },
    { kInterface, "enable-animations", QMetaType::fromType<bool>() },
    { kA11yInterface, "high-contrast", QMetaType::fromType<bool>() },
    { kInterface, "overlay-scrolling", QMetaType::fromType<bool>() },
    { kBackground, "picture-uri", QMetaType::fromType<QString>() },
};

// What the observers are told about, made from the settings known so far.
struct Answers {
    AccessibilityOptions options;
    bool overlayScrolling { false };
    std::optional<bool> darkScheme;
    bool operator==(const Answers&) const = default;
};

struct State {
    unsigned generation { ~0u };
    // The watched settings the portal has answered or announced; a missing one reads as its default.
    std::map<Key, QVariant> values;
    // Announcements are numbered; per setting, the number of the last one that set it, so a read
    // asked before it (and answered after it) is known to be older.
    unsigned long long announcements { 0 };
    std::map<Key, unsigned long long> announcedAt;
    // The unique name of the portal's connection, as the bus last said; empty while nobody owns
    // the portal's name. Only this connection's announcements are believed.
    QString owner;
    // What the observers were last told, and whether telling them again is already on its way.
    Answers told;
    bool isTellingPosted { false };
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

// Whether `value` is what the portal documents for the watched setting `key`.
bool isAcceptable(const Key& key, const QVariant& value) {
    for (const Watched& watched : kWatched)
        if (key.first == QLatin1String(watched.space) && key.second == QLatin1String(watched.key))
            return value.metaType() == watched.type &&
                   (watched.type != QMetaType::fromType<QString>() || value.toString().size() <= kLongestURI);
    return false;
}

// Tells each observer whose answer changed since it was last told. A burst of announcements (a
// portal or a desktop flipping a setting thousands of times a second) is told once, when the event
// loop comes back to it: each colour-scheme change restyles every window.
void tell() {
    State& s = state();
    s.isTellingPosted = false;
    const Answers before = std::exchange(s.told, answers());
    const Answers& after = s.told;
    if (after.darkScheme != before.darkScheme)
        detail::setPrefersDarkAppearance(after.darkScheme.value_or(false));
    if (after.options != before.options && s.observer)
        s.observer();
    if (after.overlayScrolling != before.overlayScrolling && s.overlayObserver)
        s.overlayObserver();
    if (after.darkScheme != before.darkScheme && s.schemeObserver)
        s.schemeObserver();
}

void postTelling() {
    State& s = state();
    if (s.isTellingPosted)
        return;
    s.isTellingPosted = true;
    QMetaObject::invokeMethod(s.relay.get(), &tell, Qt::QueuedConnection);
}

bool isAnnouncedSince(const Key& key, unsigned long long asked) {
    const State& s = state();
    auto found = s.announcedAt.find(key);
    return found != s.announcedAt.end() && found->second > asked;
}

void store(const Key& key, QVariant value) {
    state().values[key] = std::move(value);
    postTelling();
}

// A portal starting with the desktop may take seconds to answer, or never answer: the main thread
// never waits for it. Each setting is asked for without blocking (starting the portal where the bus
// starts it on demand) and stays at its default until the answer comes. A read answered after the
// portal announced the same setting is older than the announcement and is dropped. The calls belong
// to the bus's relay, so a new bus drops what the old one still owes.
void requestSetting(const QDBusConnection& bus, const Key& key) {
    State& s = state();
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    read << key.first << key.second;
    s.relay->request(bus, read, [key, asked = s.announcements](const QDBusMessage& reply) {
        if (reply.arguments().isEmpty() || isAnnouncedSince(key, asked))
            return;
        QVariant value = detail::withoutVariantWrappers(reply.arguments().constFirst());
        if (isAcceptable(key, value))
            store(key, std::move(value));
    });
}

void requestSettings(const QDBusConnection& bus) {
    for (const Watched& watched : kWatched)
        requestSetting(bus, { QString::fromLatin1(watched.space), QString::fromLatin1(watched.key) });
}

// The bus answers who owns the portal's name in order with its NameOwnerChanged signals, so the
// last of them to arrive is the current owner.
void requestOwner(const QDBusConnection& bus) {
    QDBusMessage lookUp =
        QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetNameOwner"));
    lookUp << QString::fromLatin1(kPortal);
    state().relay->request(bus, lookUp, [](const QDBusMessage& reply) {
        state().owner = reply.arguments().value(0).toString();
    });
}

// A portal that starts after the program (on demand, or late with the desktop) is read as soon as it
// owns its name; the values of one that went away stay until another says otherwise.
void nameOwnerChanged(const QDBusMessage& signal) {
    const QVariantList arguments = signal.arguments();
    if (signal.service() != QLatin1String(kBus) || arguments.size() != 3 ||
        arguments[0].toString() != QLatin1String(kPortal))
        return;
    State& s = state();
    s.owner = arguments[2].toString();
    if (!s.owner.isEmpty())
        requestSettings(servicesBus());
}

// The announcement carries the new value: only the setting it names changes, and nothing is read.
// The sender is compared with the owner the bus told of, never looked up per announcement, so
// announcements at any rate, from the portal or anyone else, cost no call. What it carries passed
// isWorthHandling.
void settingChanged(const QDBusMessage& signal) {
    State& s = state();
    const QVariantList arguments = signal.arguments();
    if (s.owner.isEmpty() || signal.service() != s.owner || arguments.size() != 3)
        return;
    const Key key { arguments[0].toString(), arguments[1].toString() };
    s.announcedAt[key] = ++s.announcements;
    store(key, detail::withoutVariantWrappers(arguments[2]));
}

// On the relay's own thread: an announcement of a value the client refuses (of another type, of a
// setting not watched, a wallpaper past its bound) goes no further. A flood of 64 KB values at
// 10,000 a second, each refused on the main thread, stalled it for 182-239 ms.
bool isWorthHandling(const QDBusMessage& signal) {
    if (signal.member() != QLatin1String("SettingChanged"))
        return true;
    const QVariantList arguments = signal.arguments();
    return arguments.size() == 3 && isAcceptable({ arguments[0].toString(), arguments[1].toString() },
                                                 detail::withoutVariantWrappers(arguments[2]));
}

void received(const QDBusMessage& signal) {
    if (signal.member() == QLatin1String("NameOwnerChanged"))
        nameOwnerChanged(signal);
    else
        settingChanged(signal);
}

// Starts over on a new bus: forget what the old one said, then follow its portal. Both
// subscriptions reach the bus before the owner and the settings are asked for on the same
// connection, so no change falls between the answers and the announcements.
void follow() {
    State& s = state();
    if (s.generation == servicesBusGeneration())
        return;
    s.generation = servicesBusGeneration();
    s.values.clear();
    s.announcedAt.clear();
    s.owner.clear();
    s.told = answers();
    s.isTellingPosted = false;
    detail::setPrefersDarkAppearance(false);
    s.relay = std::make_unique<DBusSignalRelay>(&received, &isWorthHandling);
    const QDBusConnection bus = servicesBus();
    if (!bus.isConnected())
        return;
    s.relay->listen(bus, QString::fromLatin1(kPortalPath), QString::fromLatin1(kSettings),
                    QStringLiteral("SettingChanged"));
    s.relay->listen(bus, QString::fromLatin1(kBusPath), QString::fromLatin1(kBus),
                    QStringLiteral("NameOwnerChanged"), { QString::fromLatin1(kPortal) });
    requestOwner(bus);
    requestSettings(bus);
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
