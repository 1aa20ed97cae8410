#pragma once

// Which subviews of a view with thousands of them may lie in a given part of it. Scrolling a view
// by its bounds moves none of its subviews' frames, yet a look at every subview's frame for each
// step costs what the whole list costs. So a view keeps its subviews sorted by their frames'
// vertical extent, and a step looks only at those that may meet the rectangle in sight. A few
// subviews moved or added since are looked at one by one; after more, or after one went or hid,
// the index is rebuilt when next asked: one walk over the frames, as a look at every subview would
// cost, and a merge pass for each of the few runs of subviews stacked in the order of their place
// (a list's rows), so the first step after a layout pass pays for one walk and the next for what
// is in sight. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cocoa::appkit {

// Walks over thousands of views wait on memory for each view's data, one view after another;
// fetching this many views ahead lets those waits overlap.
inline constexpr std::size_t kPrefetchAhead = 8;

// The subviews of `view` whose frames may meet `area` (in its bounds coordinates), a few more at
// most; nullopt when the view has too few subviews, or they moved since the last call, so every one
// must be looked at.
std::optional<std::vector<id>> subviewsMeeting(id view, NSRect area);
// A subview of `view` moved or joined it with `stamp`, before the view's subviews stamp takes it:
// a current index follows, looking at the subview one by one, so a step after a few subviews moved
// (a pinned header) costs what they cost, not a walk over all.
void noteSubviewMoved(id view, id subview, std::uint64_t stamp);
// The view goes, or a subview's answer to wantsDefaultClipping changed: its index is dropped.
void forgetSightIndex(id view);

} // namespace cocoa::appkit
