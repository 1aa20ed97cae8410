#pragma once

// Whether controls still stand where code put them. Code that places many controls embedded in one
// control (rows in a canvas) keeps the stamp it read after placing them; while the stamp stands
// still, none of them moved, resized, hid or showed, came or went. Code that lays such controls out
// in a pass of its own can say that a pass is coming, so they are not drawn where they wait.

#include <cstdint>

namespace rendo {

class RectControl;

// Moves on whenever a control embedded straight in `control` (a subview of its view) changes its
// frame, bounds or visibility, or is added or taken out.
std::uint64_t embeddedPlacementStamp(const RectControl& control);
// While `awaiting`, controls embedded in `control` that are not drawn yet wait for the layout pass
// that places them: none of them is drawn where it stands (controls added at the origin in their
// thousands would all be drawn there). Ending it draws those the pass placed in sight.
void setEmbeddedAwaitLayout(const RectControl& control, bool awaiting);

} // namespace rendo
