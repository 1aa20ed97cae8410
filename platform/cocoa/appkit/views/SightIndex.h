#pragma once

// Which subviews of a view with thousands of them may lie in a given part of it. Scrolling a view
// by its bounds moves none of its subviews' frames, yet a look at every subview's frame for each
// step costs what the whole list costs. So a view keeps its subviews sorted by their frames'
// vertical extent, and a step looks only at those that may meet the rectangle in sight. The index
// is rebuilt when asked after any subview changed (the view's subviews stamp): one walk over the
// frames, as a look at every subview would cost, and a merge pass for each of the few runs of
// subviews stacked in the order of their place (a list's rows), so the first step after a change
// pays for one walk and the next for what is in sight. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

#include <optional>
#include <vector>

namespace cocoa::appkit {

// The subviews of `view` whose frames may meet `area` (in its bounds coordinates), a few more at
// most; nullopt when the view has too few subviews, or they moved since the last call, so every one
// must be looked at.
std::optional<std::vector<id>> subviewsMeeting(id view, NSRect area);
// The view goes, or a subview's answer to wantsDefaultClipping changed: its index is dropped.
void forgetSightIndex(id view);

} // namespace cocoa::appkit
