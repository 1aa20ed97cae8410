#pragma once

// The demo's page identifiers (demoWindow::pageID). The values are fixed, not in sidebar order:
// restoration records store them and the sidebar keeps them as its rows' tags.

#include <cstdint>

enum class demoPageID : std::int64_t {
    splashScreen = 0,
    listboxes = 1,
    labels = 2,
    information = 3,
    stackViews = 4,
    textAreas = 5,
    appNap = 6,
    appleScript = 7,
    controls = 8,
    notifications = 9,
    messageDialogs = 10,
    files = 11,
    graphics = 12,
    toolbars = 13,
    icons = 14,
    flexViews = 15,
    sourceList = 16,
    clipboard = 17,
    eventMonitoring = 18,
    cursors = 19,
    hapticFeedback = 20,
    quicktimePlayer = 21,
    popoverAndHUDWindow = 22,
    vibrancy = 23,
};

inline constexpr std::int64_t kDemoPageCount = 24;
