#include "kit/native/HostedViews.h"

#include "platform/rendo/core/WeakRef.h"

#include <vector>

namespace KIVO::hosted {

Class makeRuntimeClass(const char* superclass, const char* name) {
    Class cls = objc_allocateClassPair(NSClassFromString(superclass), name, 0);
    objc_registerClassPair(cls);
    return cls;
}

id makeView(Class cls, const Foundation::NSRect& frame) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(cls), "alloc"_sel), "initWithFrame:"_sel,
                          frame);
}

Foundation::NSRect boundsOf(const rendo::RectControl& control) {
    return objc::send<NSRect>(control.nativeView(), "bounds"_sel);
}

void registerReceivers(bridge::NSObjectToRendoMap& map, const rendo::Ref<rendo::Object>& control,
                       std::initializer_list<id> receivers) {
    for (id receiver : receivers)
        map.registerObject(objc::toInteger(receiver), rendo::New<rendo::WeakRef>(control));
}

id insertEffectView(const rendo::RectControl& canvas, const Foundation::NSRect& frame,
                    const EffectLook& look) {
    // NSViewWidthSizable | NSViewHeightSizable; NSWindowBelow.
    constexpr NSUInteger kFollowsCanvas = 18;
    constexpr NSInteger kBelowEverySubview = -1;
    id effect = makeView(NSClassFromString("NSVisualEffectView"), frame);
    if (!effect)
        return nil;
    objc::send<void>(effect, "setMaterial:"_sel, NSInteger(look.material));
    objc::send<void>(effect, "setState:"_sel, NSInteger(look.state));
    objc::send<void>(effect, "setBlendingMode:"_sel, NSInteger(look.blending));
    objc::send<void>(effect, "setAutoresizingMask:"_sel, kFollowsCanvas);
    objc::send<void>(effect, "setWantsLayer:"_sel, YES);
    objc::send<void>(canvas.nativeView(), "addSubview:positioned:relativeTo:"_sel, effect, kBelowEverySubview,
                     id(nil));
    // The canvas's view holds it from now on, for as long as it lives.
    objc_release(effect);
    return effect;
}

void setHostedEnabled(id hosted, bool enabled) {
    if (hosted)
        objc::send<void>(hosted, "setEnabled:"_sel, BOOL(enabled));
}

void moveControls(id canvasView, id effectView, id target) {
    id source = target == effectView ? canvasView : effectView;
    id subviews = objc::send<id>(source, "subviews"_sel);
    const NSUInteger count = objc::send<NSUInteger>(subviews, "count"_sel);
    std::vector<id> moving;
    for (NSUInteger i = 0; i < count; ++i)
        if (id view = objc::send<id>(subviews, "objectAtIndex:"_sel, i); view != effectView)
            moving.push_back(objc_retain(view));
    for (id view : moving) {
        // The effect view may be inset (a bordered canvas): a view keeps its place in the window
        // only with its frame converted into the new superview's coordinates.
        const NSRect frame = objc::send<NSRect>(target, "convertRect:fromView:"_sel,
                                                objc::send<NSRect>(view, "frame"_sel), source);
        objc::send<void>(view, "removeFromSuperviewWithoutNeedingDisplay"_sel);
        objc::send<void>(target, "addSubview:"_sel, view);
        objc::send<void>(view, "setFrame:"_sel, frame);
        objc_release(view);
    }
}

} // namespace KIVO::hosted
