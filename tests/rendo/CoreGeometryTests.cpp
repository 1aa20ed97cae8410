#include "platform/rendo/core/CoreGeometry.h"
#include "platform/rendo/core/Exceptions.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

TEST(CoreGeometry, ARectangleIsAnOriginAndASize) {
    auto rect = New<core::Rect>(10, 20, 300, 200);
    EXPECT_EQ(rect->Origin()->X(), 10);
    EXPECT_EQ(rect->Origin()->Y(), 20);
    EXPECT_EQ(rect->Size()->Width(), 300);
    EXPECT_EQ(rect->Height(), 200);
    auto shared = New<core::Rect>(rect->Origin(), New<core::Size>(1, 2));
    EXPECT_EQ(shared->Origin(), rect->Origin()) << "immutable parts are shared";
    EXPECT_THROW(New<core::Rect>(nullptr, New<core::Size>(1, 2)), NilObjectException);
}

} // namespace
} // namespace rendo
