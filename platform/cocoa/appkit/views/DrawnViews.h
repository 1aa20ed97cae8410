#pragma once

// Which views a paint drew: views drawn by an ancestor's widget (views/AncestorDrawing.h) get no
// paint event of their own, so benchmarks and tests that check what a paint drew hear of each view
// here.

#include "platform/objc/Types.h"

#include <functional>

class QWidget;

namespace cocoa {

// From now on `observer` hears of each view drawn, with the top-level widget it was drawn in (nullptr
// when drawn into an image). An empty function ends it.
void setViewDrawnObserver(std::function<void(id view, QWidget* window)> observer);

} // namespace cocoa
