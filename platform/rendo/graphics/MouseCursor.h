#pragma once

// The framework's mouse cursor: one of the desktop's own cursors, or a picture with a hot spot. A
// picture of several bitmaps gives a cursor that stays sharp on HiDPI screens. The system cursors
// are in Cursors.h.

#include "platform/rendo/core/Object.h"

#include <optional>

namespace rendo {

class Picture;

enum class SystemCursor {
    StandardPointer,
    FingerPointer,
    IBeam,
    Wait,
    Copy,
    Crosshair,
    NotAllowed,
    ArrowAllDirections,
    ArrowNorthSouth,
    ArrowEastWest,
    ArrowNortheastSouthwest,
    ArrowNorthwestSoutheast,
    ArrowNorth,
    SplitterNorthSouth,
    SplitterEastWest,
    HandOpen,
    HandClosed,
    MagnifyLarger,
    MagnifySmaller,
    Hidden,
};

class MouseCursor : public Object {
public:
    // Shapes the desktop has no cursor for (the magnifiers) are drawn here.
    explicit MouseCursor(SystemCursor shape);
    // The hot spot, in the picture's points, is where the cursor points; it is kept inside the
    // picture. NilObjectException for a Nil picture.
    MouseCursor(const Ref<Picture>& picture, int hotSpotX, int hotSpotY);

    // Nil for a system cursor the desktop draws itself.
    const Ref<Picture>& CursorPicture() const { return m_picture; }
    // Empty for a cursor made from a picture.
    std::optional<SystemCursor> Shape() const { return m_shape; }
    int HotSpotX() const { return m_hotSpotX; }
    int HotSpotY() const { return m_hotSpotY; }

private:
    std::optional<SystemCursor> m_shape;
    Ref<Picture> m_picture;
    int m_hotSpotX { 0 };
    int m_hotSpotY { 0 };
};

} // namespace rendo
