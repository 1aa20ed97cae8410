#include "platform/cocoa/appkit/text/TextSystem.h"

#include "platform/objc/Exception.h"

#include <string>

namespace cocoa::appkit {

TextEditor& liveEditor(TextEditor* editor, const char* kind) {
    if (!editor)
        objc::raise("NSInternalInconsistencyException",
                    std::string("the text view of this ") + kind + " is gone");
    return *editor;
}

} // namespace cocoa::appkit
