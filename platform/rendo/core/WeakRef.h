#pragma once

// A reference that does not keep its object alive; Value() is Nil once the object is gone. It is an
// object itself, so it can travel in a Variant or a Pair as the framework's does.

#include "platform/rendo/core/Object.h"

#include <memory>

namespace rendo {

class WeakRef : public Object {
public:
    explicit WeakRef(const Ref<Object>& object)
        : m_object(object) {}

    Ref<Object> Value() const { return m_object.lock(); }

private:
    std::weak_ptr<Object> m_object;
};

} // namespace rendo
