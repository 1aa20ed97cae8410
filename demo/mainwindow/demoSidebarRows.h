#pragma once

// The rows of the main window's sidebar, top to bottom: one item row per page, tagged with its page
// identifier, under two header rows. Two pages of a newer release carry a badge, "New" or "Updated";
// each list makes the two badge pictures once and hands the same picture to every row that shows it.
// Item rows start without icons (the sidebar's icon pass finds them by tag).

#include "demo/mainwindow/demoPageID.h"

#include <array>
#include <optional>

class VqSourceList;

namespace demo {

enum class sidebarBadge { none, newPage, updatedPage };

struct sidebarRow {
    const char* caption;
    // None for a header row.
    std::optional<demoPageID> page;
    sidebarBadge badge;
};

extern const std::array<sidebarRow, 26> kSidebarRows;

// Makes the "New" and "Updated" badges, then appends the rows of kSidebarRows to the list.
void appendSidebarRows(VqSourceList& list);

} // namespace demo
