// RDOCanvasView: the view of a Canvas and of a ContainerControl. It answers the gesture, focus-ring,
// clipping, appearance and backing messages with methods of its own, so that code which replaces
// them on this class changes every canvas: by default gestures travel on along the responder chain,
// the focus-ring mask is the bounds, subviews are clipped, and appearance and backing changes
// redraw the canvas.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

namespace rendo::native {

namespace {

void passGesture(id self, SEL cmd, id event) {
    objc_super super { self, objc_getClass("RDOView") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void redraw(id self, SEL) {
    objc::send<void>(self, "setNeedsDisplay:", YES);
}

} // namespace

void registerCanvasViewClass() {
    objc::ClassBuilder("RDOCanvasView", "RDOView")
        .method("magnifyWithEvent:", &passGesture)
        .method("rotateWithEvent:", &passGesture)
        .method("smartMagnifyWithEvent:", &passGesture)
        .method("drawFocusRingMask", [](id self, SEL) { fillBoundsMask(self); })
        .method("wantsDefaultClipping", [](id, SEL) -> BOOL { return YES; })
        .method("viewDidChangeEffectiveAppearance", &redraw)
        .method("viewDidChangeBackingProperties", &redraw)
        .registerClass();
}

} // namespace rendo::native
