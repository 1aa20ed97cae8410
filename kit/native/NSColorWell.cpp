#include "kit/native/NSColorWell.h"

#include "bridge/support/ObjCValues.h"
#include "kit/native/HostedViews.h"

namespace KIVO {

namespace {

Class s_wellDelegateClass = nullptr;
rendo::Ref<bridge::NSObjectToRendoMap> s_wellMap;

// NSViewWidthSizable | NSViewHeightSizable.
constexpr NSUInteger kWellResizing = 18;

} // namespace

NSColorWell::NSColorWell() {
    Paint.keep();
}

const rendo::Ref<bridge::NSObjectToRendoMap>& NSColorWell::forwardingMap() {
    return s_wellMap;
}

void NSColorWell::onOpen() {
    setTransparent(true);
    objc::send<void>(nativeView(), "setWantsLayer:"_sel, YES);
    m_well = KIVO::hosted::makeView(NSClassFromString("NSColorWell"),
                                    Foundation::NSMakeRect(0, 0, Width(), Height()));
    objc::send<void>(nativeView(), "addSubview:"_sel, m_well);
    // The canvas's view holds the well from here on.
    objc_release(m_well);
    objc::send<void>(m_well, "setAutoresizingMask:"_sel, kWellResizing);
    // An enabled state set before Open reaches the native well too.
    KIVO::hosted::setHostedEnabled(m_well, Enabled());
    if (!s_wellDelegateClass) {
        s_wellDelegateClass = KIVO::hosted::makeRuntimeClass("NSObject", "VqColorWellDelegate");
        class_addMethod(s_wellDelegateClass, NSSelectorFromString("action:"), &handleAction, "v@:@");
        s_wellMap = rendo::New<bridge::NSObjectToRendoMap>();
    }
    m_delegate =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(s_wellDelegateClass), "alloc"_sel), "init"_sel);
    KIVO::hosted::registerReceivers(*s_wellMap, shared_from_this(), { m_delegate });
    objc::send<void>(m_well, "setAction:"_sel, NSSelectorFromString("action:"));
    objc::send<void>(m_well, "setTarget:"_sel, m_delegate);
    rendo::Control::onOpen();
}

// The well stays in the canvas's view and may still hear the panel: it loses its target before
// the delegate object goes.
void NSColorWell::onClose() {
    if (m_delegate) {
        s_wellMap->unregister(objc::toInteger(m_delegate));
        objc::send<void>(m_well, "setTarget:"_sel, id(nil));
        objc::send<void>(m_well, "deactivate"_sel);
        objc::send<void>(m_delegate, "release"_sel);
        m_delegate = nil;
    }
    rendo::Control::onClose();
}

id NSColorWell::NSColorValue() const {
    return objc::send<id>(m_well, "color"_sel);
}

void NSColorWell::setNSColorValue(id color) {
    objc::send<void>(m_well, "setColor:"_sel, color);
}

rendo::Color NSColorWell::rendoColor() const {
    return m_well ? KIVO::rendoColorFromNSColor(NSColorValue()) : rendo::RGB(255, 255, 255);
}

void NSColorWell::setRendoColor(rendo::Color color) {
    setNSColorValue(KIVO::NSColor(color));
}

void NSColorWell::setShowsAlpha(bool shows) {
    objc::send<void>(
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColorPanel")), "sharedColorPanel"_sel),
        "setShowsAlpha:"_sel, BOOL(shows));
}

bool NSColorWell::active() const {
    return objc::send<BOOL>(m_well, "isActive"_sel);
}

void NSColorWell::activate() {
    objc::send<void>(m_well, "activate:"_sel, YES);
}

void NSColorWell::enabledChanged(bool enabled) {
    KIVO::hosted::setHostedEnabled(m_well, enabled);
}

void NSColorWell::handleAction(id receiver, SEL, id) {
    if (auto control = KIVO::hosted::controlFor<NSColorWell>(s_wellMap, receiver))
        control->onColorChanged();
}

} // namespace KIVO
