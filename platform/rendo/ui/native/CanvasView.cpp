// RDOCanvasView: the view of a Canvas and of a ContainerControl. It answers the gesture, focus-ring,
// clipping, appearance and backing messages with methods of its own, so that code which replaces
// them on this class changes every canvas: by default gestures travel on along the responder chain,
// the focus-ring mask is the bounds, subviews are clipped, and appearance and backing changes
// redraw the canvas. A canvas chooses whether it draws vibrantly (setAllowsVibrancy:), which plain
// AppKit views decide by their class alone.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

namespace rendo::native {

namespace {

struct CanvasViewIvars {
    bool allowsVibrancy { false };
};

objc::Ivars<CanvasViewIvars> s_canvas;

void passGesture(id self, SEL cmd, id event) {
    objc_super super { self, objc_getClass("RDOView") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void redraw(id self, SEL) {
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

} // namespace

void registerCanvasViewClass() {
    objc::ClassBuilder("RDOCanvasView", "RDOView")
        .storage(s_canvas)
        .method("magnifyWithEvent:", &passGesture)
        .method("rotateWithEvent:", &passGesture)
        .method("smartMagnifyWithEvent:", &passGesture)
        .method("drawFocusRingMask", [](id self, SEL) { fillBoundsMask(self); })
        .method("wantsDefaultClipping", [](id, SEL) -> BOOL { return YES; })
        .method("viewDidChangeEffectiveAppearance", &redraw)
        .method("viewDidChangeBackingProperties", &redraw)
        .method("allowsVibrancy", [](id self, SEL) -> BOOL { return s_canvas(self).allowsVibrancy; })
        .method("setAllowsVibrancy:",
                [](id self, SEL, BOOL allows) {
                    s_canvas(self).allowsVibrancy = allows;
                    redraw(self, nullptr);
                })
        .registerClass();
}

} // namespace rendo::native
