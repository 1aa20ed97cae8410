#include "platform/cocoa/imageio/TiffHeader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

namespace cocoa::imageio {

namespace {

constexpr std::uint16_t kWidthTag = 256;
constexpr std::uint16_t kHeightTag = 257;

// An integer type the library reads sizes as: the bytes of one value, and whether it is signed.
struct IntegerType {
    std::uint16_t type;
    int size;
    bool isSigned;
};

// BYTE, SBYTE, SHORT, SSHORT, LONG, SLONG, LONG8, SLONG8.
constexpr IntegerType kIntegerTypes[] = {
    { 1, 1, false }, { 6, 1, true }, { 3, 2, false },  { 8, 2, true },
    { 4, 4, false }, { 9, 4, true }, { 16, 8, false }, { 17, 8, true }
};

const IntegerType* integerType(std::uint64_t type) {
    const auto found = std::find_if(std::begin(kIntegerTypes), std::end(kIntegerTypes),
                                    [type](const IntegerType& integer) { return integer.type == type; });
    return found == std::end(kIntegerTypes) ? nullptr : found;
}

// The layout of a classic TIFF or a BigTIFF: how wide its offsets, entry counts and entries are.
struct TiffLayout {
    int offsetSize;
    int countSize;
    int entrySize;
};

constexpr TiffLayout kClassic { 4, 2, 12 };
constexpr TiffLayout kBig { 8, 8, 20 };

// Numbers of the file's byte order at given places, within the bytes.
class TiffBytes {
public:
    TiffBytes(const QByteArray& bytes, bool isBigEndian)
        : m_bytes(bytes)
        , m_isBigEndian(isBigEndian) {}

    std::optional<std::uint64_t> at(std::uint64_t offset, int size) const {
        if (offset > std::uint64_t(m_bytes.size()) ||
            std::uint64_t(m_bytes.size()) - offset < std::uint64_t(size))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int index = 0; index < size; ++index) {
            const auto byte = static_cast<std::uint8_t>(
                m_bytes[qsizetype(offset) + (m_isBigEndian ? index : size - 1 - index)]);
            value = value << 8 | byte;
        }
        return value;
    }

private:
    const QByteArray& m_bytes;
    bool m_isBigEndian;
};

// The width or height of the entry at `entry`: one value of an integer type, as the library takes it
// (not negative, within 32 bits). A value wider than the entry's value field (an 8-byte one in a
// classic TIFF) lies where the field points; a narrower one at the field's start.
std::optional<std::uint32_t> sizeValue(const TiffBytes& file, const TiffLayout& layout, std::uint64_t entry) {
    const auto type = file.at(entry + 2, 2);
    const auto count = file.at(entry + 4, layout.offsetSize);
    const IntegerType* integer = type ? integerType(*type) : nullptr;
    if (!integer || count != 1u)
        return std::nullopt;
    std::optional<std::uint64_t> place = entry + 4 + std::uint64_t(layout.offsetSize);
    if (integer->size > layout.offsetSize)
        place = file.at(*place, layout.offsetSize);
    if (!place)
        return std::nullopt;
    const auto bits = file.at(*place, integer->size);
    const bool isNegative = bits && integer->isSigned && (*bits >> (8 * integer->size - 1)) != 0;
    if (!bits || isNegative || *bits > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(*bits);
}

// Walks a file's directories, page after page.
class DirectoryWalk {
public:
    DirectoryWalk(const TiffBytes& file, const TiffLayout& layout)
        : m_file(file)
        , m_layout(layout) {}

    std::optional<DeclaredTiffPage> largest(std::uint64_t directory) {
        std::optional<DeclaredTiffPage> largest;
        std::unordered_set<std::uint64_t> seen;
        for (int page = 0; directory != 0 && page < kMostTiffPagesScanned && seen.insert(directory).second;
             ++page) {
            const auto entries = m_file.at(directory, m_layout.countSize);
            if (!entries)
                break;
            const auto declared = pageAt(directory, *entries, page);
            if (declared && (!largest || declared->pixels() > largest->pixels()))
                largest = declared;
            const auto next = m_file.at(
                entriesStart(directory) + *entries * std::uint64_t(m_layout.entrySize), m_layout.offsetSize);
            if (!next || m_scanned >= kMostTiffEntriesScanned)
                break;
            directory = *next;
        }
        return largest;
    }

private:
    std::uint64_t entriesStart(std::uint64_t directory) const {
        return directory + std::uint64_t(m_layout.countSize);
    }

    std::optional<DeclaredTiffPage> pageAt(std::uint64_t directory, std::uint64_t entries, int page) {
        std::optional<std::uint32_t> width;
        std::optional<std::uint32_t> height;
        bool seenWidth = false;
        bool seenHeight = false;
        for (std::uint64_t index = 0; index < entries && !(seenWidth && seenHeight); ++index) {
            if (++m_scanned > kMostTiffEntriesScanned)
                return std::nullopt;
            const std::uint64_t entry = entriesStart(directory) + index * std::uint64_t(m_layout.entrySize);
            const auto tag = m_file.at(entry, 2);
            if (!tag)
                return std::nullopt;
            // The library takes a tag's first entry.
            if (*tag == kWidthTag && !std::exchange(seenWidth, true))
                width = sizeValue(m_file, m_layout, entry);
            else if (*tag == kHeightTag && !std::exchange(seenHeight, true))
                height = sizeValue(m_file, m_layout, entry);
        }
        if (!width || !height)
            return std::nullopt;
        return DeclaredTiffPage { page, *width, *height };
    }

    const TiffBytes& m_file;
    const TiffLayout& m_layout;
    std::int64_t m_scanned = 0;
};

} // namespace

std::optional<DeclaredTiffPage> largestDeclaredTiffPage(const QByteArray& bytes) {
    const bool isLittle = bytes.startsWith(QByteArrayView("II", 2));
    if (!isLittle && !bytes.startsWith(QByteArrayView("MM", 2)))
        return std::nullopt;
    const TiffBytes file(bytes, !isLittle);
    const auto version = file.at(2, 2);
    // A BigTIFF names its offsets' size (8) and a zero before its first directory's offset.
    if (version == 42u)
        return DirectoryWalk(file, kClassic).largest(file.at(4, 4).value_or(0));
    if (version == 43u && file.at(4, 2) == 8u && file.at(6, 2) == 0u)
        return DirectoryWalk(file, kBig).largest(file.at(8, 8).value_or(0));
    return std::nullopt;
}

} // namespace cocoa::imageio
