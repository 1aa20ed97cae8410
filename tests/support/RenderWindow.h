#pragma once

// The picture of a whole window as the screen would show it, title bar included, for painting
// tests that check chosen pixels.

#include "platform/rendo/core/Object.h"

#include <QImage>

namespace rendo {
class Window;
}

namespace kivo::test {

// Lets queued layout and paint requests run first. The window should be shown.
QImage renderWindow(const rendo::Ref<rendo::Window>& window);

} // namespace kivo::test
