#pragma once

// An owning reference to a runtime object: holds one retain, gives it back when it goes. Collections
// keep their elements in these, so every path that drops an element (removal, replacement, an
// exception half-way through a mutation, the collection's own end) releases it exactly once.

#include "platform/objc/MessageSend.h"
#include "platform/objc/Runtime.h"

#include <utility>

namespace cocoa {

class Retained {
public:
    Retained() = default;
    // Retains `object`.
    explicit Retained(id object)
        : m_object(objc_retain(object)) {}
    // Takes over a reference the caller owns (the result of alloc/new/copy).
    static Retained adopt(id owned) {
        Retained retained;
        retained.m_object = owned;
        return retained;
    }
    // Holds a copy of `object` (nil for nil), as a property declared `copy` keeps its value.
    static Retained copyOf(id object) { return adopt(objc::send<id>(object, "copy"_sel)); }

    Retained(const Retained& other)
        : m_object(objc_retain(other.m_object)) {}
    Retained(Retained&& other) noexcept
        : m_object(std::exchange(other.m_object, nil)) {}
    Retained& operator=(Retained other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Retained() { objc_release(m_object); }

    id get() const { return m_object; }
    explicit operator bool() const { return m_object != nil; }

private:
    id m_object = nil;
};

} // namespace cocoa
