// NSSwitch: an on/off control drawn as a rounded track with a round knob, centred in its bounds. A
// click (press and release inside) or Space flips its state and sends its action through NSControl's
// target and action. The class exists from macOS 10.15: below that NSClassFromString does not find it.

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QPainterPath>

namespace cocoa::appkit {

namespace {

constexpr double kTrackWidth = 38;
constexpr double kTrackHeight = 22;
constexpr double kKnobInset = 1;

struct SwitchIvars {
    NSInteger state { 0 }; // NSControlStateValueOff
    bool pressed { false };
};

objc::Ivars<SwitchIvars> s_switch;

QColor switchColorOf(std::string_view name, bool dark) {
    const drawing::Rgba rgba = drawing::systemColorFor(name, dark).value_or(drawing::Rgba {});
    return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha));
}

// The track, centred in the bounds and no larger than they are.
QRectF trackRect(id self) {
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    const double width = std::min(kTrackWidth, bounds.size.width);
    const double height = std::min(kTrackHeight, bounds.size.height);
    return QRectF(bounds.origin.x + (bounds.size.width - width) / 2,
                  bounds.origin.y + (bounds.size.height - height) / 2, width, height);
}

void drawSwitch(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    const SwitchIvars& data = s_switch(self);
    const bool dark = isDarkAppearance(objc::send<id>(self, "effectiveAppearance"_sel));
    const bool enabled = objc::send<BOOL>(self, "isEnabled"_sel);
    const bool on = data.state != 0;
    const QRectF track = trackRect(self);
    const double radius = track.height() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled ? 1.0 : 0.5);
    QColor fill =
        on ? switchColorOf("controlAccentColor", dark) : switchColorOf("quaternaryLabelColor", dark);
    if (data.pressed)
        fill = fill.darker(115);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 2 * kKnobInset;
    // The view counts y upward, so the knob's place along x is all that the state changes.
    const double knobX = on ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    painter->setBrush(QColor(Qt::white));
    painter->setPen(QPen(QColor(0, 0, 0, 60), 0.5));
    painter->drawEllipse(QRectF(knobX, track.top() + kKnobInset, knob, knob));
    painter->restore();
}

void setSwitchState(id self, SEL, NSInteger state) {
    s_switch(self).state = state != 0 ? 1 : 0;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

// Flips the state and tells the target, as a click does.
void toggleAndSend(id self) {
    setSwitchState(self, nullptr, s_switch(self).state ? 0 : 1);
    objc::send<BOOL>(self, "sendAction:to:"_sel, objc::send<SEL>(self, "action"_sel),
                     objc::send<id>(self, "target"_sel));
}

bool isInside(id self, id event) {
    const NSPoint point = objc::send<NSPoint>(self, "convertPoint:fromView:"_sel,
                                              objc::send<NSPoint>(event, "locationInWindow"_sel), nil);
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    return point.x >= bounds.origin.x && point.y >= bounds.origin.y &&
           point.x < bounds.origin.x + bounds.size.width && point.y < bounds.origin.y + bounds.size.height;
}

void switchMouseDown(id self, SEL, id) {
    if (!objc::send<BOOL>(self, "isEnabled"_sel))
        return;
    s_switch(self).pressed = true;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void switchMouseUp(id self, SEL, id event) {
    if (!std::exchange(s_switch(self).pressed, false))
        return;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
    if (isInside(self, event))
        toggleAndSend(self);
}

void switchKeyDown(id self, SEL cmd, id event) {
    if (objc::send<BOOL>(self, "isEnabled"_sel) &&
        toStdString(objc::send<id>(event, "charactersIgnoringModifiers"_sel)) == " ") {
        toggleAndSend(self);
        return;
    }
    objc_super super { self, objc_getClass("NSControl") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

} // namespace

void registerSwitchClass() {
    objc::ClassBuilder("NSSwitch", "NSControl")
        .storage(s_switch)
        .method("state", [](id self, SEL) { return s_switch(self).state; })
        .method("setState:", &setSwitchState)
        .method("drawRect:", &drawSwitch)
        .method("mouseDown:", &switchMouseDown)
        .method("mouseUp:", &switchMouseUp)
        .method("keyDown:", &switchKeyDown)
        .method("acceptsFirstResponder", &acceptsFocusWhenEnabled)
        .method("intrinsicContentSize",
                [](id, SEL) {
                    return NSSize { kTrackWidth, kTrackHeight };
                })
        .registerClass();
    markClassAvailableFrom("NSSwitch", 10, 15);
}

} // namespace cocoa::appkit
