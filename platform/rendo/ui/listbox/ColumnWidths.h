#pragma once

// The widths of a list box's columns from its ColumnWidths text: entries separated by commas, one per
// column, each a number of points ("120"), a share of the whole width ("25%"), or a share of what
// the fixed and percentage columns leave ("*", "2*"). A column without an entry, or with an empty
// one, takes "*". Widths are whole points; what rounding leaves goes to the last share column,
// so the columns fill the list exactly whenever one exists. Pure functions, for the list box
// and its tests.

#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace rendo::detail {

// InvalidArgumentException names an entry that is none of the three forms, or is negative.
std::vector<int> columnWidthsActual(const String& widths, std::int64_t columnCount, int totalWidth);

} // namespace rendo::detail
