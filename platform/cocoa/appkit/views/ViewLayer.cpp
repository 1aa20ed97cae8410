#include "platform/cocoa/appkit/views/ViewLayer.h"

#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct LayerIvars {
    // Not retained: the view owns its layer and clears this when it goes.
    id view { nil };
    double cornerRadius { 0 };
};

objc::Ivars<LayerIvars> s_layer;

void setLayerCornerRadius(id self, SEL, double radius) {
    LayerIvars& layer = s_layer(self);
    layer.cornerRadius = radius;
    if (layer.view)
        objc::send<void>(layer.view, "setNeedsDisplay:"_sel, YES);
}

void registerLayerClass() {
    objc::ClassBuilder("CALayer", "NSObject")
        .storage(s_layer)
        .method("cornerRadius", [](id self, SEL) { return s_layer(self).cornerRadius; })
        .method("setCornerRadius:", &setLayerCornerRadius)
        .method("delegate", [](id self, SEL) { return s_layer(self).view; })
        .method("removeAllAnimations",
                [](id self, SEL) {
                    if (id view = s_layer(self).view)
                        finishAnimations(view);
                })
        .registerClass();
}

objc::ClassLoader s_viewLayerLoader { objc::LoadOrder::AppKit, &registerLayerClass };

} // namespace

id viewLayer(id view, SEL) {
    if (!viewData(view).wantsLayer)
        return nil;
    ViewExtras& extras = ensureViewExtras(view);
    if (!extras.layer) {
        extras.layer = cocoa::Retained::adopt(
            objc::send<id>(objc::send<id>(objc_getClass("CALayer"), "alloc"_sel), "init"_sel));
        s_layer(extras.layer.get()).view = view;
    }
    return extras.layer.get();
}

void viewLayerGone(id view) {
    if (id layer = viewExtras(view).layer.get())
        s_layer(layer).view = nil;
}

double viewCornerRadius(id view) {
    id layer = viewExtras(view).layer.get();
    return layer ? s_layer(layer).cornerRadius : 0;
}

} // namespace cocoa::appkit
