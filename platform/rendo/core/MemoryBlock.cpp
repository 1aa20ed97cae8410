#include "platform/rendo/core/MemoryBlock.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace rendo {

namespace {

std::size_t checkedSize(std::int64_t size) {
    if (size < 0)
        throw InvalidArgumentException("MemoryBlock: the size " + std::to_string(size) + " is negative.");
    return static_cast<std::size_t>(size);
}

} // namespace

MemoryBlock::MemoryBlock(std::int64_t size)
    : m_bytes(checkedSize(size))
    , m_littleEndian(std::endian::native == std::endian::little) {}

MemoryBlock::MemoryBlock(const String& bytes)
    : m_bytes(bytes.bytes().begin(), bytes.bytes().end())
    , m_littleEndian(std::endian::native == std::endian::little) {}

void MemoryBlock::setSize(std::int64_t size) {
    m_bytes.resize(checkedSize(size));
}

std::size_t MemoryBlock::checkedRange(std::int64_t offset, std::int64_t length) const {
    if (offset < 0 || length < 0 || offset > Size() || length > Size() - offset)
        throw OutOfBoundsException("MemoryBlock: " + std::to_string(length) + " bytes at offset " +
                                   std::to_string(offset) + " lie outside its " + std::to_string(Size()) +
                                   " bytes.");
    return static_cast<std::size_t>(offset);
}

void MemoryBlock::copyOut(std::int64_t offset, void* target, std::size_t length) const {
    std::memcpy(target, m_bytes.data() + checkedRange(offset, static_cast<std::int64_t>(length)), length);
}

void MemoryBlock::copyIn(std::int64_t offset, const void* source, std::size_t length) {
    const std::size_t start = checkedRange(offset, static_cast<std::int64_t>(length));
    if (length > 0) // an empty block has no storage to copy into
        std::memcpy(m_bytes.data() + start, source, length);
}

bool MemoryBlock::swapsBytes() const {
    return m_littleEndian != (std::endian::native == std::endian::little);
}

void MemoryBlock::reverse(void* bytes, std::size_t length) {
    auto* begin = static_cast<std::uint8_t*>(bytes);
    std::reverse(begin, begin + length);
}

String MemoryBlock::StringValue(std::int64_t offset, std::int64_t length) const {
    const std::size_t start = checkedRange(offset, length);
    return String(
        std::string(m_bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    m_bytes.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(length))),
        TextEncoding::None);
}

void MemoryBlock::setStringValue(std::int64_t offset, const String& bytes) {
    copyIn(offset, bytes.bytes().data(), bytes.bytes().size());
}

String MemoryBlock::CString(std::int64_t offset) const {
    const std::size_t start = checkedRange(offset, 0);
    const auto end = std::find(m_bytes.begin() + static_cast<std::ptrdiff_t>(start), m_bytes.end(), 0);
    if (end == m_bytes.end())
        throw OutOfBoundsException("MemoryBlock: no zero byte ends the C string at offset " +
                                   std::to_string(offset) + ".");
    return String(std::string(m_bytes.begin() + static_cast<std::ptrdiff_t>(start), end), TextEncoding::None);
}

void MemoryBlock::setCString(std::int64_t offset, const String& text) {
    std::string bytes = text.bytes();
    bytes += '\0';
    copyIn(offset, bytes.data(), bytes.size());
}

} // namespace rendo
