#pragma once

// The desktop's accessibility display options and wallpaper, from the settings portal
// (org.freedesktop.portal.Settings on the services bus):
//
//   reduce motion       org.freedesktop.appearance reduced-motion = 1, else
//                       org.gnome.desktop.interface enable-animations = false
//   increase contrast   org.freedesktop.appearance contrast = 1, else
//                       org.gnome.desktop.a11y.interface high-contrast = true
//   wallpaper           org.gnome.desktop.background picture-uri
//   overlay scroll bars org.gnome.desktop.interface overlay-scrolling = true
//   light or dark       org.freedesktop.appearance color-scheme: 1 dark, 2 light, 0 no preference
//
// Each setting is taken only in the type the portal documents (uint32 for the freedesktop keys,
// boolean for the GNOME switches, a string of at most 16 KB for the wallpaper); a value of another
// type is refused, never coerced.
//
// Linux desktops have no setting for reduced transparency, inverted colours or differentiating
// without colour: those answer NO. Without a portal every option is off. Nothing waits for the
// portal: the client subscribes to its announcements and to the bus's word on who owns the
// portal's name, then asks the bus for the owner and the portal for each setting, all without
// blocking and in that order on one connection, so no change falls between. A read may start a
// portal the bus starts on demand; until it answers (a portal starting with the desktop may take
// seconds, or never answer) each answer is its default, and an observer hears of the change when
// the answer arrives. A portal that takes its name later is read then. Each SettingChanged signal,
// believed only from the connection the bus named as the portal's owner (never asked per signal),
// sets the one setting it names from the value it carries; one the client refuses is refused on a
// thread of its own and never reaches the main thread. Observers hear of a burst of changes once, on
// the next turn of the event loop.
// Main thread only.

#include <QString>

#include <functional>
#include <optional>

namespace cocoa::services {

struct AccessibilityOptions {
    bool reduceMotion { false };
    bool increaseContrast { false };
    bool operator==(const AccessibilityOptions&) const = default;
};

AccessibilityOptions accessibilityOptions();
// Empty when the desktop does not say.
QString wallpaperURI();

// Called after the portal reported a change of the accessibility options.
void setAccessibilityObserver(std::function<void()> observer);

// Whether the desktop prefers scroll bars that float over the content and fade; false without a
// portal or a setting.
bool overlayScrolling();
// Called after the portal reported a change of overlayScrolling.
void setOverlayScrollingObserver(std::function<void()> observer);

// Whether the desktop prefers a dark appearance (true) or a light one (false); nullopt when it states
// no preference or there is no portal.
std::optional<bool> prefersDarkColorScheme();
// Called after the portal reported a change of prefersDarkColorScheme.
void setColorSchemeObserver(std::function<void()> observer);

} // namespace cocoa::services
