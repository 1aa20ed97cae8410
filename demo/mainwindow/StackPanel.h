#pragma once

// What the main window's stack-view demo panel does, apart from the window: the pop-ups' row tags,
// the demo rows and the rows the buttons add, and the partial toolbar following the information
// page's scrolling. The window's handlers call these with their controls.

#include "kit/controls/VqPartialToolbar.h"
#include "kit/stackview/VqStackView.h"
#include "platform/rendo/ui/controls/PopupMenu.h"

#include <initializer_list>

namespace stackpanel {

// Gives the rows from `first` on the tags in order.
void setRowTags(rendo::PopupMenu& popup, std::initializer_list<rendo::Variant> tags, std::int64_t first = 0);

// The demo rows: the "Certificates" header and ten certificate rows, "svdemoItem0" to
// "svdemoItem9", appended without animation; their first layout is not animated either.
void appendCertificateRows(VqStackView& stack);

enum class RowPlace { top, end };
// A new editable row above every other row or after the last, arriving with the stack view's
// insert animation; its text gets the keyboard focus.
void addEditableRow(VqStackView& stack, RowPlace place);

// The partial toolbar over the information page at this scroll position: with a solid title bar it
// shows only at the top, otherwise its separator shows once the rows are scrolled.
void followScroll(VqPartialToolbar& toolbar, double scrollPosition, bool solidTitleBar);

} // namespace stackpanel
