#pragma once

// Helpers the stack view's files share; not part of its interface.

#include "platform/objc/ObjC.h"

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

// Sets `value` to `replacement` for as long as it lives and puts the earlier value back when it goes,
// also when an exception leaves the scope, so a raising handler leaves no flag stuck.
template <class T> class TemporaryValue {
public:
    TemporaryValue(T& value, T replacement)
        : m_value(value)
        , m_saved(std::exchange(value, std::move(replacement))) {}
    ~TemporaryValue() { m_value = std::move(m_saved); }
    TemporaryValue(const TemporaryValue&) = delete;
    TemporaryValue& operator=(const TemporaryValue&) = delete;

    const T& saved() const { return m_saved; }

private:
    T& m_value;
    T m_saved;
};

} // namespace stackview
