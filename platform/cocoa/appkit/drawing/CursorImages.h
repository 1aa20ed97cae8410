#pragma once

// AppKit's standard cursors: the Qt cursor shape each is shown with (the desktop's own look) and an
// image drawn in code with its hot spot, which `image` and `hotSpot` answer.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QImage>

#include <optional>
#include <span>

namespace cocoa::drawing {

struct StandardCursor {
    const char* selector; // NSCursor's class method
    std::optional<Qt::CursorShape> shape;
    NSPoint hotSpot; // points from the image's top left
    void (*draw)(class QPainter&);
};

std::span<const StandardCursor> standardCursors();
const StandardCursor* findStandardCursor(std::string_view selector);

// The cursor's picture, `scale` pixels a point (24 points square).
QImage standardCursorImage(const StandardCursor& cursor, double scale);
inline constexpr double kCursorSize = 24;

} // namespace cocoa::drawing
