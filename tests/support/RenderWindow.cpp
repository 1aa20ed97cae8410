#include "tests/support/RenderWindow.h"

#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/Types.h"
#include "platform/rendo/ui/Window.h"
#include "tests/support/Harness.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace kivo::test {

namespace {

// A pixel that differs by less only carries the noise of a gradient drawn twice.
bool differs(QRgb one, QRgb other) {
    return std::abs(qRed(one) - qRed(other)) + std::abs(qGreen(one) - qGreen(other)) +
               std::abs(qBlue(one) - qBlue(other)) >
           3;
}

struct inkPixel {
    QRgb ink;
    QRgb ground;
    double ratio;
};

} // namespace

QImage renderWindow(const rendo::Ref<rendo::Window>& window) {
    processEvents();
    QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    return widget->grab().toImage();
}

int inkAgainst(const QImage& picture, const QWidget& widget, QRect area, QPoint background) {
    const QWidget* top = widget.window();
    const int paper = qGray(picture.pixel(widget.mapTo(top, background)));
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += std::abs(qGray(picture.pixel(widget.mapTo(top, QPoint(x, y)))) - paper) > 60;
    return inked;
}

std::pair<int, int> inkGreys(const QIcon& icon, QSize size) {
    const QImage pixels = icon.pixmap(size).toImage();
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) > 200) {
                darkest = std::min(darkest, qGray(pixels.pixel(x, y)));
                lightest = std::max(lightest, qGray(pixels.pixel(x, y)));
            }
    return { darkest, lightest };
}

QRgb strongestInk(const QImage& picture, const QWidget& widget, QRect area, QPoint background) {
    const QWidget* top = widget.window();
    const QRgb paper = picture.pixel(widget.mapTo(top, background));
    const auto distance = [paper](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(paper)) + std::abs(qGreen(pixel) - qGreen(paper)) +
               std::abs(qBlue(pixel) - qBlue(paper));
    };
    QRgb strongest = paper;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(widget.mapTo(top, QPoint(x, y)));
            if (distance(pixel) > distance(strongest))
                strongest = pixel;
        }
    return strongest;
}

inkMeasure measureInk(const QImage& drawn, const QImage& bare, QRect area, int side) {
    std::vector<inkPixel> pixels;
    area &= drawn.rect() & bare.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb ink = drawn.pixel(x, y) | 0xFF000000;
            const QRgb ground = bare.pixel(x, y) | 0xFF000000;
            if (!differs(ink, ground) || (qGray(ink) - qGray(ground)) * side < 0)
                continue;
            pixels.push_back({ ink, ground, cocoa::drawing::contrastRatio(QColor(ink), QColor(ground)) });
        }
    if (pixels.empty())
        return {};
    const auto at = pixels.begin() + std::ptrdiff_t((pixels.size() - 1) * 9 / 10);
    std::nth_element(pixels.begin(), at, pixels.end(),
                     [](const inkPixel& a, const inkPixel& b) { return a.ratio < b.ratio; });
    return { at->ink, at->ground, at->ratio };
}

std::filesystem::path screenshotFolder() {
    const char* wanted = std::getenv("KIVO_DEMO_PICTURES");
    std::filesystem::path folder = wanted && *wanted ? wanted : KIVO_SCREENSHOT_FOLDER;
    // Tests in parallel processes may make it at once; whoever loses finds it made.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

bool saveScreenshot(const QImage& picture, const std::string& name) {
    const std::filesystem::path file = screenshotFolder() / (name + ".png");
    return !picture.isNull() && picture.save(QString::fromStdString(file.string()));
}

} // namespace kivo::test
