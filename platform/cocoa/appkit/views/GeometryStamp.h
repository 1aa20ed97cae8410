#pragma once

// Every view carries a geometry stamp from one clock, moved on whenever its frame, bounds or
// superview changes (and when it is made), so code that derives something from a few views'
// geometry can keep it while their stamps stand still.

#include "platform/objc/Types.h"

#include <cstdint>

namespace cocoa {

// The latest stamp on the way from `view` up to `ancestor` (both included): it changes whenever a
// frame, bounds or superview changes there. Flippedness is taken to belong to a view's class, so it
// is not stamped.
std::uint64_t geometryStamp(id view, id ancestor);
// The latest stamp among `view`'s subviews, moved on also when one of them hides or shows, comes or
// goes: code that placed many subviews can tell whether they still stand where it put them.
std::uint64_t subviewsStamp(id view);

} // namespace cocoa
