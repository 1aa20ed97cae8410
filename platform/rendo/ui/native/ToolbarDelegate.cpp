// RDOToolbarDelegate: the framework's toolbar delegate. It answers with the items of the framework
// toolbar that owns the NSToolbar; the item method is its own, so code can keep it under another
// selector and replace it.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"
#include "platform/rendo/ui/toolbar/ToolbarDelegateAnswers.h"

namespace rendo::native {

void registerToolbarDelegateClass() {
    objc::ClassBuilder("RDOToolbarDelegate", "NSObject")
        .method("toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:",
                [](id, SEL, id toolbar, id identifier, BOOL) {
                    return toolbarItemForIdentifier(toolbar, identifier);
                })
        .method("toolbarWillAddItem:", [](id, SEL, id) {})
        .method("toolbarDidRemoveItem:", [](id, SEL, id) {})
        .method("toolbarAllowedItemIdentifiers:",
                [](id, SEL, id toolbar) { return toolbarItemIdentifiers(toolbar); })
        .method("toolbarDefaultItemIdentifiers:",
                [](id, SEL, id toolbar) { return toolbarItemIdentifiers(toolbar); })
        .method("toolbarSelectableItemIdentifiers:",
                [](id, SEL, id toolbar) { return toolbarSelectableIdentifiers(toolbar); })
        .registerClass();
}

} // namespace rendo::native
