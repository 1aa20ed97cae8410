#include "demo/mainwindow/demoSidebarRows.h"

#include "kit/lists/VqSourceList.h"
#include "kit/util/Badges.h"

namespace demo {

namespace {

using enum demoPageID;
constexpr sidebarBadge kNone = sidebarBadge::none;
constexpr sidebarBadge kNew = sidebarBadge::newPage;
constexpr sidebarBadge kUpdated = sidebarBadge::updatedPage;

rendo::Ref<rendo::Picture> makeSidebarBadge(const rendo::String& label, rendo::Color background) {
    return KIVO::VqMakeBadge(label, "SmallSystem", 10.0, background, rendo::RGB(0, 0, 0), true,
                             KIVO::VqBadgeStyle::dropShadow, 7.0, 14.0);
}

} // namespace

const std::array<sidebarRow, 26> kSidebarRows { {
    { "Splash Screen", splashScreen, kNone },
    { "Information", information, kUpdated },
    { "GUI", std::nullopt, kNone },
    { "Controls", controls, kUpdated },
    { "Cursors", cursors, kNew },
    { "Event Monitoring", eventMonitoring, kNew },
    { "Flex Views", flexViews, kNone },
    { "Graphics", graphics, kUpdated },
    { "Haptic Feedback", hapticFeedback, kNew },
    { "Icons", icons, kUpdated },
    { "Labels", labels, kUpdated },
    { "Listboxes", listboxes, kUpdated },
    { "Message Dialogs", messageDialogs, kNone },
    { "Notifications", notifications, kNone },
    { "Popover & HUD Window", popoverAndHUDWindow, kNew },
    { "Quicktime Player", quicktimePlayer, kNew },
    { "Source List", sourceList, kUpdated },
    { "Stack Views", stackViews, kNone },
    { "Text Areas", textAreas, kUpdated },
    { "Toolbars", toolbars, kNone },
    { "Vibrancy", vibrancy, kNew },
    { "Functionality", std::nullopt, kNone },
    { "App Nap", appNap, kNone },
    { "AppleScript", appleScript, kNone },
    { "Clipboard", clipboard, kNew },
    { "Files", files, kUpdated },
} };

void appendSidebarRows(VqSourceList& list) {
    const auto newBadge = makeSidebarBadge("New", rendo::RGB(0x8E, 0xFA, 0x00));
    const auto updatedBadge = makeSidebarBadge("Updated", rendo::RGB(0xFD, 0xC2, 0x09));
    for (const sidebarRow& row : kSidebarRows) {
        if (!row.page) {
            list.addHeader(row.caption);
            continue;
        }
        const auto badge = row.badge == kNew ? newBadge : row.badge == kUpdated ? updatedBadge : nullptr;
        list.addItem(row.caption, rendo::Variant(std::int64_t(*row.page)), nullptr, badge);
    }
}

} // namespace demo
