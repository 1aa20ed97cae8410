#include "kit/controls/VqSwitch.h"

#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "bridge/support/ObjCValues.h"
#include "kit/animation/VqAnimator.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/native/HostedViews.h"
#include "kit/util/KitState.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kTrackWidth = 38;
constexpr int kTrackHeight = 22;
constexpr int kKnobSize = 20;
constexpr double kKnobOff = 1;
constexpr double kKnobOn = 17;
constexpr double kKnobOnPast = 8;
constexpr int kDragThreshold = 5;
constexpr double kKnobSeconds = 0.2;
// NSViewWidthSizable.
constexpr NSUInteger kSwitchResizing = 2;

bool s_useNative = false;
Class s_switchClass = nullptr;
rendo::Ref<bridge::NSObjectToRendoMap> s_switchMap;
rendo::Color s_selectionColor;

// The colour with its HSV value lowered by `amount`, hue and saturation kept, opaque.
rendo::Color darkened(rendo::Color color, double amount) {
    const int top = std::max({ color.Red(), color.Green(), color.Blue() });
    if (top == 0)
        return rendo::RGB(0, 0, 0);
    const double value = top / 255.0;
    const double scale = std::max(0.0, value - amount) / value;
    auto channel = [scale](int c) { return int(std::lround(c * scale)); };
    return rendo::RGB(channel(color.Red()), channel(color.Green()), channel(color.Blue()));
}

} // namespace

VqSwitch::VqSwitch() {
    Paint.keep();
    MouseDown.keep();
    MouseDrag.keep();
    MouseUp.keep();
    KeyDown.keep();
}

bool VqSwitch::usesNative() {
    return s_useNative;
}

rendo::Color VqSwitch::selectionColor() {
    return s_selectionColor;
}

void VqSwitch::makeRuntimeClass() {
    s_switchClass = objc_allocateClassPair(NSClassFromString("NSSwitch"), "VqSwitchv2", 0);
    objc_registerClassPair(s_switchClass);
    class_addMethod(s_switchClass, NSSelectorFromString("action:"), &handleAction, "v@:@");
    s_switchMap = rendo::New<bridge::NSObjectToRendoMap>();
    s_useNative = true;
}

void VqSwitch::onOpen() {
    setTransparent(true);
    if (NSClassFromString("NSSwitch")) {
        if (!s_switchClass)
            makeRuntimeClass();
        openNative();
    }
    if (!s_useNative)
        updateSelectionColor();
    auto self = std::static_pointer_cast<VqSwitch>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    rendo::Control::onOpen();
}

void VqSwitch::openNative() {
    m_NSSwitchHandle = KIVO::hosted::makeView(s_switchClass, Foundation::NSMakeRect(0, 0, Width(), Height()));
    objc::send<void>(nativeView(), "addSubview:"_sel, m_NSSwitchHandle);
    // The canvas's view holds the switch from here on.
    objc_release(m_NSSwitchHandle);
    objc::send<void>(m_NSSwitchHandle, "setAutoresizingMask:"_sel, kSwitchResizing);
    objc::send<void>(m_NSSwitchHandle, "setAction:"_sel, NSSelectorFromString("action:"));
    objc::send<void>(m_NSSwitchHandle, "setTarget:"_sel, m_NSSwitchHandle);
    if (m_value)
        objc::send<void>(m_NSSwitchHandle, "setState:"_sel, NSInteger(1));
    // An enabled state set before Open reaches the native switch too.
    if (!Enabled())
        objc::send<void>(m_NSSwitchHandle, "setEnabled:"_sel, NO);
    KIVO::hosted::registerReceivers(*s_switchMap, shared_from_this(), { m_NSSwitchHandle });
}

// The switch's entry goes with it: the shared map would otherwise keep one for every switch a
// page ever opened.
void VqSwitch::onClose() {
    if (m_NSSwitchHandle)
        s_switchMap->unregister(objc::toInteger(m_NSSwitchHandle));
    RendoCanvasDelegates::unregisterCanvas(std::static_pointer_cast<VqSwitch>(shared_from_this()));
    rendo::Control::onClose();
}

bool VqSwitch::value() const {
    if (s_useNative)
        return m_NSSwitchHandle && objc::send<NSInteger>(m_NSSwitchHandle, "state"_sel) == 1;
    return m_value;
}

void VqSwitch::setValue(bool value) {
    if (s_useNative) {
        m_value = value;
        if (m_NSSwitchHandle)
            objc::send<void>(m_NSSwitchHandle, "setState:"_sel, NSInteger(value ? 1 : 0));
        return;
    }
    if (value == m_value)
        return;
    m_value = value;
    m_knobPosition = value ? kKnobOn : kKnobOff;
    auto self = std::static_pointer_cast<VqSwitch>(shared_from_this());
    onAction();
    VqAnimator::animate(self, "knob", kKnobSeconds, value ? kKnobOff : kKnobOn, value ? kKnobOn : kKnobOff);
    VqAnimator::setGlobalFramesPerSecond(60);
}

void VqSwitch::enabledChanged(bool enabled) {
    KIVO::hosted::setHostedEnabled(m_NSSwitchHandle, enabled);
}

void VqSwitch::updateSelectionColor() {
    if (KIVO::operatingSystemisAtLeastMojave)
        s_selectionColor =
            darkened(KIVO::rendoColorFromNSColor(KIVO::controls::namedColor("controlAccentColor")), 0.08);
    else
        s_selectionColor =
            KIVO::rendoColorFromNSColor(KIVO::controls::namedColor("alternateSelectedControlColor"));
}

int VqSwitch::trackLeft() const {
    return int(std::lround((Width() - kTrackWidth) / 2.0));
}

int VqSwitch::trackTop() const {
    return int(std::lround((Height() - kTrackHeight) / 2.0));
}

void VqSwitch::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (s_useNative)
        return;
    const int x0 = trackLeft();
    const int y0 = trackTop();
    id appearance = objc::send<id>(nativeView(), "performSelector:"_sel, KIVO::appearanceFunctionSelector);
    const bool dark = rendo::InStr(Foundation::textOf(objc::send<id>(appearance, "name"_sel)), "Dark") > 0;
    g->setDrawingColor(dark ? rendo::RGB(255, 255, 255, 240) : rendo::RGB(0, 0, 0, 240));
    g->FillRoundRectangle(x0, y0, kTrackWidth, kTrackHeight, kTrackHeight, kTrackHeight);
    g->DrawRoundRectangle(x0, y0, kTrackWidth, kTrackHeight, kTrackHeight, kTrackHeight);
    if (m_value && Active() && enabled()) {
        g->setDrawingColor(s_selectionColor);
        g->FillRoundRectangle(x0, y0, kTrackWidth, kTrackHeight, kTrackHeight, kTrackHeight);
    }
    const double x = x0 + m_knobPosition;
    const double y = y0 + 1;
    g->setDrawingColor(rendo::RGB(0, 0, 0, 208));
    g->FillOval(x - 1, y, kKnobSize + 2, kKnobSize + 1);
    g->setDrawingColor(rendo::RGB(255, 255, 255, enabled() ? 0 : 128));
    g->FillOval(x, y, kKnobSize, kKnobSize);
    m_knobActualX = x;
}

bool VqSwitch::drawFocusRingMask(std::int64_t) {
    const Foundation::NSRect ring = Foundation::NSMakeRect(
        trackLeft(), Height() - (trackTop() + kTrackHeight), kTrackWidth, kTrackHeight);
    id path = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSBezierPath")),
                             "bezierPathWithRoundedRect:xRadius:yRadius:"_sel, ring, 11.0, 11.0);
    objc::send<void>(path, "fill"_sel);
    return true;
}

bool VqSwitch::onMouseDown(int x, int) {
    if (s_useNative)
        return false;
    m_dragOffset = int(x - m_knobActualX);
    m_pressX = x;
    m_dragging = false;
    m_lastValue = m_value;
    return true;
}

void VqSwitch::onMouseDrag(int x, int) {
    if (!m_dragging) {
        m_dragging = std::abs(m_pressX - x) > kDragThreshold;
        return;
    }
    const double position = std::clamp(double(x - m_dragOffset - trackLeft()), kKnobOff, kKnobOn);
    if (position == m_knobPosition)
        return;
    m_knobPosition = position;
    m_value = position > kKnobOnPast;
    Invalidate();
}

void VqSwitch::onMouseUp(int, int) {
    if (!std::exchange(m_dragging, false))
        setValue(!m_value);
    else if (m_value != m_lastValue)
        onAction();
}

// Space raises Action in both modes: in native mode setting the value alone would leave the owner
// unaware of the change a person made.
bool VqSwitch::onKeyDown(rendo::String key) {
    if (key != " ")
        return false;
    auto self = weak_from_this();
    setValue(!value());
    if (s_useNative && !self.expired())
        onAction();
    return true;
}

void VqSwitch::animationUpdate(const rendo::String& identifier, double progress,
                               const rendo::Variant& startValue, const rendo::Variant& endValue,
                               const rendo::Ref<VqAnimator>&) {
    if (identifier != "knob")
        return;
    m_knobPosition = endValue.DoubleValue() * progress + startValue.DoubleValue() * (1 - progress);
    Invalidate();
}

void VqSwitch::animationCompleted(const rendo::String& identifier, const rendo::Ref<VqAnimator>& animator) {
    if (identifier != "knob")
        return;
    m_knobPosition = animator->endValue().DoubleValue();
    Invalidate();
}

void VqSwitch::handleAction(id receiver, SEL, id) {
    if (auto control = KIVO::hosted::controlFor<VqSwitch>(s_switchMap, receiver))
        control->onAction();
}
