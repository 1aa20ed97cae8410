#include "platform/rendo/core/CoreGeometry.h"

#include "platform/rendo/core/Exceptions.h"

namespace rendo::core {

Rect::Rect(const Ref<Point>& origin, const Ref<core::Size>& size)
    : m_origin(origin)
    , m_size(size) {
    if (!origin || !size)
        throw NilObjectException("A rectangle needs an origin and a size.");
}

Rect::Rect(double left, double top, double width, double height)
    : m_origin(New<Point>(left, top))
    , m_size(New<core::Size>(width, height)) {}

} // namespace rendo::core
