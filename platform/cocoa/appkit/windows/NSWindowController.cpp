// NSWindowController: the object between a window and the document it shows. A controller knows its
// window and its document without retaining either: the window keeps its controller, the document
// keeps its controllers, so neither forms a cycle. A window that goes tells its controller, and a
// document that goes tells its controllers, so neither is answered after it is gone.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct ControllerIvars {
    id window { nil };
    id document { nil };
};

objc::Ivars<ControllerIvars> s_controller;

// Giving a controller a window also makes it that window's controller, as AppKit does.
void setWindow(id self, SEL, id window) {
    s_controller(self).window = window;
    objc::send<void>(window, "setWindowController:"_sel, self);
}

// The window represents the document's file, as AppKit makes it when a controller gets its document.
// The title stays the window's own: the framework sets it.
void synchronizeWindowTitleWithDocumentName(id self, SEL) {
    const ControllerIvars& controller = s_controller(self);
    if (controller.window && controller.document)
        objc::send<void>(controller.window, "setRepresentedURL:"_sel,
                         objc::send<id>(controller.document, "fileURL"_sel));
}

void setDocument(id self, SEL, id document) {
    s_controller(self).document = document;
    synchronizeWindowTitleWithDocumentName(self, nullptr);
}

id initWithWindow(id self, SEL, id window) {
    objc_super super { self, objc_getClass("NSResponder") };
    self = objc_msgSendSuper<id>(&super, "init"_sel);
    setWindow(self, nullptr, window);
    return self;
}

void registerWindowControllerClass() {
    objc::ClassBuilder("NSWindowController", "NSResponder")
        .storage(s_controller)
        .method("initWithWindow:", &initWithWindow)
        .method("window", [](id self, SEL) { return s_controller(self).window; })
        .method("setWindow:", &setWindow)
        .method("document", [](id self, SEL) { return s_controller(self).document; })
        .method("setDocument:", &setDocument)
        .method("synchronizeWindowTitleWithDocumentName", &synchronizeWindowTitleWithDocumentName)
        .method("showWindow:",
                [](id self, SEL, id) {
                    objc::send<void>(s_controller(self).window, "makeKeyAndOrderFront:"_sel, nil);
                })
        .method("close", [](id self, SEL) { objc::send<void>(s_controller(self).window, "close"_sel); })
        .registerClass();
}

objc::ClassLoader s_nsWindowControllerLoader { objc::LoadOrder::AppKitSubclasses,
                                               &registerWindowControllerClass };

} // namespace

void addWindowDocumentMethods(objc::ClassBuilder& builder) {
    builder.method("windowController", [](id self, SEL) { return windowData(self).windowController.get(); })
        .method("setWindowController:",
                [](id self, SEL, id controller) {
                    windowData(self).windowController = cocoa::Retained(controller);
                })
        .method("isRestorable", [](id self, SEL) -> BOOL { return windowData(self).restorable; })
        .method("setRestorable:",
                [](id self, SEL, BOOL restorable) { windowData(self).restorable = restorable; })
        .method("identifier", [](id self, SEL) { return windowData(self).identifier.get(); })
        .method("setIdentifier:", [](id self, SEL, id identifier) {
            windowData(self).identifier = cocoa::Retained::copyOf(identifier);
        });
}

void forgetWindowController(id window) {
    id controller = windowData(window).windowController.get();
    if (controller && s_controller(controller).window == window)
        s_controller(controller).window = nil;
}

} // namespace cocoa::appkit
