// RDOToolbarDelegate: the framework's toolbar delegate. Until the framework's toolbar gives it
// items, it has none to offer; the item method is its own, so code can keep it under another
// selector and replace it.

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

namespace rendo::native {

void registerToolbarDelegateClass() {
    objc::ClassBuilder("RDOToolbarDelegate", "NSObject")
        .method("toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:",
                [](id, SEL, id, id, BOOL) { return nil; })
        .method("toolbarWillAddItem:", [](id, SEL, id) {})
        .method("toolbarDidRemoveItem:", [](id, SEL, id) {})
        .method("toolbarAllowedItemIdentifiers:",
                [](id, SEL, id) { return cocoa::makeNSArray(std::vector<id> {}); })
        .method("toolbarDefaultItemIdentifiers:",
                [](id, SEL, id) { return cocoa::makeNSArray(std::vector<id> {}); })
        .registerClass();
}

} // namespace rendo::native
