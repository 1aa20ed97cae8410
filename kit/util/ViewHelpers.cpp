#include "kit/util/ViewHelpers.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/appkit/animation/AnimationEffects.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

namespace {

constexpr const char* kNilControl = "The control is Nil.";

id viewOf(const rendo::RectControl& control) {
    return objc::toId(control.Handle());
}

} // namespace

double bottom(const rendo::Ref<rendo::RectControl>& control) {
    return double(required(control, kNilControl).Top() + control->Height());
}

double bottom(const rendo::Ref<rendo::ContainerControl>& container) {
    return double(required(container, kNilControl).Top() + container->Height());
}

double bottom(const Foundation::NSRect& rect) {
    return rect.origin.y + rect.size.height;
}

double right(const rendo::Ref<rendo::RectControl>& control) {
    return double(required(control, kNilControl).Left() + control->Width());
}

double right(const Foundation::NSRect& rect) {
    return rect.origin.x + rect.size.width;
}

void setControlSize(const rendo::Ref<rendo::RectControl>& control, AppKit::NSControlSizeValue size) {
    id view = viewOf(required(control, kNilControl));
    const auto value = static_cast<NSUInteger>(size);
    objc::send<void>(view, "setControlSize:"_sel, value);
    const double points =
        objc::send<double>(AppKit::NSFontClass(), "systemFontSizeForControlSize:"_sel, value);
    objc::send<void>(view, "setFont:"_sel,
                     objc::send<id>(AppKit::NSFontClass(), "systemFontOfSize:weight:"_sel, points, 0.0));
}

void setAlphaValue(const rendo::Ref<rendo::RectControl>& control, double alpha) {
    objc::send<void>(viewOf(required(control, kNilControl)), "setAlphaValue:"_sel, alpha);
}

void NSViewInvalidate(id view) {
    id subviews = objc::send<id>(view, "subviews"_sel);
    const NSUInteger count = objc::send<NSUInteger>(subviews, "count"_sel);
    if (count - 1 != Foundation::NSUIntegerMax)
        for (NSUInteger index = count; index-- > 0;)
            NSViewInvalidate(objc::send<id>(subviews, "objectAtIndex:"_sel, index));
    objc::send<void>(view, "setNeedsDisplay:"_sel, BOOL(YES));
}

void NSView_invalidate(id view) {
    NSViewInvalidate(view);
}

void invalidateRow(const rendo::Ref<rendo::Listbox>& list, std::int64_t row) {
    required(list, "The list box is Nil.");
    const std::int64_t top =
        (row - list->ScrollPosition()) * list->RowHeight() + (list->HasHeading() ? list->HeaderHeight() : 0);
    list->Invalidate(0, int(top), list->Width(), list->RowHeight());
}

void stretchProportionally(const rendo::Ref<rendo::SegmentedButton>& button) {
    id view = viewOf(required(button, kNilControl));
    const std::int64_t count = button->SegmentCount();
    const double width =
        objc::send<Foundation::NSRect>(view, "bounds"_sel).size.width / double(count) - double(count);
    for (std::int64_t index = 0; index < count; ++index)
        objc::send<void>(view, "setWidth:forSegment:"_sel, width, NSInteger(index));
}

std::int64_t itemIndexFromName(const rendo::Ref<rendo::Toolbar>& toolbar, const rendo::String& name) {
    for (std::int64_t index = 0; index < required(toolbar, kNilControl).Count(); ++index)
        if (required(toolbar->Item(index), kNilControl).Name() == name)
            return index;
    return -1;
}

void VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern pattern,
                             AppKit::NSHapticFeedbackPerformanceTime performanceTime) {
    static Class manager = AppKit::NSHapticFeedbackManager_Class();
    if (!manager)
        return;
    static const bool supported =
        objc::send<BOOL>(manager, "respondsToSelector:"_sel, NSSelectorFromString("defaultPerformer"));
    if (!supported)
        return;
    id performer = objc::send<id>(manager, "defaultPerformer"_sel);
    objc::send<void>(performer, "performFeedbackPattern:performanceTime:"_sel,
                     static_cast<NSInteger>(pattern), static_cast<NSUInteger>(performanceTime));
}

void setLocks(rendo::RectControl& control, bool left, bool top, bool right, bool bottom) {
    control.setLockLeft(left);
    control.setLockTop(top);
    control.setLockRight(right);
    control.setLockBottom(bottom);
}

void showPoofAtCentre(const rendo::RectControl& control) {
    auto window = control.TrueWindow();
    if (!window)
        return;
    NSPoint point = NSMakePoint(control.Width() / 2.0, control.Height() / 2.0);
    point = objc::send<NSPoint>(control.nativeView(), "convertPoint:toView:"_sel, point, id(nil));
    id nativeWindow = objc::toId(window->Handle());
    if (objc::responds(nativeWindow, "convertPointToScreen:"_sel))
        point = objc::send<NSPoint>(nativeWindow, "convertPointToScreen:"_sel, point);
    else
        point =
            objc::send<NSRect>(nativeWindow, "convertRectToScreen:"_sel, NSMakeRect(point.x, point.y, 0, 0))
                .origin;
    NSShowAnimationEffect(NSAnimationEffectPoof, point, NSZeroSize, nil, nullptr, nullptr);
}

} // namespace KIVO
