#include "platform/cocoa/imageio/ImageIndex.h"

#include <atomic>
#include <limits>
#include <utility>

namespace cocoa::imageio {

namespace {

std::atomic<std::uint64_t> s_decodedPixels { 0 };

} // namespace

qint64 pixelLimit() {
    constexpr qint64 kBytesPerPixel = 4;
    const qint64 limitMegabytes = QImageReader::allocationLimit();
    return limitMegabytes > 0 ? limitMegabytes * 1024 * 1024 / kBytesPerPixel
                              : std::numeric_limits<qint64>::max();
}

bool isWithinLimits(QSize declared) {
    return !declared.isValid() || qint64(declared.width()) * declared.height() <= pixelLimit();
}

QImage readWithinLimits(QImageReader& reader) {
    if (!isWithinLimits(reader.size()))
        return QImage();
    QImage image = reader.read();
    s_decodedPixels += std::uint64_t(image.width()) * std::uint64_t(image.height());
    return image;
}

std::uint64_t decodedPixels() {
    return s_decodedPixels;
}

ImageIndex::ImageIndex(const QByteArray& bytes, const QByteArray& format, int count)
    : m_count(count) {
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader = std::make_unique<QImageReader>(&m_buffer, format);
    m_reader->setAutoTransform(false);
    // Jumping to the first image also has the reader count its images while at the file's start,
    // which a TIFF reader cannot do once it has read a page's headers.
    m_jumps = count > 1 && m_reader->jumpToImage(0);
}

std::optional<ImageInfo> ImageIndex::infoAt(int index) {
    if (index < 0 || index >= m_count)
        return std::nullopt;
    while (!m_ended && static_cast<int>(m_images.size()) <= index)
        indexNext();
    if (index >= static_cast<int>(m_images.size()))
        return std::nullopt;
    const std::optional<ImageInfo>& info = m_images[static_cast<std::size_t>(index)];
    return info && isWithinLimits(info->size) ? info : std::nullopt;
}

QImage ImageIndex::takeDecoded(int index) {
    if (index != m_decodedIndex)
        return QImage();
    m_decodedIndex = -1;
    return std::exchange(m_decoded, QImage());
}

void ImageIndex::indexNext() {
    const int at = static_cast<int>(m_images.size());
    ImageInfo info { m_reader->size(), m_reader->imageFormat(), m_reader->transformation() };
    std::optional<bool> read;
    if (isWithinLimits(info.size) && (!info.size.isValid() || info.format == QImage::Format_Invalid)) {
        // Some readers (GIF's) know an image only once it is decoded; the decode is kept for the
        // request that asked, which would otherwise decode the image again.
        QImage image = readWithinLimits(*m_reader);
        info.size = image.size();
        info.format = image.format();
        read = !image.isNull();
        if (*read) {
            m_decodedIndex = at;
            m_decoded = std::move(image);
        }
    }
    m_images.push_back(read.value_or(true) ? std::optional(info) : std::nullopt);
    if (at + 1 >= m_count || !advancePast(at, read))
        m_ended = true;
}

// Moves the reader from image `index` to the next: by a jump where the reader can, otherwise by
// decoding image `index`, unless that was done already (`read` holds whether it succeeded).
bool ImageIndex::advancePast(int index, std::optional<bool> read) {
    if (m_jumps)
        return m_reader->jumpToImage(index + 1);
    return read ? *read : !readWithinLimits(*m_reader).isNull();
}

} // namespace cocoa::imageio
