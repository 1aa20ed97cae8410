#include "platform/cocoa/imageio/TiffHeader.h"

namespace cocoa::imageio {

namespace {

constexpr std::uint16_t kWidthTag = 256;
constexpr std::uint16_t kHeightTag = 257;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;
constexpr qsizetype kEntrySize = 12;

// Unsigned numbers of the file's byte order at given places, within the bytes.
class TiffBytes {
public:
    TiffBytes(const QByteArray& bytes, bool isBigEndian)
        : m_bytes(bytes)
        , m_isBigEndian(isBigEndian) {}

    std::optional<std::uint32_t> at(qsizetype offset, int size) const {
        if (offset < 0 || offset > m_bytes.size() - size)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int index = 0; index < size; ++index) {
            const auto byte =
                static_cast<std::uint8_t>(m_bytes[offset + (m_isBigEndian ? index : size - 1 - index)]);
            value = value << 8 | byte;
        }
        return value;
    }

private:
    const QByteArray& m_bytes;
    bool m_isBigEndian;
};

// The value of a SHORT or LONG entry of one value, which sits at the start of its value field.
std::optional<std::uint32_t> entryValue(const TiffBytes& file, qsizetype entry) {
    const auto type = file.at(entry + 2, 2);
    const auto count = file.at(entry + 4, 4);
    if (!type || !count || *count == 0)
        return std::nullopt;
    if (*type == kShortType)
        return file.at(entry + 8, 2);
    return *type == kLongType ? file.at(entry + 8, 4) : std::nullopt;
}

} // namespace

std::optional<std::uint64_t> declaredTiffPixels(const QByteArray& bytes) {
    if (!bytes.startsWith(QByteArrayView("II*\0", 4)) && !bytes.startsWith(QByteArrayView("MM\0*", 4)))
        return std::nullopt;
    const TiffBytes file(bytes, bytes[0] == 'M');
    const auto directory = file.at(4, 4);
    const auto entries = directory ? file.at(*directory, 2) : std::nullopt;
    if (!entries)
        return std::nullopt;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    for (qsizetype index = 0; index < *entries && !(width && height); ++index) {
        const qsizetype entry = qsizetype(*directory) + 2 + index * kEntrySize;
        const auto tag = file.at(entry, 2);
        if (!tag)
            return std::nullopt;
        if (*tag == kWidthTag && !width)
            width = entryValue(file, entry);
        else if (*tag == kHeightTag && !height)
            height = entryValue(file, entry);
    }
    if (!width || !height)
        return std::nullopt;
    return std::uint64_t(*width) * *height;
}

} // namespace cocoa::imageio
