#pragma once

// The picture of a whole window as the screen would show it, title bar included, for painting
// tests that check chosen pixels.

#include "platform/rendo/core/Object.h"

#include <QIcon>
#include <QImage>
#include <QRect>

#include <filesystem>
#include <string>
#include <utility>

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

// The pixel of the window's picture inside `area` (in the widget's coordinates) that differs most from
// the pixel at `background`: the core of the text or drawing there.
QRgb strongestInk(const QImage& picture, const QWidget& widget, QRect area, QPoint background);

// The darkest and the lightest grey among the icon's opaque pixels at `size`: how light the ink of a
// template image is.
std::pair<int, int> inkGreys(const QIcon& icon, QSize size);

struct inkMeasure {
    QRgb ink = 0;
    QRgb ground = 0;
    // The WCAG contrast ratio of the ink and its ground; 1 when nothing of the item shows.
    double ratio = 1;
};

// A text, symbol or ring measured by its own ink: the pixels of `area` that differ between the pictures with
// (`drawn`) and without (`bare`) the item, each against the pixel of `bare` beneath it, rated by the ink met
// at the 90th percentile of their contrast: the glyph cores, not the antialiased fringe (at the 80th, the
// strokes of 13-point text still read a step lighter than their colour) nor a single stray pixel. With `side`
// 1 only ink lighter than its ground counts, with -1 only darker, with 0 any.
inkMeasure measureInk(const QImage& drawn, const QImage& bare, QRect area, int side = 0);

// Where the tests leave screenshots for a reviewer: the folder KIVO_DEMO_PICTURES names, else the
// build tree's `screenshots` folder (tools/run-tests.sh prints where), made when missing.
std::filesystem::path screenshotFolder();
// Writes the picture there as `<name>.png`: false when it could not be written.
bool saveScreenshot(const QImage& picture, const std::string& name);

} // namespace kivo::test
