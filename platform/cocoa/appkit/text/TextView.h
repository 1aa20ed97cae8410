#pragma once

// NSText and NSTextView: a view whose text lives in a Qt editor inside the view's widget
// (TextEditor). The methods are shared, so a subclass registered by another class family (the
// framework's RDOTextView) can carry them too.

#include "platform/objc/Types.h"

namespace objc {
class ClassBuilder;
}

namespace cocoa::appkit {

class TextEditor;

// The text view's editor, made when missing. NSInvalidArgumentException for an object that is no view.
TextEditor* textEditorOf(id view);
// Adds NSText's and NSTextView's methods to `builder`'s class, a subclass of NSView.
void addTextViewMethods(objc::ClassBuilder& builder);

} // namespace cocoa::appkit
