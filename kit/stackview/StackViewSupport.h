#pragma once

// Helpers the stack view's files share; not part of its interface.

#include "kit/util/TemporaryValue.h"
#include "platform/objc/ObjC.h"

#include <cmath>
#include <utility>

namespace stackview {

// Stores `value` in `slot` with one retain of its own, taken before the previous value is released,
// so giving the object that is already stored again never frees it.
inline void replaceRetained(id& slot, id value) {
    if (value)
        objc_retain(value);
    if (id previous = std::exchange(slot, value))
        objc_release(previous);
}

// Lets go of the retained object in `slot`, if any.
inline void releaseRetained(id& slot) {
    if (id previous = std::exchange(slot, nil))
        objc_release(previous);
}

// Takes an owned native view out of its superview and releases it; `view` becomes nil.
inline void dropOwnedView(id& view, SEL removal = "removeFromSuperview"_sel) {
    if (id previous = std::exchange(view, nil)) {
        objc::send<void>(previous, removal);
        objc_release(previous);
    }
}

// A row's Top for a place that may have a fraction (a trackpad's scroll position): always the
// whole point above, so every row moves by the same whole points and rows never overlap by one.
inline int placedTop(double y) {
    return int(std::floor(y));
}

using KIVO::TemporaryValue;

} // namespace stackview
