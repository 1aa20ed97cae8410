// NSView's display: marking and drawing, visibility and opacity, the focus ring and the
// appearance a view draws with.

#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/objc/ObjC.h"

#include <algorithm>

namespace cocoa::appkit {

namespace {

bool hasHiddenAncestor(id view) {
    for (id current = view; current; current = viewData(current).superview)
        if (viewData(current).hidden)
            return true;
    return false;
}

void setHidden(id self, SEL, BOOL hidden) {
    if (viewData(self).hidden == bool(hidden))
        return;
    viewData(self).hidden = hidden;
    if (id superview = viewData(self).superview)
        noteSubviewsChanged(superview);
    updateVisibility(self);
    id window = viewData(self).window;
    id responder = objc::send<id>(window, "firstResponder"_sel);
    if (hidden && responder && objc::send<BOOL>(responder, "isKindOfClass:"_sel, objc_getClass("NSView")) &&
        objc::send<BOOL>(responder, "isDescendantOf:"_sel, self))
        objc::send<BOOL>(window, "makeFirstResponder:"_sel, nil);
}

void display(id self, SEL) {
    invalidate(self);
    if (drawnByAncestor(self)) {
        ViewWidget* widget = viewData(drawingViewOf(self)).widget;
        if (const std::optional<QRect> rect = drawnRect(self); rect && widget->isVisible())
            widget->repaint(*rect);
        return;
    }
    if (ViewWidget* widget = viewData(self).widget; widget && widget->isVisible())
        widget->repaint();
}

void setAppearance(id self, SEL, id appearance) {
    ensureViewExtras(self).appearance = cocoa::Retained(appearance);
    // The appearance's palette is a widget's.
    if (appearance)
        needOwnWidget(self);
    // A widget made later takes the palette then.
    if (ViewWidget* widget = viewData(self).widget)
        applyAppearancePalette(widget, appearance);
    sendToTree(self, "viewDidChangeEffectiveAppearance"_sel);
    invalidate(self);
}

id effectiveAppearance(id self, SEL) {
    for (id view = self; view; view = viewData(view).superview)
        if (id appearance = viewExtras(view).appearance.get())
            return appearance;
    if (id window = viewData(self).window)
        return objc::send<id>(window, "effectiveAppearance"_sel);
    return applicationAppearance();
}

void addDrawingMethods(objc::ClassBuilder& builder) {
    builder.method("drawRect:", [](id, SEL, NSRect) {})
        .method("needsDisplay", [](id self, SEL) -> BOOL { return viewData(self).needsDisplay; })
        .method("setNeedsDisplay:",
                [](id self, SEL, BOOL needs) {
                    if (needs)
                        invalidate(self);
                    else
                        viewData(self).needsDisplay = false;
                })
        .method("setNeedsDisplayInRect:", [](id self, SEL, NSRect rect) { invalidate(self, rect); })
        .method("display", &display)
        .method("displayIfNeeded",
                [](id self, SEL) {
                    if (viewData(self).needsDisplay)
                        objc::send<void>(self, "display"_sel);
                })
        .method("wantsDefaultClipping", [](id, SEL) -> BOOL { return YES; })
        .method("focusRingType", [](id self, SEL) { return viewExtras(self).focusRingType; })
        .method("setFocusRingType:",
                [](id self, SEL, NSUInteger type) { ensureViewExtras(self).focusRingType = type; })
        .method("drawFocusRingMask", [](id, SEL) {})
        .method("focusRingMaskBounds", [](id, SEL) { return NSZeroRect; })
        .method("noteFocusRingMaskChanged", [](id self, SEL) { invalidateFocusRing(self); });
}

void addVisibilityMethods(objc::ClassBuilder& builder) {
    builder.method("isHidden", [](id self, SEL) -> BOOL { return viewData(self).hidden; })
        .method("setHidden:", &setHidden)
        .method("isHiddenOrHasHiddenAncestor", [](id self, SEL) -> BOOL { return hasHiddenAncestor(self); })
        .method("alphaValue", [](id self, SEL) { return viewExtras(self).alphaValue; })
        .method("setAlphaValue:", [](id self, SEL, double alpha) {
            stopAnimationForDirectSet(self, AnimatedProperty::AlphaValue);
            alpha = std::clamp(alpha, 0.0, 1.0);
            if (alpha != viewExtras(self).alphaValue)
                ensureViewExtras(self).alphaValue = alpha;
            syncWidgetState(self);
        });
}

void addAppearanceMethods(objc::ClassBuilder& builder) {
    builder.method("appearance", [](id self, SEL) { return viewExtras(self).appearance.get(); })
        .method("setAppearance:", &setAppearance)
        .method("effectiveAppearance", &effectiveAppearance)
        .method("allowsVibrancy", [](id, SEL) -> BOOL { return NO; })
        .method("viewDidChangeEffectiveAppearance", [](id, SEL) {})
        .method("viewDidChangeBackingProperties", [](id, SEL) {});
}

} // namespace

void addViewDisplayMethods(objc::ClassBuilder& builder) {
    addDrawingMethods(builder);
    addVisibilityMethods(builder);
    addAppearanceMethods(builder);
}

} // namespace cocoa::appkit
