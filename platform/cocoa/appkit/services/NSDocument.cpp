// NSDocument as document windows use it: a file URL and the window controllers that show the
// document. The document retains its controllers; each controller points back at it until the
// document goes or lets the controller go.

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <vector>

namespace cocoa::services {

namespace {

struct DocumentIvars {
    cocoa::Retained fileURL;
    std::vector<cocoa::Retained> controllers;
};

objc::Ivars<DocumentIvars> s_document;

void addWindowController(id self, SEL, id controller) {
    if (!controller)
        return;
    auto& controllers = s_document(self).controllers;
    if (std::ranges::none_of(controllers,
                             [&](const cocoa::Retained& kept) { return kept.get() == controller; }))
        controllers.emplace_back(controller);
    objc::send<void>(controller, "setDocument:"_sel, self);
}

void removeWindowController(id self, SEL, id controller) {
    auto& controllers = s_document(self).controllers;
    auto kept =
        std::ranges::find_if(controllers, [&](const cocoa::Retained& c) { return c.get() == controller; });
    if (kept == controllers.end())
        return;
    cocoa::Retained leaving = std::move(*kept);
    controllers.erase(kept);
    if (objc::send<id>(controller, "document"_sel) == self)
        objc::send<void>(controller, "setDocument:"_sel, nil);
}

id windowControllers(id self, SEL) {
    std::vector<id> controllers;
    for (const cocoa::Retained& controller : s_document(self).controllers)
        controllers.push_back(controller.get());
    return makeNSArray(controllers);
}

void dealloc(id self, SEL) {
    for (const cocoa::Retained& controller : s_document(self).controllers)
        if (objc::send<id>(controller.get(), "document"_sel) == self)
            objc::send<void>(controller.get(), "setDocument:"_sel, nil);
    objc_super super { self, objc_getClass("NSObject") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

void registerDocumentClass() {
    objc::ClassBuilder("NSDocument", "NSObject")
        .storage(s_document)
        .method("fileURL", [](id self, SEL) { return s_document(self).fileURL.get(); })
        .method("setFileURL:",
                [](id self, SEL, id url) { s_document(self).fileURL = cocoa::Retained::copyOf(url); })
        .method("addWindowController:", &addWindowController)
        .method("removeWindowController:", &removeWindowController)
        .method("windowControllers", &windowControllers)
        .method("dealloc", &dealloc)
        .registerClass();
}

objc::ClassLoader s_nsDocumentLoader { objc::LoadOrder::Late, &registerDocumentClass };

} // namespace

} // namespace cocoa::services
