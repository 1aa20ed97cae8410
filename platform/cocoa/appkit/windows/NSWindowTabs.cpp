// NSWindow's tab messages. Windows here have no tabs: each window answers the per-window tab
// messages, keeping what it is told and doing nothing, but the class does not answer
// setAllowsAutomaticWindowTabbing:, which is how code finds that tabbing is unsupported.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

constexpr const char* kIgnoredActions[] = {
    "toggleTabBar:",      "toggleTabOverview:", "selectNextTab:",
    "selectPreviousTab:", "mergeAllWindows:",   "moveTabToNewWindow:",
};

id tabbingIdentifier(id self, SEL) {
    if (id identifier = windowData(self).tabbingIdentifier.get())
        return identifier;
    return cocoa::makeNSString(object_getClassName(self));
}

} // namespace

void addWindowTabMethods(objc::ClassBuilder& builder) {
    builder.method("tabbingMode", [](id self, SEL) { return windowData(self).tabbingMode; })
        .method("setTabbingMode:", [](id self, SEL, NSInteger mode) { windowData(self).tabbingMode = mode; })
        .method("tabbingIdentifier", &tabbingIdentifier)
        .method("setTabbingIdentifier:",
                [](id self, SEL, id identifier) {
                    windowData(self).tabbingIdentifier = cocoa::Retained::copyOf(identifier);
                })
        .method("tabbedWindows", [](id, SEL) { return nil; })
        .method("tabGroup", [](id, SEL) { return nil; })
        .method("addTabbedWindow:ordered:", [](id, SEL, id, NSInteger) {});
    for (const char* action : kIgnoredActions)
        builder.method(action, [](id, SEL, id) {});
}

} // namespace cocoa::appkit
