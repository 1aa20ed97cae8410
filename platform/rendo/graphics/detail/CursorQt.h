#pragma once

// Mouse cursors as Qt cursors, for the controls and the application. Platform code only.

#include "platform/rendo/graphics/MouseCursor.h"

#include <QCursor>

namespace rendo::detail {

// For a screen of `deviceScale` pixels per point; a picture cursor uses its best bitmap for it.
QCursor toQCursor(const MouseCursor& cursor, double deviceScale);

} // namespace rendo::detail
