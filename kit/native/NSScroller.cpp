#include "kit/native/NSScroller.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/util/NotificationObserver.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

bool NSScroller::hacked = false;
rendo::Ref<bridge::NSObjectToRendoMap> NSScroller::forwardingMap;

namespace {

SEL opaqueSlotSelector() {
    static SEL selector = NSSelectorFromString("drawOpaqueKnobSlotInRect:highlight:");
    return selector;
}

const rendo::Ref<bridge::NSObjectToRendoMap>& requireMap(const rendo::Ref<bridge::NSObjectToRendoMap>& map) {
    if (!map)
        throw rendo::NilObjectException("NSScroller's delegate map does not exist before hack has run.");
    return map;
}

} // namespace

NSScroller::NSScroller() {
    Close.keep();
    MouseDown.keep();
    MouseEnter.keep();
    MouseExit.keep();
}

NSScroller::~NSScroller() = default;

id NSScroller::NSScrollerClass() {
    return reinterpret_cast<id>(NSClassFromString("NSScroller"));
}

void NSScroller::hack() {
    if (hacked)
        return;
    Class scroller = NSClassFromString("RDOScroller");
    SEL slot = NSSelectorFromString("drawKnobSlotInRect:highlight:");
    IMP framework = method_getImplementation(class_getInstanceMethod(scroller, slot));
    class_addMethod(scroller, opaqueSlotSelector(), framework, "v@:{NSRect=ffff}B");
    method_setImplementation(class_getInstanceMethod(scroller, slot), &NSScroller::drawSlot);
    KIVO::NSNotificationCenterAddObserver(Foundation::NSNotificationCenterDefaultCenter(),
                                          "NSPreferredScrollerStyleDidChangeNotification",
                                          &NSScroller::scrollerStyleChangedHandler, nil);
    forwardingMap = rendo::New<bridge::NSObjectToRendoMap>();
    hacked = true;
}

void NSScroller::notificationMapAdd(std::int64_t handle, const rendo::Ref<rendo::Object>& delegate) {
    requireMap(forwardingMap)->registerObject(handle, rendo::New<rendo::WeakRef>(delegate));
}

void NSScroller::notificationMapRemove(std::int64_t handle) {
    requireMap(forwardingMap)->unregister(handle);
}

void NSScroller::notificationMapRemove(const rendo::Ref<rendo::WeakRef>& ref) {
    requireMap(forwardingMap)->unregisterViaWeakRef(ref);
}

// The map tries its one-entry cache first: this runs for every framework scroller that draws.
void NSScroller::drawSlot(id self, SEL, NSRect slot, BOOL highlight) {
    if (auto ref = forwardingMap->lookup(objc::toInteger(self)))
        if (auto* delegate = dynamic_cast<NSScrollerDelegate*>(ref->Value().get());
            delegate && !delegate->shouldDrawTrack())
            return;
    if (objc::send<BOOL>(self, "respondsToSelector:"_sel, opaqueSlotSelector()))
        objc_msgSend<void>(self, opaqueSlotSelector(), slot, highlight);
}

void NSScroller::scrollerStyleChangedHandler(rendo::String, id) {
    // A copy: a delegate's styleSet may register or remove scrollers.
    const auto entries = forwardingMap->map();
    for (const auto& entry : entries) {
        bridge::yieldToOtherThreads();
        auto ref = rendo::Cast<rendo::WeakRef>(entry->Right());
        auto object = ref ? ref->Value() : nullptr;
        auto* delegate = dynamic_cast<NSScrollerDelegate*>(object.get());
        if (delegate && delegate->styleGet() == Style::Automatic)
            delegate->styleSet(Style::Automatic);
    }
}

std::optional<NSScroller::StyleFlags> NSScroller::flagsOfStyle(Style style) {
    switch (style) {
    case Style::Legacy:
        return StyleFlags { false, true };
    case Style::Overlay:
        return StyleFlags { true, false };
    case Style::Hybrid:
        return StyleFlags { false, false };
    case Style::Automatic: {
        const bool overlay = objc::send<NSInteger>(NSScrollerClass(), "preferredScrollerStyle"_sel) == 1;
        return StyleFlags { overlay, !overlay };
    }
    }
    return std::nullopt;
}

void NSScroller::setStyle(Style style) {
    mInternalStyle = style;
    if (const auto flags = flagsOfStyle(style)) {
        moverlaysContent = flags->overlaysContent;
        drawsTrack = flags->drawsTrack;
    }
    auto self = weak_from_this();
    if (styleChanged.isHandled())
        onStyleChanged();
    if (self.expired())
        return;
    id view = nativeView();
    objc::send<void>(view, "setNeedsDisplay:"_sel, YES);
    objc::send<void>(view, "updateLayer"_sel);
    flash();
}

void NSScroller::didSetByCode() {
    if (Maximum() > 0)
        flash();
}

void NSScroller::flash() {
    show();
    hide();
}

void NSScroller::show() {
    if (Visible())
        objc::send<void>(nativeView(), "setAlphaValue:"_sel, 1.0);
}

// Every call restarts the countdown; its handler holds the bar weakly.
void NSScroller::hide() {
    if (!moverlaysContent || !Visible())
        return;
    delayedAnimator.restart(
        [weak = std::weak_ptr<NSScroller>(std::static_pointer_cast<NSScroller>(shared_from_this()))] {
            if (auto self = weak.lock())
                self->animatorHide();
        });
}

void NSScroller::animatorHide() {
    if (rendo::System::MouseDown())
        return;
    if (moverlaysContent && Visible())
        objc::send<void>(objc::send<id>(nativeView(), "animator"_sel), "setAlphaValue:"_sel, 0.0);
    delayedAnimator.cancel();
}

void NSScroller::onOpen() {
    if (!hacked)
        hack();
    objc::send<void>(nativeView(), "setWantsLayer:"_sel, YES);
    notificationMapAdd(Handle(), shared_from_this());
    auto self = weak_from_this();
    setStyle(mInternalStyle);
    if (!self.expired())
        ScrollBar::onOpen();
}

void NSScroller::onClose() {
    delayedAnimator.cancel();
    notificationMapRemove(Handle());
    rendo::ScrollBar::onClose();
}

bool NSScroller::onMouseDown(int x, int y) {
    flash();
    return trackPress(x, y);
}

} // namespace KIVO
