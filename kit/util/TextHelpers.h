#pragma once

// What a label's or a text area's text needs and holds: its laid-out size, the native text view, the
// width and height of a label's text, links made of the URLs in a text, and the font at the
// selection. A control not yet in an opened window has no text laid out natively: the measures fall
// back to the control's own size. Main thread.

#include "bridge/core/Geometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/textarea/TextArea.h"

namespace KIVO {

// The size the laid-out text uses (layout is completed first); zero, after a log line, for a text
// area not yet in an opened window. NilObjectException for Nil.
Foundation::NSSize contentSize(const rendo::Ref<rendo::TextArea>& textArea);
// The text area's NSTextView; nil when its view is none.
id NSTextView(const rendo::Ref<rendo::TextArea>& textArea);

// The width of the label's text on one line in its font; its Width before it is in an opened window.
double contentWidth(const rendo::Ref<rendo::Label>& label);
// The larger of one line and the text wrapped at Width − 4, plus 6; its Height, after a log line,
// before it is in an opened window.
double contentHeight(const rendo::Ref<rendo::Label>& label);

// Makes every URL of the text a link, leaving ReadOnly and the text checking types as they were.
void updateLinks(const rendo::Ref<rendo::TextArea>& textArea);
// The PostScript name of the font at the selection (of the last character when the insertion point
// is at the end); the framework's selection font for an empty text.
rendo::String selectionFontPostScriptName(const rendo::Ref<rendo::TextArea>& textArea);

} // namespace KIVO
