#pragma once

// Whether controls still stand where code put them. Code that places many controls embedded in one
// control (rows in a canvas) keeps the stamp it read after placing them; while the stamp stands
// still, none of them moved, resized, hid or showed, came or went.

#include <cstdint>

namespace rendo {

class RectControl;

// Moves on whenever a control embedded straight in `control` (a subview of its view) changes its
// frame, bounds or visibility, or is added or taken out.
std::uint64_t embeddedPlacementStamp(const RectControl& control);

} // namespace rendo
