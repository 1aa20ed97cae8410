#include "demo/pages/services/cursorDemoClass.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/controls/macOSCursors.h"
#include "kit/util/Pictures.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/ui/ContextualClick.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHandleSize = 14;
constexpr double kHitMargin = 14;
constexpr double kMinimumSide = 50;
constexpr double kGuideCapture = 2;
constexpr std::int64_t kAntsPeriod = 100;
constexpr int kStrip = 17;
// NSEventMaskFlagsChanged; NSEventModifierFlagControl.
constexpr std::uint64_t kFlagsChangedMask = 4096;
constexpr std::uint64_t kControlFlag = 0x40000;
// Copy and link, the drags whose cursor is the arrow.
constexpr int kDragCopy = 1;
constexpr int kDragLink = 3;

using Cursor = rendo::Ref<rendo::MouseCursor>;

Cursor cursorForZone(std::int64_t zone) {
    switch (zone) {
    case 9:
    case 36:
        return macOSCursors::resizeNorthWestSouthEastCursor();
    case 33:
    case 12:
        return macOSCursors::resizeNorthEastSouthWestCursor();
    case 17:
    case 20:
        return macOSCursors::resizeUpDownCursor();
    case 10:
    case 34:
        return macOSCursors::resizeLeftRightCursor();
    case 18:
        return macOSCursors::arrowCursor();
    default:
        return macOSCursors::crosshairCursor();
    }
}

void setApplicationCursor(Cursor cursor) {
    if (auto app = rendo::App())
        app->setMouseCursor(std::move(cursor));
}

void performGenericHaptic() {
    KIVO::VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern::generic,
                                  AppKit::NSHapticFeedbackPerformanceTime::defaultTime);
}

id colorNamed(const char* name) {
    return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), std::string_view(name));
}

// One axis of a resize to `to`: the near edge stops the minimum side short of the far one, the far
// edge stops at the canvas's last point and keeps the minimum side.
void resizeAxis(double& origin, double& size, double to, double limit, bool nearEdge, bool farEdge) {
    if (nearEdge) {
        const double end = origin + size;
        if (to > end - kMinimumSide)
            to = std::trunc(end - kMinimumSide);
        origin = to;
        size = end - to;
    } else if (farEdge) {
        size = std::max(std::min(to, limit - 1) - origin, kMinimumSide);
    }
}

} // namespace

cursorDemoClass::cursorDemoClass() {
    Paint.keep();
}

void cursorDemoClass::onOpen() {
    AcceptFileDrop("????");
    setMouseCursor(macOSCursors::crosshairCursor());
    auto self = std::static_pointer_cast<cursorDemoClass>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    m_updateTimer = rendo::New<rendo::Timer>();
    m_updateTimer->setRunMode(rendo::Timer::RunModes::Off);
    m_updateTimer->setPeriod(kAntsPeriod);
    rendo::AddHandler(m_updateTimer->Action, [this] { timerAction(); });
    Canvas::onOpen();
}

void cursorDemoClass::onClose() {
    if (m_updateTimer) {
        rendo::RemoveHandler(m_updateTimer->Action);
        m_updateTimer->setRunMode(rendo::Timer::RunModes::Off);
        m_updateTimer = nullptr;
    }
    RendoCanvasDelegates::unregisterCanvas(std::static_pointer_cast<rendo::Canvas>(shared_from_this()));
    mEventMonitorObject = nullptr;
    Canvas::onClose();
}

void cursorDemoClass::setShowDropRing(bool value) {
    mshowDropRing = value;
    Invalidate(true);
}

// The 3-point strip of a guide line is redrawn where it was and where it goes.
void cursorDemoClass::setGuideLineHorizontal(double value) {
    if (value == mguideLineHorizontal)
        return;
    Invalidate(int(mguideLineHorizontal) - 1, 0, 3, int(Height()), false);
    mguideLineHorizontal = value;
    Invalidate(int(value) - 1, 0, 3, int(Height()), false);
    if (value > 0)
        KIVO::VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern::alignment,
                                      AppKit::NSHapticFeedbackPerformanceTime::drawCompleted);
}

void cursorDemoClass::setGuideLineVertical(double value) {
    if (value == mguideLineVertical)
        return;
    Invalidate(0, int(mguideLineVertical) - 1, int(Width()), 3, false);
    mguideLineVertical = value;
    Invalidate(0, int(value) - 1, int(Width()), 3, false);
    if (value > 0)
        KIVO::VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern::alignment,
                                      AppKit::NSHapticFeedbackPerformanceTime::drawCompleted);
}

void cursorDemoClass::invalidateSelectionRect() {
    const auto& r = selectionRect;
    const double left = r.origin.x;
    const double top = r.origin.y;
    const double width = r.size.width;
    const double height = r.size.height;
    Invalidate(int(left - 1), int(top - 1), int(width + 3), kStrip);
    Invalidate(int(left + width - 15.5), int(top - 1), kStrip, int(height + 3));
    Invalidate(int(left - 1), int(top + height - 15.5), int(width + 3), kStrip);
    Invalidate(int(left - 1), int(top - 1), kStrip, int(height + 3));
}

void cursorDemoClass::timerTickle() {
    m_updateTimer->setRunMode(selectionRect.size.width != 0 ? rendo::Timer::RunModes::Multiple
                                                            : rendo::Timer::RunModes::Off);
}

void cursorDemoClass::timerAction() {
    invalidateSelectionRect();
}

bool cursorDemoClass::onMouseDown(int x, int y) {
    if (rendo::IsContextualClick())
        return false;
    if (selectionRect.size.width > 0 &&
        KIVO::VqRectCornerHitTest(x, y, selectionRect.origin.x, selectionRect.origin.y,
                                  selectionRect.size.width, selectionRect.size.height, kHitMargin,
                                  hitTestResult)) {
        hitTestResult.userValue = 1;
        return true;
    }
    hitTestResult.bandCode = 0;
    hitTestResult.offsetX = 0;
    hitTestResult.offsetY = 0;
    hitTestResult.userValue = 0;
    selectionRectStart = Foundation::NSMakePoint(x, y);
    Invalidate(true);
    return true;
}

void cursorDemoClass::onMouseDrag(int x, int y) {
    invalidateSelectionRect();
    if (hitTestResult.bandCode != 0)
        dragSelection(x, y);
    else
        drawNewSelection(x, y);
    invalidateSelectionRect();
    updateGuides();
}

// Moves or resizes the selection by the band grabbed, kept in the canvas and never below 50 points.
void cursorDemoClass::dragSelection(int x, int y) {
    auto& r = selectionRect;
    double j = std::max<double>(1, std::trunc(x - hitTestResult.offsetX));
    double k = std::max<double>(1, std::trunc(y - hitTestResult.offsetY));
    if ((j == 1 && r.origin.x != 1) || (k == 1 && r.origin.y != 1))
        performGenericHaptic();
    const double width = double(Width());
    const double height = double(Height());
    const std::int64_t zone = hitTestResult.bandCode;
    if (zone == 18) {
        if (j + r.size.width > width - 1)
            j = std::trunc(width - (r.size.width + 1));
        if (k + r.size.height > height - 1)
            k = std::trunc(height - (r.size.height + 1));
        r.origin.x = j;
        r.origin.y = k;
        return;
    }
    resizeAxis(r.origin.y, r.size.height, k, height, zone & 1, zone & 4);
    resizeAxis(r.origin.x, r.size.width, j, width, zone & 8, zone & 32);
}

void cursorDemoClass::drawNewSelection(int x, int y) {
    auto& r = selectionRect;
    const double px = std::clamp<double>(x, 1, double(Width()) - 1);
    const double py = std::clamp<double>(y, 1, double(Height()) - 1);
    if ((px == 1 && r.origin.x != 1) || (py == 1 && r.origin.y != 1))
        performGenericHaptic();
    r.origin.x = std::min(px, selectionRectStart.x);
    r.size.width = std::max(px, selectionRectStart.x) - r.origin.x;
    r.origin.y = std::min(py, selectionRectStart.y);
    r.size.height = std::max(py, selectionRectStart.y) - r.origin.y;
}

// A guide shows while the selection's centre lies within 2 points of the canvas's on that axis.
void cursorDemoClass::updateGuides() {
    const auto& r = selectionRect;
    const double width = double(Width());
    const double height = double(Height());
    const double across =
        std::abs(r.origin.x + r.size.width / 2 - width / 2) <= kGuideCapture ? width / 2 : 0;
    const double down =
        std::abs(r.origin.y + r.size.height / 2 - height / 2) <= kGuideCapture ? height / 2 : 0;
    setGuideLineHorizontal(across);
    setGuideLineVertical(down);
}

void cursorDemoClass::onMouseUp(int, int) {
    hitTestResult.userValue = selectionRect.size.width > 0 ? 1 : 0;
    setGuideLineHorizontal(0);
    setGuideLineVertical(0);
    Invalidate(true);
    timerTickle();
}

void cursorDemoClass::setCursorIfChanged(const rendo::Ref<rendo::MouseCursor>& cursor) {
    if (MouseCursor() != cursor)
        setMouseCursor(cursor);
}

void cursorDemoClass::onMouseMove(int x, int y) {
    Cursor candidate = macOSCursors::crosshairCursor();
    KIVO::VqRectHitTestResult hit;
    if (rendo::Keyboard::AsyncControlKey())
        candidate = macOSCursors::contextualMenuCursor();
    else if (selectionRect.size.width > 0 &&
             KIVO::VqRectCornerHitTest(x, y, selectionRect.origin.x, selectionRect.origin.y,
                                       selectionRect.size.width, selectionRect.size.height, kHitMargin, hit))
        candidate = cursorForZone(hit.bandCode);
    setCursorIfChanged(candidate);
}

void cursorDemoClass::onMouseEnter() {
    mEventMonitorObject = VqEventMonitor::addLocalMonitor(
        kFlagsChangedMask, VqEventMonitor::VqEventMonitorAction::WeakBind(
                               std::static_pointer_cast<cursorDemoClass>(shared_from_this()),
                               &cursorDemoClass::flagEventMonitor));
}

void cursorDemoClass::onMouseExit() {
    mEventMonitorObject = nullptr;
    setMouseCursor(macOSCursors::crosshairCursor());
}

std::int64_t cursorDemoClass::flagEventMonitor(std::int64_t event) {
    if (objc::send<NSUInteger>(reinterpret_cast<id>(AppKit::NSEventClass()), "pressedMouseButtons"_sel) != 0)
        return event;
    const auto flags = objc::send<NSUInteger>(objc::toId(event), "modifierFlags"_sel);
    setMouseCursor((flags & kControlFlag) == kControlFlag ? macOSCursors::contextualMenuCursor()
                                                          : macOSCursors::crosshairCursor());
    return event;
}

bool cursorDemoClass::onKeyDown(rendo::String) {
    if (!rendo::Keyboard::AsyncControlKey())
        return false;
    setApplicationCursor(macOSCursors::contextualMenuCursor());
    return true;
}

void cursorDemoClass::onKeyUp(rendo::String) {
    setApplicationCursor(nullptr);
}

bool cursorDemoClass::onDragEnter(rendo::Ref<rendo::DragItem> item, int action) {
    const auto file = item && item->FolderItemAvailable() ? item->FolderItem() : nullptr;
    if (!file || file->IsFolder()) {
        setApplicationCursor(macOSCursors::operationNotAllowedCursor());
        return true;
    }
    if (action == kDragCopy || action == kDragLink)
        setApplicationCursor(macOSCursors::arrowCursor());
    setShowDropRing(true);
    return false;
}

bool cursorDemoClass::onDragOver(rendo::Ref<rendo::DragItem> item, int, int, int action) {
    const auto file = item && item->FolderItemAvailable() ? item->FolderItem() : nullptr;
    if (!file)
        return false;
    if (file->IsFolder()) {
        setApplicationCursor(macOSCursors::operationNotAllowedCursor());
        return true;
    }
    if (action == kDragCopy || action == kDragLink)
        setApplicationCursor(macOSCursors::arrowCursor());
    return false;
}

void cursorDemoClass::onDragExit(rendo::Ref<rendo::DragItem>, int) {
    setApplicationCursor(nullptr);
    setShowDropRing(false);
}

void cursorDemoClass::onDropObject(rendo::Ref<rendo::DragItem>, int) {
    setApplicationCursor(nullptr);
    setShowDropRing(false);
}

bool cursorDemoClass::drawFocusRingMask(std::int64_t view) {
    NSRectFill(objc::send<NSRect>(objc::toId(view), "bounds"_sel));
    return true;
}

void cursorDemoClass::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    const NSRect bounds = objc::send<NSRect>(nativeView(), "bounds"_sel);
    if (!Transparent()) {
        objc::send<void>(colorNamed("controlBackgroundColor"), "set"_sel);
        NSRectFill(bounds);
    }
    const auto& r = selectionRect;
    if (r.size.width > 0) {
        const rendo::Color black = rendo::RGB(0, 0, 0);
        if (hitTestResult.userValue != 0) {
            const double cx = r.origin.x + (r.size.width - kHandleSize) / 2;
            const double rx = r.origin.x + r.size.width - kHandleSize;
            const double cy = r.origin.y + (r.size.height - kHandleSize) / 2;
            const double by = r.origin.y + r.size.height - kHandleSize;
            const std::pair<double, double> handles[] = { { r.origin.x, r.origin.y },
                                                          { cx, r.origin.y },
                                                          { rx, r.origin.y },
                                                          { rx, cy },
                                                          { rx, by },
                                                          { cx, by },
                                                          { r.origin.x, by },
                                                          { r.origin.x, cy } };
            for (const auto& [hx, hy] : handles)
                KIVO::drawMarchingAntz(g, hx, hy, kHandleSize, kHandleSize, black);
        }
        KIVO::drawMarchingAntz(g, r.origin.x, r.origin.y, r.size.width, r.size.height, black);
    }
    if (mguideLineHorizontal > 0) {
        objc::send<void>(colorNamed("systemPinkColor"), "set"_sel);
        NSRectFill(NSMakeRect(mguideLineHorizontal, 0, 0.5, g->Height()));
    }
    if (mguideLineVertical > 0) {
        objc::send<void>(colorNamed("systemPinkColor"), "set"_sel);
        NSRectFill(NSMakeRect(0, g->Height() - mguideLineVertical, g->Width(), 0.5));
    }
    if (!Transparent()) {
        objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
        NSFrameRect(bounds);
    }
    if (mshowDropRing) {
        objc::send<void>(colorNamed("selectedControlColor"), "set"_sel);
        NSFrameRectWithWidth(bounds, 2);
    }
}
