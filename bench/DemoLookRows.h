#pragma once

// The demo's sidebar as the launch yardstick (DemoLookWindow.cpp) shows it, top to bottom: each row's
// caption, its symbol's SVG file in the icon theme's folder (none for a heading) and its badge. The
// yardstick is plain Qt and never asks the demo for them; a test holds this table against the demo's
// own rows and the symbols it draws, so the two cannot drift apart.

#include <QStandardPaths>
#include <QString>

#include <array>

namespace kivo::bench {

enum class LookBadge { none, added, updated };

struct LookRow {
    const char* caption;
    const char* symbol; // nullptr for a heading
    LookBadge badge;
};

inline constexpr std::array<LookRow, 26> kLookRows { {
    { "Splash Screen", "scalable/status/weather-storm-symbolic.svg", LookBadge::none },
    { "Information", "scalable/status/dialog-information-symbolic.svg", LookBadge::updated },
    { "GUI", nullptr, LookBadge::none },
    { "Controls", "scalable/emblems/emblem-system-symbolic.svg", LookBadge::updated },
    { "Cursors", "scalable/devices/input-mouse-symbolic.svg", LookBadge::added },
    { "Event Monitoring", "scalable/actions/view-reveal-symbolic.svg", LookBadge::added },
    { "Flex Views", "scalable/actions/view-grid-symbolic.svg", LookBadge::none },
    { "Graphics", "scalable/actions/document-edit-symbolic.svg", LookBadge::updated },
    { "Haptic Feedback", "scalable/mimetypes/audio-x-generic-symbolic.svg", LookBadge::added },
    { "Icons", "scalable/mimetypes/image-x-generic-symbolic.svg", LookBadge::updated },
    { "Labels", "scalable/legacy/preferences-desktop-font-symbolic.svg", LookBadge::updated },
    { "Listboxes", "scalable/places/folder-symbolic.svg", LookBadge::updated },
    { "Message Dialogs", "scalable/status/dialog-warning-symbolic.svg", LookBadge::none },
    { "Notifications", "scalable/legacy/preferences-system-notifications-symbolic.svg", LookBadge::none },
    { "Popover & HUD Window", "scalable/ui/window-new-symbolic.svg", LookBadge::added },
    { "Quicktime Player", "scalable/mimetypes/video-x-generic-symbolic.svg", LookBadge::added },
    { "Source List", "scalable/actions/sidebar-show-symbolic.svg", LookBadge::updated },
    { "Stack Views", "scalable/places/folder-symbolic.svg", LookBadge::none },
    { "Text Areas", "scalable/actions/insert-text-symbolic.svg", LookBadge::updated },
    { "Toolbars", "scalable/ui/window-new-symbolic.svg", LookBadge::none },
    { "Vibrancy", "scalable/emblems/emblem-favorite-symbolic.svg", LookBadge::added },
    { "Functionality", nullptr, LookBadge::none },
    { "App Nap", "scalable/status/weather-clear-night-symbolic.svg", LookBadge::none },
    { "AppleScript", "scalable/legacy/utilities-terminal-symbolic.svg", LookBadge::none },
    { "Clipboard", "scalable/actions/edit-paste-symbolic.svg", LookBadge::added },
    { "Files", "scalable/mimetypes/x-office-document-symbolic.svg", LookBadge::updated },
} };

// A symbol's file, `within` the Adwaita icon theme's folder; empty when the theme is not installed.
inline QString lookSymbolFile(const char* within) {
    static const QString theme =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("icons/Adwaita"),
                               QStandardPaths::LocateDirectory);
    return theme.isEmpty() ? QString() : theme + u'/' + QLatin1StringView(within);
}

} // namespace kivo::bench
