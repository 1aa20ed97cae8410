// RDOCanvasView: the view of a Canvas and of a ContainerControl. It answers the gesture, focus-ring,
// clipping, appearance and backing messages with methods of its own, so that code which replaces
// them on this class changes every canvas: by default gestures travel on along the responder chain,
// the focus-ring mask is the bounds, subviews are clipped, and appearance and backing changes
// redraw the canvas. A canvas chooses whether it draws vibrantly (setAllowsVibrancy:), which plain
// AppKit views decide by their class alone; so does RDOContentView, a framework window's content
// view, which a popover shows with vibrancy forced on.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

namespace rendo::native {

namespace {

void passGesture(id self, SEL cmd, id event) {
    objc_super super { self, objc_getClass("RDOView") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void redraw(id self, SEL) {
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void addVibrancyMethods(objc::ClassBuilder& builder) {
    builder.method("allowsVibrancy", [](id self, SEL) -> BOOL { return frameworkViewAllowsVibrancy(self); })
        .method("setAllowsVibrancy:", [](id self, SEL, BOOL allows) {
            setFrameworkViewAllowsVibrancy(self, allows);
            redraw(self, nullptr);
        });
}

} // namespace

void registerCanvasViewClass() {
    objc::ClassBuilder builder("RDOCanvasView", "RDOView");
    builder.method("magnifyWithEvent:", &passGesture)
        .method("rotateWithEvent:", &passGesture)
        .method("smartMagnifyWithEvent:", &passGesture)
        .method("drawFocusRingMask", [](id self, SEL) { fillBoundsMask(self); })
        .method("wantsDefaultClipping", [](id, SEL) -> BOOL { return YES; })
        .method("viewDidChangeEffectiveAppearance", &redraw)
        .method("viewDidChangeBackingProperties", &redraw);
    addVibrancyMethods(builder);
    builder.registerClass();
    objc::ClassBuilder content("RDOContentView", "RDOView");
    addVibrancyMethods(content);
    content.registerClass();
}

} // namespace rendo::native
