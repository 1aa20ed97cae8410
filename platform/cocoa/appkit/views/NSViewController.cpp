// NSViewController: holds one view. There are no nib files here, so a controller shows the view it
// was given; asking one that was given none raises, as loading a missing nib does in AppKit.

#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct ViewControllerIvars {
    cocoa::Retained view;
    cocoa::Retained representedObject;
};

objc::Ivars<ViewControllerIvars> s_viewController;

id controllerView(id self, SEL) {
    if (!s_viewController(self).view)
        objc::send<void>(self, "loadView"_sel);
    return s_viewController(self).view.get();
}

void registerViewControllerClass() {
    objc::ClassBuilder("NSViewController", "NSResponder")
        .storage(s_viewController)
        .method("view", &controllerView)
        .method("setView:",
                [](id self, SEL, id view) { s_viewController(self).view = cocoa::Retained(view); })
        .method("isViewLoaded", [](id self, SEL) { return BOOL(bool(s_viewController(self).view)); })
        .method("loadView",
                [](id self, SEL) {
                    objc::raise(objc::kInternalInconsistencyException,
                                "-[NSViewController loadView] could not load a view: the controller has no "
                                "nib and was given no view");
                })
        .method("representedObject",
                [](id self, SEL) { return s_viewController(self).representedObject.get(); })
        .method("setRepresentedObject:",
                [](id self, SEL, id object) {
                    s_viewController(self).representedObject = cocoa::Retained(object);
                })
        .registerClass();
}

objc::ClassLoader s_viewControllerLoader { objc::LoadOrder::AppKitSubclasses, &registerViewControllerClass };

} // namespace

} // namespace cocoa::appkit
