#include "kit/native/VqDropRing.h"

#include "bridge/support/ObjCValues.h"
#include "kit/util/PlaneGeometry.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/SystemColors.h"
#include "platform/rendo/ui/ContainerControl.h"

namespace {

// The glow's rings widen by this many points a step.
constexpr double kGlowStep = 10;
// Transparency bytes of the glow's inner and outer colours (0 opaque).
constexpr int kInnerTransparency = 10;
constexpr int kOuterTransparency = 178;

// Cursors the class's own methods pushed and have not popped yet: another control's cursor below
// them on the stack is not the class's to take away.
int s_pushedCursors = 0;

id cursorClass() {
    return reinterpret_cast<id>(NSClassFromString("NSCursor"));
}

void pushCursor(SEL which) {
    objc::send<void>(objc::send<id>(cursorClass(), which), "push"_sel);
    ++s_pushedCursors;
}

int mixChannel(int outer, int inner, double t) {
    return int(outer * t + inner * (1 - t));
}

rendo::Color mixColor(rendo::Color outer, rendo::Color inner, double t) {
    return rendo::RGB(mixChannel(outer.Red(), inner.Red(), t), mixChannel(outer.Green(), inner.Green(), t),
                      mixChannel(outer.Blue(), inner.Blue(), t),
                      mixChannel(outer.Transparency(), inner.Transparency(), t));
}

} // namespace

VqDropRing::VqDropRing() {
    Paint.keep();
    setTransparent(true);
}

void VqDropRing::setCornerRadius(double radius) {
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    Invalidate(true);
}

void VqDropRing::setInset(double inset) {
    if (inset == m_inset)
        return;
    m_inset = inset;
    Invalidate(true);
}

void VqDropRing::setShouldDraw(bool shouldDraw) {
    m_shouldDraw = shouldDraw;
    Invalidate(true);
}

void VqDropRing::show() {
    setShouldDraw(true);
    onChanged();
}

void VqDropRing::hide() {
    setShouldDraw(false);
    while (s_pushedCursors > 0)
        clearCursor();
    setCornerRadius(0);
    setInset(0);
    onChanged();
}

void VqDropRing::showInNSView(id host) {
    objc::send<void>(host, "addSubview:"_sel, nativeView());
    objc::send<void>(nativeView(), "setFrame:"_sel, objc::send<NSRect>(host, "bounds"_sel));
    setShouldDraw(true);
    objc::send<void>(nativeView(), "setNeedsDisplay:"_sel, YES);
}

void VqDropRing::showInControl(const rendo::Ref<rendo::RectControl>& control) {
    showInNSView(objc::toId(control->Handle()));
}

void VqDropRing::showInContainerControl(const rendo::Ref<rendo::ContainerControl>& container) {
    showInNSView(objc::toId(container->Handle()));
}

bool offerDragThenRing(const rendo::Object& container, const std::function<bool()>& offerToOwner,
                       VqDropRing& ring, id view) {
    const auto self = container.weak_from_this();
    const auto keepRing = ring.shared_from_this();
    if (offerToOwner())
        return true;
    if (!self.expired())
        ring.showInNSView(view);
    return false;
}

void VqDropRing::setCursorToDragCopy() {
    pushCursor("dragCopyCursor"_sel);
}

void VqDropRing::clearCursor() {
    if (s_pushedCursors == 0)
        return;
    objc::send<void>(cursorClass(), "pop"_sel);
    --s_pushedCursors;
}

void VqDropRing::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (!m_shouldDraw)
        return;
    if (m_mode == std::int64_t(drawMode::ring))
        paintRing(*g);
    else if (m_mode == std::int64_t(drawMode::glow))
        paintGlow(*g);
}

void VqDropRing::paintRing(rendo::Graphics& g) const {
    g.setForeColor(KIVO::rendoColorFromNSColor(
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "selectedControlColor"_sel)));
    g.setPenWidth(2);
    g.setPenHeight(2);
    const double x = g.PenWidth() / 2 + m_inset;
    const double y = g.PenHeight() / 2 + m_inset;
    const double width = g.Width() - (g.PenWidth() + m_inset + m_inset);
    const double height = g.Height() - (g.PenHeight() + m_inset + m_inset);
    if (m_cornerRadius > 0)
        g.DrawRoundRect(x, y, width, height, m_cornerRadius, m_cornerRadius);
    else
        g.DrawRect(x, y, width, height);
}

// Rings from the inner diameter (half the diagonal) to the outer (the diagonal), each replacing
// what lies under it, fading outward; then the inner disc. The canvas shares its window's surface,
// so the rings replace pixels in a transparency layer of their own, which then lies over the
// window as a layer-backed view's drawing would, instead of punching through it.
void VqDropRing::paintGlow(rendo::Graphics& g) const {
    auto context = reinterpret_cast<CGContextRef>(g.Handle(5));
    CGContextBeginTransparencyLayer(context, nil);
    CGContextSetBlendMode(context, kCGBlendModeCopy);
    const double outer = 2 * KIVO::pointDistance(g.Width() / 2, g.Height() / 2, 0, 0);
    const double inner = outer / 2;
    const rendo::Color highlight = rendo::HighlightColor();
    const rendo::Color innerColor =
        rendo::RGB(highlight.Red(), highlight.Green(), highlight.Blue(), kInnerTransparency);
    const rendo::Color outerColor =
        rendo::RGB(highlight.Red(), highlight.Green(), highlight.Blue(), kOuterTransparency);
    const double step = 1 / ((outer - inner) / kGlowStep);
    g.setPenWidth(kGlowStep);
    g.setPenHeight(kGlowStep);
    g.setAntiAlias(false);
    for (double t = 0; t <= 1; t += step) {
        g.setForeColor(mixColor(outerColor, innerColor, t));
        const double diameter = outer * t + inner * (1 - t);
        g.DrawOval((g.Width() - diameter) / 2, (g.Height() - diameter) / 2, diameter, diameter);
    }
    g.setForeColor(innerColor);
    g.FillOval((g.Width() - inner) / 2, (g.Height() - inner) / 2, inner, inner);
    g.setAntiAlias(true);
    CGContextSetBlendMode(context, kCGBlendModeNormal);
    CGContextEndTransparencyLayer(context);
}
