#pragma once

// Controls and the AppKit views behind them: edges for layout, the native control size and font,
// opacity, redrawing a whole view tree, equal segment widths, toolbar items by name and haptic
// feedback. A control's view is its Handle; messages to nil do nothing. Main thread.

#include "bridge/core/AppKitTypes.h"
#include "bridge/core/Geometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/listbox/Listbox.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

namespace KIVO {

// Top + Height and Left + Width of a control, or of a rectangle. NilObjectException for Nil.
double bottom(const rendo::Ref<rendo::RectControl>& control);
double bottom(const rendo::Ref<rendo::ContainerControl>& container);
double bottom(const Foundation::NSRect& rect);
double right(const rendo::Ref<rendo::RectControl>& control);
double right(const Foundation::NSRect& rect);

// A new control of class C, framed: a child a container builds before adding it.
template <class C> rendo::Ref<C> makeChild(int left, int top, int width, int height) {
    auto child = rendo::New<C>();
    child->setLeft(left);
    child->setTop(top);
    child->setWidth(width);
    child->setHeight(height);
    return child;
}

// The same child, named.
template <class C> rendo::Ref<C> makeNamedChild(const char* name, int left, int top, int width, int height) {
    auto child = makeChild<C>(left, top, width, height);
    child->setName(name);
    return child;
}

// The same child, added to `container` and drawn inside `parent` (a box or canvas the container
// holds), so it stays one of the container's controls.
template <class C>
rendo::Ref<C> addNamedChildInside(rendo::ControlParent& container,
                                  const rendo::Ref<rendo::RectControl>& parent, const char* name, int left,
                                  int top, int width, int height) {
    auto child = makeNamedChild<C>(name, left, top, width, height);
    container.AddControl(child);
    child->setParent(parent);
    return child;
}

// All four locks at once.
void setLocks(rendo::RectControl& control, bool left, bool top, bool right, bool bottom);

// The native control's size, with the system font of that size.
void setControlSize(const rendo::Ref<rendo::RectControl>& control, AppKit::NSControlSizeValue size);
// The native view's opacity, 0 transparent to 1 opaque.
void setAlphaValue(const rendo::Ref<rendo::RectControl>& control, double alpha);

// Marks the view and every view below it for redrawing, children before their parent (one
// operation, two names).
void NSViewInvalidate(id view);
void NSView_invalidate(id view);

// Redraws the row's rectangle: x 0, y (row - ScrollPosition) × RowHeight below the heading, the
// list's width and RowHeight. Any row number; one not shown lies outside the list.
void invalidateRow(const rendo::Ref<rendo::Listbox>& list, std::int64_t row);

// The system's poof at the centre of the control, in screen coordinates; nothing for a control in
// no window.
void showPoofAtCentre(const rendo::RectControl& control);

// Gives each segment the control's width shared out, less one point per segment.
void stretchProportionally(const rendo::Ref<rendo::SegmentedButton>& button);

// The index of the first item of that Name (letter case ignored); -1 when none.
std::int64_t itemIndexFromName(const rendo::Ref<rendo::Toolbar>& toolbar, const rendo::String& name);

// Plays the pattern where the system has a haptic performer; silent elsewhere. The class and whether
// it has a performer are asked once per run.
void VqHapticFeedbackProvide(AppKit::NSHapticFeedbackPattern pattern,
                             AppKit::NSHapticFeedbackPerformanceTime performanceTime);

} // namespace KIVO
