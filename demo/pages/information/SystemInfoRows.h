#pragma once

// The rows of the information page: a header and the facts the kit reports for each section, in
// display order. The rows are new and not embedded; the main window embeds them in its stack view.

#include "kit/stackview/VqStackViewItem.h"

#include <vector>

namespace information {

// Appends the page's rows to `rows`, keeping what it holds.
void appendSystemInfoRows(std::vector<rendo::Ref<VqStackViewItem>>& rows);

} // namespace information
