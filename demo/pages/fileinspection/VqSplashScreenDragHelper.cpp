#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"

#include "bridge/core/CoreGraphics.h"
#include "bridge/wrappers/NSAnimationContext.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/PlaneGeometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/SystemColors.h"

namespace {

// Each channel of the colour a fraction t of the way from `inner` to `outer`, the fraction dropped.
rendo::Color blendedGlowColor(rendo::Color inner, rendo::Color outer, double t) {
    auto channel = [t](int innerValue, int outerValue) { return int(outerValue * t + innerValue * (1 - t)); };
    return rendo::RGB(channel(inner.Red(), outer.Red()), channel(inner.Green(), outer.Green()),
                      channel(inner.Blue(), outer.Blue()),
                      channel(inner.Transparency(), outer.Transparency()));
}

} // namespace

double VqSplashScreenDragHelper::animationSpeed = 0.3;

VqSplashScreenDragHelper::VqSplashScreenDragHelper() {
    Paint.keep();
    DragExit.keep();
}

void VqSplashScreenDragHelper::setInvertgradient(bool invert) {
    m_invertgradient = invert;
    Invalidate(true);
}

void VqSplashScreenDragHelper::show(bool animate) {
    fadeTo(1.0, animate);
}

void VqSplashScreenDragHelper::hide(bool animate) {
    fadeTo(0.0, animate);
}

void VqSplashScreenDragHelper::fadeTo(double alpha, bool animate) {
    id view = objc::toId(Handle());
    if (!animate || !KIVO::animationUse(rendo::App())) {
        objc::send<void>(view, "setAlphaValue:"_sel, alpha);
        return;
    }
    bridge::NSAnimationContext::beginGrouping();
    auto context = bridge::NSAnimationContext::currentContext();
    context->setDuration(animationSpeed);
    context->setTimingFunction("easeIn");
    objc::send<void>(objc::send<id>(view, "animator"_sel), "setAlphaValue:"_sel, alpha);
    bridge::NSAnimationContext::endGrouping();
}

VqSplashScreenDragHelper::Glow VqSplashScreenDragHelper::glowGeometry(double width, double height,
                                                                      rendo::Color highlight, bool invert) {
    const double diagonal = 2 * KIVO::pointDistance(width / 2, height / 2, 0, 0);
    const double innerDiameter = diagonal / 2;
    rendo::Color inner = rendo::RGB(highlight.Red(), highlight.Green(), highlight.Blue(), kInnerTransparency);
    rendo::Color outer = rendo::RGB(highlight.Red(), highlight.Green(), highlight.Blue(), kOuterTransparency);
    if (invert)
        std::swap(inner, outer);

    Glow glow { {}, innerDiameter, inner };
    // A canvas of no size steps by infinity: one ring of diameter 0, then the loop ends.
    const double step = 1 / ((diagonal - innerDiameter) / kRingWidth);
    for (double t = 0; t <= 1; t += step)
        glow.rings.push_back({ t * diagonal + (1 - t) * innerDiameter, blendedGlowColor(inner, outer, t) });
    return glow;
}

void VqSplashScreenDragHelper::paintGlow(const rendo::Ref<rendo::Graphics>& g, bool invert) {
    const double width = g->Width();
    const double height = g->Height();
    const Glow glow = glowGeometry(width, height, rendo::HighlightColor(), invert);
    CGContextRef cg = CoreGraphics::CGContextInstance(g);
    CGContextSetBlendMode(cg, kCGBlendModeCopy);
    g->setPenWidth(kRingWidth);
    g->setPenHeight(kRingWidth);
    g->setAntiAlias(false);
    for (const GlowRing& ring : glow.rings) {
        g->setDrawingColor(ring.color);
        g->DrawOval((width - ring.diameter) / 2, (height - ring.diameter) / 2, ring.diameter, ring.diameter);
    }
    g->setDrawingColor(glow.discColor);
    g->FillOval((width - glow.discDiameter) / 2, (height - glow.discDiameter) / 2, glow.discDiameter,
                glow.discDiameter);
    g->setAntiAlias(true);
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
}

void VqSplashScreenDragHelper::onOpen() {
    objc::send<void>(objc::toId(Handle()), "setWantsLayer:"_sel, YES);
    hide(false);
    rendo::Canvas::onOpen();
}

void VqSplashScreenDragHelper::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    paintGlow(g, m_invertgradient);
}

bool VqSplashScreenDragHelper::onDragEnter(rendo::Ref<rendo::DragItem> item, int action) {
    auto self = weak_from_this();
    if (rendo::Canvas::onDragEnter(std::move(item), action))
        return true;
    if (!self.expired())
        show(true);
    return false;
}

void VqSplashScreenDragHelper::onDragExit(rendo::Ref<rendo::DragItem>, int) {
    auto self = weak_from_this();
    DragEnded.raise();
    if (!self.expired())
        hide(true);
}

void VqSplashScreenDragHelper::onDropObject(rendo::Ref<rendo::DragItem> item, int action) {
    auto self = weak_from_this();
    DragEnded.raise();
    if (self.expired())
        return;
    hide(true);
    rendo::Canvas::onDropObject(std::move(item), action);
}
