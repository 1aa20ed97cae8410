#pragma once

// Painting a list box's rows: the system's alternating row colours, and a cell background made
// transparent so what lies behind the list shows (redrawing one row is KIVO::invalidateRow,
// ViewHelpers.h). Both are called from CellBackgroundPaint with its graphics, row and column, and
// leave the event's answer to the caller. Main thread. A Nil list box or graphics raises
// NilObjectException.

#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <cstdint>

namespace KIVO {

// Fills the cell with the first alternating content colour on even rows, the second on odd ones,
// refreshing the cached theme colours first when an appearance change made them stale.
void drawAlternatingRows(const rendo::Ref<rendo::Listbox>& list, const rendo::Ref<rendo::Graphics>& g,
                         std::int64_t row, std::int64_t column);
// From macOS 10.14 on, clears the cell's graphics; before, clears the cell's rectangle in the list's
// view through AppKit's current context (with the row height taken from the cell's graphics).
void clearCellBackground(const rendo::Ref<rendo::Listbox>& list, const rendo::Ref<rendo::Graphics>& g,
                         std::int64_t row, std::int64_t column);

} // namespace KIVO
