#pragma once

// The text system of one text view's editor: NSTextStorage (its text, edited and styled through
// an attributed string's selectors), NSLayoutManager (where the text lies) and NSTextContainer
// (the area it is laid out in). The editor owns them, so they answer as long as the view lives.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

class TextEditor;

id textStorageOf(TextEditor* editor);
id layoutManagerOf(TextEditor* editor);
id textContainerOf(TextEditor* editor);

// The editor a text-system object (`kind`: "text storage", ...) still belongs to; raises once the text
// view that owned it is gone.
TextEditor& liveEditor(TextEditor* editor, const char* kind);

} // namespace cocoa::appkit
