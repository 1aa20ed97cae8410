#pragma once

// Native views in framework places: a view in a toolbar item, a plain filled box, an AppKit cursor
// as a framework cursor, and the vibrancy of controls.

#include "bridge/core/Geometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/MouseCursor.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"

#include <concepts>
#include <cstdint>

namespace AppKit {

// Puts the view into the toolbar's item at `index` (0-based in the toolbar's items), sized 5 points
// wider and 2 taller than the view. From macOS 11 on a segmented control gets no entry in the
// toolbar's overflow menu. NSRangeException, before anything changes, for an index outside the items.
void NSToolbarSetNSView(id toolbar, id view, std::int64_t index);

// A new borderless custom NSBox that wants a layer, filled with `fill` unless it is nil. The caller
// owns the box. NSBox_create is the same operation under its second name.
id NSBoxCreate(Foundation::NSRect frame, NSInteger autoresizingMask, id fill);
id NSBox_create(Foundation::NSRect frame, NSInteger autoresizingMask, id fill);

// A framework cursor with the cursor's image at 1 and 2 pixels per point and its hot spot, sizes
// and hot spot with their fractions dropped.
rendo::Ref<rendo::MouseCursor> rendoCursorFromNSCursor(id cursor);

// Whether the control's appearance allows vibrancy; False before macOS 10.14 without asking AppKit.
bool isVibrant(const rendo::Ref<rendo::RectControl>& control);
// Whether the container's appearance allows vibrancy, asked on every system.
bool isVibrant(const rendo::Ref<rendo::ContainerControl>& container);
// Any container subclass takes the container's form.
template <std::derived_from<rendo::ContainerControl> T>
requires(!std::same_as<T, rendo::ContainerControl>) bool isVibrant(const rendo::Ref<T>& container) {
    return isVibrant(rendo::Ref<rendo::ContainerControl>(container));
}

// The control's own view's vibrancy; the setter expects a view that answers setAllowsVibrancy:, as
// a canvas's does. NilObjectException for a Nil control.
bool allowsVibrancy(const rendo::Ref<rendo::RectControl>& control);
void setAllowsVibrancy(const rendo::Ref<rendo::RectControl>& control, bool allows);

} // namespace AppKit
