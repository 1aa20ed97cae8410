#pragma once

// Two values held together, as the framework's Left : Right pair.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

namespace rendo {

class Pair : public Object {
public:
    Pair(Variant left, Variant right)
        : m_left(std::move(left))
        , m_right(std::move(right)) {}

    const Variant& Left() const { return m_left; }
    const Variant& Right() const { return m_right; }

private:
    Variant m_left;
    Variant m_right;
};

} // namespace rendo
