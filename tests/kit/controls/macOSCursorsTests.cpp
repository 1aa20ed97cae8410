// The system cursors: each built once and the same object from then on; the diagonal ones are the
// window-corner cursors, not the crosshair.

#include "kit/controls/macOSCursors.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {

namespace {

using CursorFunction = rendo::Ref<rendo::MouseCursor> (*)();

// The cursor's picture as one string of pixel values, to compare two cursors' looks.
std::vector<std::uint32_t> cursorPixels(const rendo::Ref<rendo::MouseCursor>& cursor) {
    rendo::Ref<rendo::Picture> picture = cursor->CursorPicture();
    if (picture->ImageCount() > 0)
        picture = picture->IndexedImage(0);
    auto surface = picture->RGBSurface();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            pixels.push_back(surface->Pixel(x, y).Value());
    return pixels;
}

class CursorsTest : public KitTest {};

} // namespace

TEST_F(CursorsTest, EachCursorIsBuiltOnceAndTheDiagonalsAreTheirOwn) {
    const CursorFunction all[] = {
        macOSCursors::arrowCursor,
        macOSCursors::contextualMenuCursor,
        macOSCursors::operationNotAllowedCursor,
        macOSCursors::crosshairCursor,
        macOSCursors::resizeLeftRightCursor,
        macOSCursors::resizeUpDownCursor,
        macOSCursors::resizeNorthWestSouthEastCursor,
        macOSCursors::resizeNorthEastSouthWestCursor,
    };
    std::vector<rendo::Ref<rendo::MouseCursor>> made;
    for (CursorFunction function : all) {
        auto cursor = function();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(function(), cursor) << "the same object on every call";
        for (const auto& other : made)
            EXPECT_NE(other, cursor);
        made.push_back(cursor);
    }
    const auto crosshair = cursorPixels(macOSCursors::crosshairCursor());
    const auto northWest = cursorPixels(macOSCursors::resizeNorthWestSouthEastCursor());
    const auto northEast = cursorPixels(macOSCursors::resizeNorthEastSouthWestCursor());
    EXPECT_NE(northWest, crosshair);
    EXPECT_NE(northEast, crosshair);
    EXPECT_NE(northWest, northEast);
}

} // namespace kivo::test
