#pragma once

// Parts the label sample items share: their boxes and sample labels as designed, and the "Copy
// Font Name" item of their contextual menus with what choosing it does.

#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"

#include <cstddef>

namespace demo {

// A box across the item's width, anchored left, top and right.
rendo::Ref<rendo::GroupBox> makeSampleBox(const char* name, int width, int top, int height,
                                          const char* caption);
// Label rows stand 25 points apart.
inline constexpr int kSampleStep = 25;
// A member of a control set, anchored left and top, showing "Untitled" until it opens.
rendo::Ref<rendo::Label> makeSampleLabel(const char* setName, std::size_t index, int left, int top, int width,
                                         int height = 20);

// "Copy Font Name", tagged "copyFontName".
rendo::Ref<rendo::MenuItem> copyFontNameItem();
// Whether the chosen item is "Copy Font Name".
bool choseCopyFontName(const rendo::Ref<rendo::MenuItem>& hitItem);
// Puts the name on the clipboard as text.
void copyFontName(const rendo::String& name);

} // namespace demo
