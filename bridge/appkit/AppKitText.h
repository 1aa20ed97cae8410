#pragma once

// System fonts by weight name, and a framework label's text shown in a native font and colour.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/Label.h"

namespace AppKit {

// The value of AppKit's font-weight constant of that name ("NSFontWeightBold"); 0, the regular
// weight, after a log line when there is none.
double NSFontWeight(const rendo::String& weightName);

// The font name of the system font of that weight and size, with monospaced digits when asked.
// Where AppKit has no weighted system fonts, the regular system font of the default size.
rendo::String NSFontSystemFontName(const rendo::String& weightName, float size, bool monospacedDigits);

// Shows the label's text in the system font of the label's size and boldness ("System", or
// "SmallSystem", whose size 0 means the small system size) or in the font it names, in `color`,
// aligned as the label is. NilObjectException for a Nil label.
void setTextNSColor(const rendo::Ref<rendo::Label>& label, id color);
// Shows the label's text in `font` and `color` (nil: the label colour), aligned as the label is.
void useNSFont(const rendo::Ref<rendo::Label>& label, id font, id color);

} // namespace AppKit
