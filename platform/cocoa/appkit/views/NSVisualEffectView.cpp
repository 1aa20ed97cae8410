// NSVisualEffectView: a translucent material behind other views. Linux has no portable way to blur
// what lies behind a window or a view, so each material paints as its tint: a colour per material
// for the light and the dark appearance. Within the window the tint is translucent over what the
// window drew below; behind the window it lies on the window's background, as if the desktop
// behind were that colour, so it is opaque. An inactive material (the window in the background, or
// the state forced inactive) shows opaque too, as AppKit's does. An emphasized selection material
// takes the accent colour.

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QPainter>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// AppKit's constants.
constexpr NSInteger kSelectionMaterial = 4;
constexpr NSInteger kStateFollowsWindow = 0;
constexpr NSInteger kStateActive = 1;
constexpr NSInteger kBlendingBehindWindow = 0;

struct EffectIvars {
    NSInteger material { 0 };
    NSInteger state { kStateFollowsWindow };
    NSInteger blending { kBlendingBehindWindow };
    bool emphasized { false };
    bool allowsVibrancy { true };
};

objc::Ivars<EffectIvars> s_effect;

struct MaterialTint {
    NSInteger material;
    QColor light;
    QColor dark;
};

QColor greyTint(int grey, double alpha) {
    return QColor::fromRgbF(grey / 255.0, grey / 255.0, grey / 255.0, alpha);
}

// Materials AppKit names (0 appearance based ... 22 under-page background); a value it does not
// know paints as the window background.
const MaterialTint kMaterialTints[] = {
    { 0, greyTint(246, 0.8), greyTint(40, 0.8) },    { 1, greyTint(246, 0.8), greyTint(246, 0.8) },
    { 2, greyTint(40, 0.8), greyTint(40, 0.8) },     { 3, greyTint(232, 0.85), greyTint(50, 0.85) },
    { 4, greyTint(220, 0.9), greyTint(70, 0.9) },    { 5, greyTint(240, 0.9), greyTint(30, 0.9) },
    { 6, greyTint(250, 0.9), greyTint(35, 0.9) },    { 7, greyTint(232, 0.75), greyTint(38, 0.75) },
    { 8, greyTint(220, 0.8), greyTint(220, 0.8) },   { 9, greyTint(20, 0.85), greyTint(20, 0.85) },
    { 10, greyTint(250, 0.85), greyTint(42, 0.85) }, { 11, greyTint(236, 0.9), greyTint(40, 0.9) },
    { 12, greyTint(236, 1), greyTint(50, 1) },       { 13, greyTint(30, 0.75), greyTint(30, 0.75) },
    { 15, greyTint(236, 0.8), greyTint(30, 0.8) },   { 17, greyTint(250, 0.95), greyTint(45, 0.95) },
    { 18, greyTint(255, 0.9), greyTint(30, 0.9) },   { 21, greyTint(200, 0.7), greyTint(25, 0.7) },
    { 22, greyTint(150, 0.85), greyTint(40, 0.85) },
};

QColor effectColorOf(const drawing::Rgba& rgba) {
    return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha));
}

bool isDarkEffectView(id view) {
    return isDarkAppearance(objc::send<id>(view, "effectiveAppearance"_sel));
}

QColor materialTint(id self, bool dark) {
    const EffectIvars& data = s_effect(self);
    if (data.material == kSelectionMaterial && data.emphasized)
        return effectColorOf(drawing::systemColorFor("controlAccentColor", dark).value_or(drawing::Rgba {}));
    auto found = std::ranges::find(kMaterialTints, data.material, &MaterialTint::material);
    if (found == std::end(kMaterialTints))
        return effectColorOf(
            drawing::systemColorFor("windowBackgroundColor", dark).value_or(drawing::Rgba {}));
    return dark ? found->dark : found->light;
}

bool isEffectActive(id self) {
    const NSInteger state = s_effect(self).state;
    if (state != kStateFollowsWindow)
        return state == kStateActive;
    id window = objc::send<id>(self, "window"_sel);
    return window && objc::send<BOOL>(window, "isKeyWindow"_sel);
}

// Painted over the window's background instead of translucent.
QColor opaqueOnBackground(QColor color, bool dark) {
    const QColor below =
        effectColorOf(drawing::systemColorFor("windowBackgroundColor", dark).value_or(drawing::Rgba {}));
    const double alpha = color.alphaF();
    auto mix = [alpha](double over, double under) { return over * alpha + under * (1 - alpha); };
    return QColor::fromRgbF(float(mix(color.redF(), below.redF())),
                            float(mix(color.greenF(), below.greenF())),
                            float(mix(color.blueF(), below.blueF())));
}

void drawEffect(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    const bool dark = isDarkEffectView(self);
    QColor color = materialTint(self, dark);
    if (s_effect(self).blending == kBlendingBehindWindow || !isEffectActive(self))
        color = opaqueOnBackground(color, dark);
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    painter->fillRect(QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height), color);
}

template <NSInteger EffectIvars::*field>
void addIntegerProperty(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return s_effect(self).*field; })
        .method(setter, [](id self, SEL, NSInteger value) {
            s_effect(self).*field = value;
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
}

void registerVisualEffectView() {
    objc::ClassBuilder builder("NSVisualEffectView", "NSView");
    builder.storage(s_effect)
        .method("drawRect:", &drawEffect)
        .method("isOpaque",
                [](id self, SEL) -> BOOL { return s_effect(self).blending == kBlendingBehindWindow; })
        .method("isEmphasized", [](id self, SEL) -> BOOL { return s_effect(self).emphasized; })
        .method("setEmphasized:",
                [](id self, SEL, BOOL emphasized) {
                    s_effect(self).emphasized = emphasized;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("allowsVibrancy", [](id self, SEL) -> BOOL { return s_effect(self).allowsVibrancy; })
        .method("setAllowsVibrancy:",
                [](id self, SEL, BOOL allows) { s_effect(self).allowsVibrancy = allows; });
    addIntegerProperty<&EffectIvars::material>(builder, "material", "setMaterial:");
    addIntegerProperty<&EffectIvars::state>(builder, "state", "setState:");
    addIntegerProperty<&EffectIvars::blending>(builder, "blendingMode", "setBlendingMode:");
    builder.registerClass();
    markAvailableFrom("NSVisualEffectView", "isEmphasized", 10, 12);
    markAvailableFrom("NSVisualEffectView", "setEmphasized:", 10, 12);
}

objc::ClassLoader s_visualEffectLoader { objc::LoadOrder::AppKitSubclasses, &registerVisualEffectView };

} // namespace

} // namespace cocoa::appkit
