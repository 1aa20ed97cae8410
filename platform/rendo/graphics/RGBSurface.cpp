#include "platform/rendo/graphics/RGBSurface.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/PictureQt.h"

#include <algorithm>
#include <utility>

namespace rendo {

namespace {

// The image stores premultiplied pixels; colours are straight.
Color colorOf(QRgb pixel) {
    const QRgb straight = qUnpremultiply(pixel);
    return RGB(qRed(straight), qGreen(straight), qBlue(straight), 255 - qAlpha(straight));
}

QRgb pixelOf(Color color, bool hasAlpha) {
    const int alpha = hasAlpha ? 255 - color.Transparency() : 255;
    return qPremultiply(qRgba(color.Red(), color.Green(), color.Blue(), alpha));
}

} // namespace

RGBSurface::RGBSurface(Ref<Picture> picture)
    : m_picture(std::move(picture)) {
    if (!m_picture || m_picture->ImageCount() > 0)
        throw InvalidArgumentException("An RGBSurface needs a bitmap picture.");
}

void RGBSurface::checkInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_picture->Width() || y >= m_picture->Height())
        throw OutOfBoundsException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") lies outside the picture.");
}

Color RGBSurface::Pixel(int x, int y) const {
    checkInside(x, y);
    return colorOf(detail::bitmapOf(*m_picture).pixel(x, y));
}

void RGBSurface::setPixel(int x, int y, Color color) {
    checkInside(x, y);
    QImage& image = detail::bitmapOf(*m_picture);
    image.setPixel(x, y, pixelOf(color, image.hasAlphaChannel()));
}

RGBSurface::ChannelMap RGBSurface::checkedMap(const std::vector<int>& map) {
    if (map.size() != 256)
        throw InvalidArgumentException("A Transform map has 256 entries, not " + std::to_string(map.size()) +
                                       ".");
    ChannelMap checked;
    std::transform(map.begin(), map.end(), checked.begin(),
                   [](int value) { return std::clamp(value, 0, 255); });
    return checked;
}

void RGBSurface::Transform(const std::vector<int>& map) {
    Transform(map, map, map);
}

void RGBSurface::Transform(const std::vector<int>& redMap, const std::vector<int>& greenMap,
                           const std::vector<int>& blueMap) {
    const ChannelMap red = checkedMap(redMap);
    const ChannelMap green = checkedMap(greenMap);
    const ChannelMap blue = checkedMap(blueMap);
    QImage& image = detail::bitmapOf(*m_picture);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb straight = qUnpremultiply(pixels[x]);
            pixels[x] = qPremultiply(
                qRgba(red[qRed(straight)], green[qGreen(straight)], blue[qBlue(straight)], qAlpha(straight)));
        }
    }
}

void RGBSurface::FloodFill(int x, int y, Color color) {
    checkInside(x, y);
    QImage& image = detail::bitmapOf(*m_picture);
    const QRgb target = image.pixel(x, y);
    const QRgb replacement = pixelOf(color, image.hasAlphaChannel());
    if (target == replacement)
        return;
    // Pixels are painted when pushed, so none is pushed twice.
    std::vector<std::pair<int, int>> pending { { x, y } };
    image.setPixel(x, y, replacement);
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        for (const auto& [nx, ny] :
             { std::pair { px - 1, py }, { px + 1, py }, { px, py - 1 }, { px, py + 1 } }) {
            if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height() ||
                image.pixel(nx, ny) != target)
                continue;
            image.setPixel(nx, ny, replacement);
            pending.emplace_back(nx, ny);
        }
    }
}

} // namespace rendo
