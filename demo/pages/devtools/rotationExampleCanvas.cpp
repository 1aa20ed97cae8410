#include "demo/pages/devtools/rotationExampleCanvas.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/support/SystemInfo.h"
#include "kit/animation/VqAnimator.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/PlaneGeometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/System.h"

#include <cmath>

namespace {

constexpr double kOuterRadius = 100;
constexpr double kInnerRadius = 95;
constexpr double kShadowHalfSide = 120;
constexpr double kCardWidth = 200;
constexpr double kCardHeight = 300;
constexpr double kDegreesToRadians = 0.01745329251994;
constexpr double kSnapStep = 15;
constexpr double kFade = 0.3;
constexpr double kSlowFade = 3.0;
constexpr double kFocusRingRadius = 6;
const char* const kFadeIdentifier = "knobAlpha";
const char* const kCardText = "\u2191\u2191 This Way Up";
const char* const kHint = "Use rotate gesture above canvas";
// The hint lies on the white card, so in the dark it takes a blue made for a light ground (the light
// appearance's link blue, 5.2:1 on white): the dark appearance's own blue read 3.65:1 there.
const rendo::Color kHintBlueOnCard = rendo::RGB(0x00, 0x68, 0xDA);

CGRect squareAround(Foundation::NSPoint center, double halfSide) {
    return CGRectMake(center.x - halfSide, center.y - halfSide, halfSide * 2, halfSide * 2);
}

rendo::Color systemFrameworkColor(const char* name) {
    return KIVO::rendoColorFromNSColor(KIVO::controls::namedColor(name));
}

} // namespace

rotationExampleCanvas::~rotationExampleCanvas() {
    releasePaths();
}

double rotationExampleCanvas::snappedAngle(double angle) {
    return std::floor(angle / kSnapStep) * kSnapStep;
}

void rotationExampleCanvas::setRotationAngle(double angle) {
    mRotationAngle = angle;
    updateKnobLocation();
    Invalidate(true);
}

void rotationExampleCanvas::releasePaths() {
    CGPathRelease(m_trackPath);
    CGPathRelease(m_trackShadowPath);
    CGColorRelease(m_trackColor);
    m_trackPath = nullptr;
    m_trackShadowPath = nullptr;
    m_trackColor = nullptr;
}

// A ring between radius 95 and 100 (filled even-odd), and a square around it holding the ring, whose
// shadow falls into the ring as its inner shadow.
void rotationExampleCanvas::updatePaths() {
    releasePaths();
    m_center = Foundation::NSMakePoint(Width() / 2.0, Height() / 2.0);
    m_trackPath = CGPathCreateMutable();
    CGPathAddEllipseInRect(m_trackPath, nullptr, squareAround(m_center, kOuterRadius));
    CGPathAddEllipseInRect(m_trackPath, nullptr, squareAround(m_center, kInnerRadius));
    m_trackShadowPath = CGPathCreateMutable();
    CGPathAddRect(m_trackShadowPath, nullptr, squareAround(m_center, kShadowHalfSide));
    CGPathAddPath(m_trackShadowPath, nullptr, m_trackPath);
    auto self = std::static_pointer_cast<rendo::RectControl>(shared_from_this());
    m_trackColor = CGColorCreateGenericGray(KIVO::isDark(self) ? 0.4 : 0.93, 1);
    m_knobColor = systemFrameworkColor(
        KIVO::operatingSystemIsAtLeastVersion(10, 14, 0) ? "controlAccentColor" : "selectedMenuItemColor");
    m_knobRingColor = systemFrameworkColor("controlBackgroundColor");
    m_cachedSize = Foundation::NSMakeSize(Width(), Height());
    updateKnobLocation();
}

// At angle 0 the knob is at the ring's left; a growing angle moves it counter-clockwise on screen.
void rotationExampleCanvas::updateKnobLocation() {
    m_rotationKnob =
        KIVO::NSPointFromCenter(m_center.x, Height() - m_center.y, kTrackRadius, 180 - mRotationAngle);
}

void rotationExampleCanvas::updateKnobSizeAndTrackAlpha() {
    m_trackAlpha = m_knobAlpha / 2;
    m_knobRadius = 10 * m_knobAlpha;
    m_knobDiameter = m_knobRadius * 2;
}

void rotationExampleCanvas::showKnobAlpha(double alpha) {
    m_knobAlpha = alpha;
    updateKnobSizeAndTrackAlpha();
    Invalidate(true);
}

bool rotationExampleCanvas::nearKnob(double x, double y) const {
    return KIVO::pointDistance(x, y, m_rotationKnob.x, m_rotationKnob.y) < kKnobReach;
}

void rotationExampleCanvas::onOpen() {
    auto self = std::static_pointer_cast<rotationExampleCanvas>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    Canvas::onOpen();
    updatePaths();
    m_knobAlpha = malwaysShowHandles ? 1 : 0;
    updateKnobSizeAndTrackAlpha();
    vqNotificationCenter::listen(self, { "VqWindow.occulsionChanged" });
}

void rotationExampleCanvas::onClose() {
    releasePaths();
    auto self = std::static_pointer_cast<rotationExampleCanvas>(shared_from_this());
    RendoCanvasDelegates::unregisterCanvas(self);
    Canvas::onClose();
    vqNotificationCenter::stopListening(self);
}

// The card turns about the canvas's centre; its text is centred in it.
void rotationExampleCanvas::drawCard(rendo::Graphics& g, CGContextRef c, double width, double height) {
    const double left = (width - kCardWidth) / 2;
    const double top = (height - kCardHeight) / 2;
    CoreGraphics::CGContextSaveGState(c);
    CGContextTranslateCTM(c, width / 2, height / 2);
    CGContextRotateCTM(c, mRotationAngle * kDegreesToRadians);
    CGContextTranslateCTM(c, -width / 2, -height / 2);
    g.setDrawingColor(rendo::RGB(255, 255, 255));
    g.FillRectangle(left, top, kCardWidth, kCardHeight);
    g.setDrawingColor(rendo::RGB(255, 128, 0));
    g.DrawRectangle(left, top, kCardWidth, kCardHeight);
    g.setTextSize(20);
    g.setBold(false);
    g.setDrawingColor(rendo::RGB(0, 0, 0));
    const double baseline = g.TextAscent() + (kCardHeight - g.TextHeight()) / 2 + top;
    g.DrawString(kCardText, left + (kCardWidth - g.StringWidth(kCardText)) / 2, baseline);
    const rendo::String angle = rendo::Str(mRotationAngle) + "\u02D9";
    g.DrawString(angle, left + (kCardWidth - g.StringWidth(angle)) / 2, baseline + g.TextHeight());
    CoreGraphics::CGContextRestoreGState(c);
}

// The ring with its inner shadow, then the knob's rim with a shadow and its centre without.
void rotationExampleCanvas::drawTrackAndKnob(rendo::Graphics& g, CGContextRef c) {
    if (m_trackAlpha < 1)
        CGContextSetAlpha(c, m_trackAlpha);
    CGContextSetFillColorWithColor(c, m_trackColor);
    CGContextAddPath(c, m_trackPath);
    CGContextEOFillPath(c);
    CoreGraphics::CGContextSaveGState(c);
    CGContextAddPath(c, m_trackPath);
    CGContextEOClip(c);
    CGContextSetShadow(c, CGSizeMake(0, -1), 3);
    CGContextAddPath(c, m_trackShadowPath);
    CGContextEOFillPath(c);
    CoreGraphics::CGContextRestoreGState(c);
    CoreGraphics::CGContextSaveGState(c);
    CGContextSetShadow(c, CGSizeMake(0, -1), 3 * m_knobAlpha);
    g.setDrawingColor(m_knobRingColor);
    g.FillOval(m_rotationKnob.x - m_knobRadius, m_rotationKnob.y - m_knobRadius, m_knobDiameter,
               m_knobDiameter);
    CoreGraphics::CGContextRestoreGState(c);
    const double inner = 0.8 * m_knobRadius;
    g.setDrawingColor(m_knobColor);
    g.FillOval(m_rotationKnob.x - inner, m_rotationKnob.y - inner, 0.8 * m_knobDiameter,
               0.8 * m_knobDiameter);
}

void rotationExampleCanvas::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    const double width = g->Width();
    const double height = g->Height();
    if (m_cachedSize.width != width || m_cachedSize.height != height)
        updatePaths();
    CGContextRef c = CoreGraphics::CGContextInstance(g);
    const double defaultTextSize = g->TextSize();
    drawCard(*g, c, width, height);
    g->setBold(true);
    g->setTextSize(defaultTextSize);
    auto self = std::static_pointer_cast<rendo::RectControl>(shared_from_this());
    g->setDrawingColor(KIVO::isDark(self) ? kHintBlueOnCard : rendo::Color::TextColor());
    g->DrawString(kHint, (width - g->StringWidth(kHint)) / 2, height - (g->TextAscent() + g->TextHeight()));
    if (m_knobAlpha > 0)
        drawTrackAndKnob(*g, c);
}

bool rotationExampleCanvas::onMouseDown(int x, int y) {
    if (!nearKnob(x, y))
        return false;
    m_knobOffset = KIVO::pointAngle(x, y, m_center.x, m_center.y) -
                   KIVO::pointAngle(m_rotationKnob.x, m_rotationKnob.y, m_center.x, m_center.y);
    return true;
}

void rotationExampleCanvas::onMouseDrag(int x, int y) {
    const double angle = KIVO::pointAngle(x, Height() - y, m_center.x, m_center.y) + m_knobOffset;
    setRotationAngle(rendo::Keyboard::AsyncShiftKey() ? snappedAngle(angle) : angle);
}

void rotationExampleCanvas::onMouseUp(int x, int y) {
    if (x < 0 || x > Width() || y < 0 || y > Height()) {
        setMouseWithin(false);
        return;
    }
    m_trackAlpha = nearKnob(x, y) ? 1 : 0.5;
    Invalidate(true);
}

void rotationExampleCanvas::onMouseMove(int x, int y) {
    const double alpha = nearKnob(x, y) ? 1 : 0.5;
    if (alpha == m_trackAlpha)
        return;
    m_trackAlpha = alpha;
    Invalidate(true);
}

void rotationExampleCanvas::onMouseEnter() {
    setMouseWithin(true);
    Invalidate(true);
}

// While a drag is under way the knob stays; the release outside hides it.
void rotationExampleCanvas::onMouseExit() {
    if (!rendo::System::MouseDown())
        setMouseWithin(false);
}

void rotationExampleCanvas::setMouseWithin(bool within) {
    mmouseWithin = within;
    if (malwaysShowHandles)
        return;
    const double target = within ? 1 : 0;
    if (!KIVO::animationUse(rendo::App())) {
        m_knobFade.reset();
        showKnobAlpha(target);
        return;
    }
    auto self = std::static_pointer_cast<rotationExampleCanvas>(shared_from_this());
    m_knobFade = VqAnimator::animate(
        self, kFadeIdentifier, rendo::Keyboard::AsyncOptionKey() ? kSlowFade : kFade, m_knobAlpha, target);
}

void rotationExampleCanvas::setOnlyShowHandlesOnMouseOver(bool value) {
    malwaysShowHandles = !value;
    m_knobFade.reset();
    showKnobAlpha(value ? 0 : 1);
}

void rotationExampleCanvas::animationUpdate(const rendo::String& identifier, double progress,
                                            const rendo::Variant& startValue, const rendo::Variant& endValue,
                                            const rendo::Ref<VqAnimator>& animator) {
    if (identifier != kFadeIdentifier || animator != m_knobFade.lock())
        return;
    showKnobAlpha(endValue.DoubleValue() * progress + startValue.DoubleValue() * (1 - progress));
}

void rotationExampleCanvas::animationCompleted(const rendo::String& identifier,
                                               const rendo::Ref<VqAnimator>& animator) {
    if (identifier != kFadeIdentifier || animator != m_knobFade.lock())
        return;
    showKnobAlpha(animator->endValue().DoubleValue());
}

// The twist is in degrees, counter-clockwise positive, as the angle counts.
void rotationExampleCanvas::gesture_rotate(std::int64_t, std::int64_t event) {
    setRotationAngle(mRotationAngle + double(objc::send<float>(objc::toId(event), "rotation"_sel)));
}

bool rotationExampleCanvas::drawFocusRingMask(std::int64_t view) {
    const NSRect bounds = objc::send<NSRect>(objc::toId(view), "bounds"_sel);
    id path = objc::send<id>(AppKit::NSBezierPathClass(), "bezierPathWithRoundedRect:xRadius:yRadius:"_sel,
                             bounds, kFocusRingRadius, kFocusRingRadius);
    objc::send<void>(path, "fill"_sel);
    return true;
}
