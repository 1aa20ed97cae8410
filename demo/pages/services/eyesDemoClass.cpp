#include "demo/pages/services/eyesDemoClass.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/graphics/CoreAnimation.h"
#include "kit/util/PlaneGeometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>
#include <utility>

namespace {

// Left mouse down (1), left mouse up (2) and mouse moved (5).
constexpr std::uint64_t kEyesEventMask = (1u << 1) | (1u << 2) | (1u << 5);
constexpr std::uint64_t kLeftMouseDown = 1;
constexpr std::uint64_t kLeftMouseUp = 2;
constexpr std::uint64_t kMouseMoved = 5;

constexpr double kEyeBallSize = 200;
constexpr double kPupilSize = 100;
constexpr double kPupilReach = 50;

id layerId(std::int64_t layer) {
    return objc::toId(layer);
}

// A new layer, retained, filled with the colour; the colour made here is released once the layer
// holds it.
std::int64_t newLayer(rendo::Color background, double cornerRadius) {
    id layer = objc_retain(objc::send<id>(reinterpret_cast<id>(CoreAnimation::CALayerClass()), "layer"_sel));
    CGColorRef color = CoreGraphics::CGColorCreate(background);
    objc::send<void>(layer, "setBackgroundColor:"_sel, color);
    CGColorRelease(color);
    objc::send<void>(layer, "setCornerRadius:"_sel, cornerRadius);
    objc::send<void>(layer, "setOpaque:"_sel, YES);
    return objc::toInteger(layer);
}

std::int64_t newEyeBall(id parent, NSRect frame) {
    const std::int64_t ball = newLayer(rendo::RGB(255, 255, 255), kEyeBallSize / 2);
    id layer = layerId(ball);
    CGColorRef black = CoreGraphics::CGColorCreate(rendo::RGB(0, 0, 0));
    objc::send<void>(layer, "setBorderColor:"_sel, black);
    CGColorRelease(black);
    objc::send<void>(layer, "setBorderWidth:"_sel, 1.0);
    objc::send<void>(parent, "addSublayer:"_sel, layer);
    objc::send<void>(layer, "setFrame:"_sel, frame);
    return ball;
}

std::int64_t newPupil(std::int64_t eyeBall) {
    const std::int64_t pupil = newLayer(rendo::RGB(0, 0, 0), kPupilSize / 2);
    objc::send<void>(layerId(eyeBall), "addSublayer:"_sel, layerId(pupil));
    const NSRect ball = objc::send<NSRect>(layerId(eyeBall), "frame"_sel);
    objc::send<void>(layerId(pupil), "setFrame:"_sel,
                     NSMakeRect((ball.size.width - kPupilSize) / 2, (ball.size.height - kPupilSize) / 2,
                                kPupilSize, kPupilSize));
    return pupil;
}

void setBothTransforms(std::int64_t left, std::int64_t right, CGAffineTransform transform) {
    objc::send<void>(layerId(left), "setAffineTransform:"_sel, transform);
    objc::send<void>(layerId(right), "setAffineTransform:"_sel, transform);
}

} // namespace

eyesDemoClass::eyesDemoClass() {
    Paint.keep();
}

eyesDemoClass::~eyesDemoClass() {
    trackingStop();
    releaseLayers();
}

void eyesDemoClass::setPause(bool value) {
    mpause = value;
    if (value)
        trackingStop();
    else if (!myGlobalMonitor)
        trackingStart();
}

void eyesDemoClass::trackingStart() {
    const auto action = VqEventMonitor::VqEventMonitorAction::WeakBind(
        std::static_pointer_cast<eyesDemoClass>(shared_from_this()), &eyesDemoClass::VqEventMonitorAction);
    myGlobalMonitor = VqEventMonitor::addGlobalMonitor(kEyesEventMask, action);
    myLocalMonitor = VqEventMonitor::addLocalMonitor(kEyesEventMask, action);
}

void eyesDemoClass::trackingStop() {
    myLocalMonitor = nullptr;
    myGlobalMonitor = nullptr;
}

void eyesDemoClass::onOpen() {
    trackingStart();
    id view = nativeView();
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    id root = objc::send<id>(view, "layer"_sel);
    const NSRect left = NSMakeRect((Width() - 2 * kEyeBallSize) / 2.0, (Height() - kEyeBallSize) / 2.0,
                                   kEyeBallSize, kEyeBallSize);
    leftEyeBallLayer = newEyeBall(root, left);
    leftEyePupilLayer = newPupil(leftEyeBallLayer);
    NSRect right = objc::send<NSRect>(layerId(leftEyeBallLayer), "frame"_sel);
    right.origin.x += kEyeBallSize;
    rightEyeBallLayer = newEyeBall(root, right);
    rightEyePupilLayer = newPupil(rightEyeBallLayer);
    Canvas::onOpen();
}

void eyesDemoClass::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (!leftEyeBallLayer)
        return;
    const double x = (g->Width() - 2 * kEyeBallSize) / 2 + kEyeBallSize / 2;
    const double y = (g->Height() - kEyeBallSize) / 2 + kEyeBallSize / 2;
    objc::send<void>(layerId(leftEyeBallLayer), "setPosition:"_sel, NSMakePoint(x, y));
    objc::send<void>(layerId(leftEyeBallLayer), "removeAllAnimations"_sel);
    objc::send<void>(layerId(rightEyeBallLayer), "setPosition:"_sel, NSMakePoint(x + kEyeBallSize, y));
    objc::send<void>(layerId(rightEyeBallLayer), "removeAllAnimations"_sel);
}

void eyesDemoClass::onClose() {
    trackingStop();
    releaseLayers();
    Canvas::onClose();
}

void eyesDemoClass::releaseLayers() {
    for (std::int64_t* layer :
         { &leftEyeBallLayer, &leftEyePupilLayer, &rightEyeBallLayer, &rightEyePupilLayer })
        if (*layer)
            objc_release(layerId(std::exchange(*layer, 0)));
}

std::int64_t eyesDemoClass::VqEventMonitorAction(std::int64_t event) {
    const auto type = objc::send<NSUInteger>(objc::toId(event), "type"_sel);
    if (type == kMouseMoved && leftEyeBallLayer) {
        const NSPoint m =
            objc::send<NSPoint>(reinterpret_cast<id>(AppKit::NSEventClass()), "mouseLocation"_sel);
        aimPupil(leftEyeBallLayer, leftEyePupilLayer, m.x, m.y);
        aimPupil(rightEyeBallLayer, rightEyePupilLayer, m.x, m.y);
        objc::send<void>(layerId(leftEyePupilLayer), "removeAllAnimations"_sel);
        objc::send<void>(layerId(rightEyePupilLayer), "removeAllAnimations"_sel);
    } else if (type == kLeftMouseDown && leftEyeBallLayer) {
        eyesClose();
    } else if (type == kLeftMouseUp && leftEyeBallLayer) {
        eyesOpen();
    }
    return event;
}

void eyesDemoClass::aimPupil(std::int64_t eyeBall, std::int64_t pupil, double pointerX, double pointerY) {
    NSPoint c = objc::send<NSPoint>(layerId(eyeBall), "position"_sel);
    c = objc::send<NSPoint>(nativeView(), "convertPoint:toView:"_sel, c, id(nil));
    c = objc::send<NSPoint>(objc::toId(TrueWindow()->Handle()), "convertPointToScreen:"_sel, c);
    angle = KIVO::pointAngle(c.x, c.y, pointerX, pointerY);
    distance = KIVO::pointDistance(c.x, c.y, pointerX, pointerY);
    const double reach = std::min(distance, kPupilReach);
    objc::send<void>(layerId(pupil), "setPosition:"_sel,
                     KIVO::NSPointFromCenter(kEyeBallSize / 2, kEyeBallSize / 2, reach, angle));
}

void eyesDemoClass::updateLayout() {}

void eyesDemoClass::eyesClose() {
    setBothTransforms(leftEyeBallLayer, rightEyeBallLayer, CGAffineTransformMakeScale(1, 0));
}

void eyesDemoClass::eyesOpen() {
    setBothTransforms(leftEyeBallLayer, rightEyeBallLayer, CoreGraphics::CGAffineTransformIdentity());
}
