// NSView: a rectangle of a window that draws and takes events. Its families of methods live in
// NSViewHierarchy.cpp, NSViewGeometry.cpp and NSViewDisplay.cpp; this file makes the class, creates
// and ends instances and answers the simple properties.

#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/DetachedWidgets.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/SightIndex.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewLayer.h"
#include "platform/cocoa/appkit/views/ViewLayoutCycle.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

objc::Ivars<ViewIvars> s_viewStorage;

namespace {

objc::Ivars<ViewIvars>& s_view = s_viewStorage;

// Looked up once: every view made and freed asks for it.
Class responderClass() {
    static Class cls = requireClass("NSResponder");
    return cls;
}

id initWithFrame(id self, SEL, NSRect frame) {
    objc_super super { self, responderClass() };
    self = objc_msgSendSuper<id>(&super, "init"_sel);
    s_view(self).frame = frame;
    // A view made where another was freed never shares its stamp.
    noteGeometryChanged(self);
    return self;
}

// The subviews may live on elsewhere: they leave the tree before the view lets them go. A subview
// that clips keeps its subviews' widgets in its own, and those out of sight (thousands of a long
// list's rows) get none out of any window; the widgets a subview that does not clip hosted here
// move into its own.
void releaseSubviews(id self) {
    for (id subview : eachSubview(self)) {
        viewData(subview).superview = nil;
        if (objc::send<id>(subview, "nextResponder"_sel) == self)
            objc::send<void>(subview, "setNextResponder:"_sel, nil);
        if (QWidget* widget = viewData(subview).widget)
            detachWidget(widget);
        if (!viewData(subview).clipsSubviews)
            placeSubviews(subview);
    }
    s_view(self).subviews.clear();
}

// Deleted later: the view may go while Qt delivers an event to its widget.
void retireWidget(id self) {
    ViewWidget* widget = s_view(self).widget;
    if (!widget)
        return;
    widget->detachView();
    widget->hide();
    detachWidget(widget);
    widget->deleteLater();
}

void setNextKeyView(id self, SEL, id next) {
    ViewIvars& data = s_view(self);
    if (id old = data.nextKeyView; old && s_view(old).previousKeyView == self)
        s_view(old).previousKeyView = nil;
    data.nextKeyView = isView(next) ? next : nil;
    if (data.nextKeyView)
        s_view(next).previousKeyView = self;
}

void leaveKeyViewLoop(id self) {
    ViewIvars& data = s_view(self);
    if (data.previousKeyView && s_view(data.previousKeyView).nextKeyView == self)
        s_view(data.previousKeyView).nextKeyView = nil;
    setNextKeyView(self, nullptr, nil);
}

void dealloc(id self, SEL) {
    viewAnimatorGone(self);
    viewLayerGone(self);
    forgetUnplaced(self);
    forgetNeedsLayout(self);
    forgetDrawn(self);
    forgetSightIndex(self);
    leaveKeyViewLoop(self);
    releaseSubviews(self);
    retireWidget(self);
    objc_super super { self, responderClass() };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

// Input a widget hosted in the view sent goes to that widget; what the widget does not take, and
// every other event, goes on along the responder chain.
constexpr const char* kInputMethods[] = {
    "mouseDown:",      "mouseDragged:",      "mouseUp:",
    "rightMouseDown:", "rightMouseDragged:", "rightMouseUp:",
    "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:",
    "mouseMoved:",     "scrollWheel:",       "keyDown:",
    "keyUp:",
};

void passInput(id self, SEL cmd, id event) {
    if (passToHostedWidget(self, event))
        return;
    objc_super super { self, responderClass() };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void setToolTip(id self, SEL, id toolTip) {
    ensureViewExtras(self).toolTip = cocoa::Retained::copyOf(toolTip);
    syncWidgetState(self);
}

void addPropertyMethods(objc::ClassBuilder& builder) {
    builder.method("tag", [](id, SEL) { return NSInteger(-1); })
        .method("identifier", [](id self, SEL) { return viewExtras(self).identifier.get(); })
        .method("setIdentifier:",
                [](id self, SEL, id identifier) {
                    ensureViewExtras(self).identifier = cocoa::Retained(identifier);
                })
        .method("toolTip", [](id self, SEL) { return viewExtras(self).toolTip.get(); })
        .method("setToolTip:", &setToolTip)
        .method("isFlipped", [](id, SEL) -> BOOL { return NO; })
        .method("isOpaque", [](id, SEL) -> BOOL { return NO; })
        .method("wantsLayer", [](id self, SEL) -> BOOL { return s_view(self).wantsLayer; })
        .method("setWantsLayer:", [](id self, SEL, BOOL wants) { s_view(self).wantsLayer = wants; })
        // No Core Animation layer backs a view here; its widget is its backing store.
        .method("layer", &viewLayer)
        .method("canDrawSubviewsIntoLayer",
                [](id self, SEL) -> BOOL { return s_view(self).canDrawSubviewsIntoLayer; })
        .method("setCanDrawSubviewsIntoLayer:",
                [](id self, SEL, BOOL can) { s_view(self).canDrawSubviewsIntoLayer = can; })
        .method("layerContentsRedrawPolicy",
                [](id self, SEL) { return viewExtras(self).layerContentsRedrawPolicy; })
        .method(
            "setLayerContentsRedrawPolicy:",
            [](id self, SEL, NSInteger policy) { ensureViewExtras(self).layerContentsRedrawPolicy = policy; })
        .method("wantsUpdateLayer", [](id, SEL) -> BOOL { return NO; })
        .method("updateLayer", [](id, SEL) {})
        .method("inLiveResize",
                [](id self, SEL) -> BOOL {
                    id window = s_view(self).window;
                    return window && objc::send<BOOL>(window, "inLiveResize"_sel);
                })
        .method("viewWillStartLiveResize", [](id, SEL) {})
        .method("viewDidEndLiveResize", [](id, SEL) {})
        .method("needsLayout", [](id self, SEL) -> BOOL { return s_view(self).needsLayout; })
        .method("setNeedsLayout:",
                [](id self, SEL, BOOL needs) {
                    const bool needed = s_view(self).needsLayout;
                    s_view(self).needsLayout = needs;
                    if (needs && !needed)
                        noteNeedsLayout(self);
                })
        .method("layout", [](id self, SEL) { s_view(self).needsLayout = false; })
        .method("layoutSubtreeIfNeeded",
                [](id self, SEL) {
                    if (s_view(self).needsLayout)
                        objc::send<void>(self, "layout"_sel);
                })
        .method("nextKeyView", [](id self, SEL) { return s_view(self).nextKeyView; })
        .method("setNextKeyView:", &setNextKeyView)
        .method("previousKeyView", [](id self, SEL) { return s_view(self).previousKeyView; })
        .method("canBecomeKeyView", [](id self, SEL) -> BOOL {
            return objc::send<BOOL>(self, "acceptsFirstResponder"_sel) &&
                   !objc::send<BOOL>(self, "isHiddenOrHasHiddenAncestor"_sel);
        });
}

} // namespace

void registerViewClass() {
    objc::ClassBuilder builder("NSView", "NSResponder");
    builder.storage(s_view)
        .method("initWithFrame:", &initWithFrame)
        .method("init", [](id self, SEL) { return objc::send<id>(self, "initWithFrame:"_sel, NSZeroRect); })
        .method("dealloc", &dealloc);
    addPropertyMethods(builder);
    addViewHierarchyMethods(builder);
    addViewGeometryMethods(builder);
    addViewDisplayMethods(builder);
    addViewDraggingMethods(builder);
    addViewCachingMethods(builder);
    addViewAnimatorMethods(builder);
    for (const char* selector : kInputMethods)
        builder.method(selector, &passInput);
    builder.registerClass();
    markAvailableFrom("NSView", "effectiveAppearance", 10, 14);
}

} // namespace cocoa::appkit
