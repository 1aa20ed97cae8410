#include "platform/cocoa/appkit/services/DesktopSettings.h"

#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"

#include <QDBusConnectionInterface>

#include <memory>
#include <optional>

namespace cocoa::services {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";

struct State {
    unsigned generation { ~0u };
    std::optional<AccessibilityOptions> options;
    std::optional<bool> overlayScrolling;
    // Read or not; when read, what the desktop prefers (nullopt: no preference).
    std::optional<std::optional<bool>> darkScheme;
    std::unique_ptr<DBusSignalRelay> relay;
    std::function<void()> observer;
    std::function<void()> overlayObserver;
    std::function<void()> schemeObserver;
};

State& state() {
    static State s;
    return s;
}

// The setting's value, its variant wrappers taken off; invalid when the portal has none.
QVariant readSetting(const char* space, const char* key) {
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    read << QString::fromLatin1(space) << QString::fromLatin1(key);
    return detail::callForValue(servicesBus(), read);
}

// The freedesktop key where the portal has it, else the GNOME one.
bool readOption(const char* key, const char* gnomeSpace, const char* gnomeKey, bool gnomeValueWhenOn) {
    QVariant standard = readSetting("org.freedesktop.appearance", key);
    if (standard.isValid())
        return standard.toUInt() == 1;
    QVariant gnome = readSetting(gnomeSpace, gnomeKey);
    return gnome.isValid() && gnome.toBool() == gnomeValueWhenOn;
}

AccessibilityOptions readOptions() {
    return { readOption("reduced-motion", "org.gnome.desktop.interface", "enable-animations", false),
             readOption("contrast", "org.gnome.desktop.a11y.interface", "high-contrast", true) };
}

bool readOverlayScrolling() {
    return readSetting("org.gnome.desktop.interface", "overlay-scrolling").toBool();
}

// color-scheme: 1 prefers dark, 2 prefers light, 0 or none states no preference.
std::optional<bool> readDarkScheme() {
    const QVariant scheme = readSetting("org.freedesktop.appearance", "color-scheme");
    if (!scheme.isValid() || (scheme.toUInt() != 1 && scheme.toUInt() != 2))
        return std::nullopt;
    return scheme.toUInt() == 1;
}

bool isFromPortal(const QDBusMessage& signal) {
    QDBusConnection bus = servicesBus();
    return bus.interface() && signal.service() == bus.interface()->serviceOwner(kPortal).value();
}

void settingChanged(const QDBusMessage& signal) {
    if (!isFromPortal(signal))
        return;
    State& s = state();
    const AccessibilityOptions now = readOptions();
    const bool overlay = readOverlayScrolling();
    const bool optionsChanged = s.options != now;
    const bool overlayChanged = s.overlayScrolling != overlay;
    const std::optional<bool> scheme = readDarkScheme();
    const bool schemeChanged = s.darkScheme != scheme;
    s.options = now;
    s.overlayScrolling = overlay;
    s.darkScheme = scheme;
    if (optionsChanged && s.observer)
        s.observer();
    if (overlayChanged && s.overlayObserver)
        s.overlayObserver();
    if (schemeChanged && s.schemeObserver)
        s.schemeObserver();
}

// Starts over on a new bus: forget what the old one said and follow the new one's portal.
void follow() {
    State& s = state();
    if (s.generation == servicesBusGeneration())
        return;
    s.generation = servicesBusGeneration();
    s.options.reset();
    s.overlayScrolling.reset();
    s.darkScheme.reset();
    s.relay = std::make_unique<DBusSignalRelay>(&settingChanged);
    s.relay->listen(servicesBus(), QString::fromLatin1(kPortalPath), QString::fromLatin1(kSettings),
                    QStringLiteral("SettingChanged"));
}

} // namespace

AccessibilityOptions accessibilityOptions() {
    follow();
    State& s = state();
    if (!s.options)
        s.options = readOptions();
    return *s.options;
}

QString wallpaperURI() {
    follow();
    return readSetting("org.gnome.desktop.background", "picture-uri").toString();
}

void setAccessibilityObserver(std::function<void()> observer) {
    follow();
    state().observer = std::move(observer);
}

bool overlayScrolling() {
    follow();
    State& s = state();
    if (!s.overlayScrolling)
        s.overlayScrolling = readOverlayScrolling();
    return *s.overlayScrolling;
}

void setOverlayScrollingObserver(std::function<void()> observer) {
    follow();
    state().overlayObserver = std::move(observer);
}

std::optional<bool> prefersDarkColorScheme() {
    follow();
    State& s = state();
    if (!s.darkScheme)
        s.darkScheme = readDarkScheme();
    return *s.darkScheme;
}

void setColorSchemeObserver(std::function<void()> observer) {
    follow();
    state().schemeObserver = std::move(observer);
}

} // namespace cocoa::services
