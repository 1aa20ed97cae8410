#pragma once

// The picture of a whole window as the screen would show it, title bar included, for painting
// tests that check chosen pixels.

#include "platform/rendo/core/Object.h"

#include <QImage>
#include <QRect>

class QWidget;

namespace rendo {
class Window;
}

namespace kivo::test {

// Lets queued layout and paint requests run first. The window should be shown.
QImage renderWindow(const rendo::Ref<rendo::Window>& window);

// How many pixels of the window's picture inside `area`, given in the widget's coordinates, differ
// clearly (by more than a faint antialiased edge) from the pixel at `background`: the ink drawn there.
int inkAgainst(const QImage& picture, const QWidget& widget, QRect area, QPoint background);

} // namespace kivo::test
