#include "bridge/hooks/RendoCanvasDelegates.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/System.h"

namespace RendoCanvasDelegates {

Class RdoCanvasClass = nullptr;
rendo::Ref<rendo::Dictionary> forwardingDictionary;

namespace {

using bridge::RendoCanvasDelegate;

// The live delegate registered for the view; Nil when there is none or it has gone.
rendo::Ref<RendoCanvasDelegate> delegateFor(std::int64_t view) {
    auto ref = rendo::Cast<rendo::WeakRef>(forwardingDictionary->Lookup(view, rendo::Variant()));
    return ref ? rendo::Cast<RendoCanvasDelegate>(ref->Value()) : nullptr;
}

template <void (RendoCanvasDelegate::*Gesture)(std::int64_t, std::int64_t)>
void forwardGesture(std::int64_t self, SEL, std::int64_t event) {
    if (auto delegate = delegateFor(self))
        ((*delegate).*Gesture)(self, event);
}

template <void (RendoCanvasDelegate::*Change)(std::int64_t)> void forwardChange(std::int64_t self, SEL) {
    if (auto delegate = delegateFor(self))
        ((*delegate).*Change)(self);
}

// AppKit reads no answer from drawFocusRingMask, so the method returns nothing.
void handleDrawFocusRingMask(std::int64_t self, SEL) {
    if (auto delegate = delegateFor(self))
        delegate->drawFocusRingMask(self);
    else
        NSRectFill(objc::send<NSRect>(objc::toId(self), "bounds"_sel));
}

BOOL handleWantsDefaultClipping(std::int64_t self, SEL) {
    auto delegate = delegateFor(self);
    return !delegate || !delegate->disableBoundsClipping(self);
}

constexpr auto handlerRotate = &forwardGesture<&RendoCanvasDelegate::gesture_rotate>;
constexpr auto handlerMagnify = &forwardGesture<&RendoCanvasDelegate::gesture_magnify>;
constexpr auto handlerSmartMagnify = &forwardGesture<&RendoCanvasDelegate::gesture_smartMagnify>;
constexpr auto handlerviewDidChangeEffectiveAppearance =
    &forwardChange<&RendoCanvasDelegate::viewDidChangeEffectiveAppearance>;
constexpr auto handleviewDidChangeBackingProperties =
    &forwardChange<&RendoCanvasDelegate::viewDidChangeBackingProperties>;

void replace(const char* selector, auto implementation, const char* types) {
    class_replaceMethod(RdoCanvasClass, NSSelectorFromString(selector), implementation, types);
}

void registerHandle(const rendo::Ref<RendoCanvasDelegate>& delegate,
                    const rendo::Ref<rendo::Control>& control) {
    if (!forwardingDictionary || !control)
        throw rendo::NilObjectException();
    forwardingDictionary->setValue(
        control->Handle(), rendo::New<rendo::WeakRef>(std::dynamic_pointer_cast<rendo::Object>(delegate)));
}

void unregisterHandle(const rendo::Ref<rendo::Control>& control, const char* closedLine) {
    if (!control) {
        rendo::System::DebugLog(closedLine);
        return;
    }
    if (!forwardingDictionary)
        throw rendo::NilObjectException();
    forwardingDictionary->Remove(control->Handle());
}

} // namespace

void init() {
    static bool hacked = false;
    if (hacked)
        return;
    RdoCanvasClass = NSClassFromString("RDOCanvasView");
    replace("rotateWithEvent:", handlerRotate, "v@:@");
    replace("magnifyWithEvent:", handlerMagnify, "v@:@");
    replace("smartMagnifyWithEvent:", handlerSmartMagnify, "v@:@");
    replace("drawFocusRingMask", &handleDrawFocusRingMask, "v@:");
    replace("wantsDefaultClipping", &handleWantsDefaultClipping, "B@:");
    replace("viewDidChangeEffectiveAppearance", handlerviewDidChangeEffectiveAppearance, "v@:");
    replace("viewDidChangeBackingProperties", handleviewDidChangeBackingProperties, "v@:");
    hacked = true;
    forwardingDictionary = rendo::New<rendo::Dictionary>();
}

void registerDelegateForCanvas(const rendo::Ref<RendoCanvasDelegate>& delegate,
                               const rendo::Ref<rendo::Canvas>& canvas) {
    registerHandle(delegate, canvas);
}

void registerDelegateForContainerControl(const rendo::Ref<RendoCanvasDelegate>& delegate,
                                         const rendo::Ref<rendo::ContainerControl>& container) {
    registerHandle(delegate, container);
}

void unregisterCanvas(const rendo::Ref<rendo::Canvas>& canvas) {
    unregisterHandle(
        canvas,
        "RendoCanvasDelegates.unregisterCanvas trying to unregister a canvas that's already been closed");
}

void unregisterContainerControl(const rendo::Ref<rendo::ContainerControl>& container) {
    unregisterHandle(container,
                     "RendoCanvasDelegates.unregisterContainerControl trying to unregister a canvas "
                     "that's already been closed");
}

} // namespace RendoCanvasDelegates
