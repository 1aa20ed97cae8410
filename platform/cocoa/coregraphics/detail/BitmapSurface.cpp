#include "platform/cocoa/coregraphics/detail/BitmapSurface.h"

#include <limits>

namespace cocoa::cg {

namespace {

constexpr std::size_t kMaxSide = std::numeric_limits<int>::max() / 16;

} // namespace

std::unique_ptr<BitmapSurface> BitmapSurface::create(void* data, std::size_t width, std::size_t height,
                                                     std::size_t bytesPerRow, PixelLayout layout,
                                                     CGColorSpaceRef space, std::string& error) {
    if (width > kMaxSide || height > kMaxSide) {
        error = "invalid size " + std::to_string(width) + "x" + std::to_string(height) + ".";
        return nullptr;
    }
    auto owned = static_cast<unsigned char*>(data ? nullptr : std::calloc(height, bytesPerRow));
    if (!data && !owned) {
        error = "cannot allocate " + std::to_string(height) + " rows of " + std::to_string(bytesPerRow) +
                " bytes.";
        return nullptr;
    }
    unsigned char* bytes = data ? static_cast<unsigned char*>(data) : owned;
    int w = static_cast<int>(width);
    int h = static_cast<int>(height);
    QImage image = layout.direct ? QImage(bytes, w, h, static_cast<qsizetype>(bytesPerRow), *layout.direct)
                                 : QImage(w, h, layout.workingFormat());
    if (image.isNull()) {
        std::free(owned);
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " image.";
        return nullptr;
    }
    return std::unique_ptr<BitmapSurface>(
        new BitmapSurface(bytes, owned != nullptr, bytesPerRow, std::move(layout), space, std::move(image)));
}

BitmapSurface::BitmapSurface(unsigned char* data, bool owned, std::size_t bytesPerRow, PixelLayout layout,
                             CGColorSpaceRef space, QImage image)
    : m_data(data)
    , m_owned(owned)
    , m_bytesPerRow(bytesPerRow)
    , m_layout(std::move(layout))
    , m_space(asId(space))
    , m_image(std::move(image)) {}

BitmapSurface::~BitmapSurface() {
    if (m_painter.isActive())
        m_painter.end();
    m_image = QImage();
    if (m_owned)
        std::free(m_data);
}

QPainter* BitmapSurface::beginPainting() {
    if (!m_layout.direct)
        unpackPixels(m_layout, m_data, m_bytesPerRow, m_image);
    m_painter.begin(&m_image);
    return &m_painter;
}

void BitmapSurface::endPainting() {
    m_painter.end();
    if (!m_layout.direct)
        packPixels(m_layout, m_image, m_data, m_bytesPerRow);
}

QImage BitmapSurface::newLayer() const {
    return newLayer(m_image.rect());
}

QImage BitmapSurface::newLayer(const QRect& area) const {
    QImage::Format format =
        m_layout.bitsPerComponent > 8 ? m_layout.workingFormat() : QImage::Format_ARGB32_Premultiplied;
    QImage layer(area.size(), format);
    layer.fill(Qt::transparent);
    return layer;
}

QImage BitmapSurface::snapshot() const {
    if (!m_layout.direct) {
        QImage copy(m_image.size(), m_layout.workingFormat());
        unpackPixels(m_layout, m_data, m_bytesPerRow, copy);
        return copy;
    }
    return m_image.copy();
}

} // namespace cocoa::cg
