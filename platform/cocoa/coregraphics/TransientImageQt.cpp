#include "platform/cocoa/coregraphics/TransientImageQt.h"

#include "platform/cocoa/foundation/system/PresentPages.h"

#include <sys/mman.h>

namespace cocoa {

namespace {

// Below this a filled image from the heap costs less than mapping pages and faulting them in.
constexpr std::size_t kSmallestMapped = 128 * 1024;

struct Mapping {
    void* address;
    std::size_t length;
};

void unmap(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

QImage mappedImage(QSize pixels, QImage::Format format) {
    // Rows as Qt lays them out itself: 32-bit aligned.
    const qsizetype bytesPerLine =
        (qsizetype(pixels.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const std::size_t length = std::size_t(bytesPerLine) * std::size_t(pixels.height());
    if (length < kSmallestMapped)
        return QImage();
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage();
    makePagesPresent(address, length);
    auto* mapping = new Mapping { address, length };
    QImage image(static_cast<uchar*>(address), pixels.width(), pixels.height(), bytesPerLine, format, unmap,
                 mapping);
    if (image.isNull())
        unmap(mapping);
    return image;
}

} // namespace

QImage transientImage(QSize pixels, QImage::Format format, qreal devicePixelRatio) {
    QImage image = pixels.isEmpty() ? QImage() : mappedImage(pixels, format);
    if (image.isNull() && !pixels.isEmpty()) {
        image = QImage(pixels, format);
        image.fill(Qt::transparent);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace cocoa
