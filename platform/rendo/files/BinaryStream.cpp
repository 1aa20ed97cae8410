#include "platform/rendo/files/BinaryStream.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FolderItem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace rendo {

Ref<BinaryStream> BinaryStream::Open(const Ref<FolderItem>& file, bool readWrite) {
    const auto access = readWrite ? detail::FileHandle::Access::ReadWrite : detail::FileHandle::Access::Read;
    return Ref<BinaryStream>(
        new BinaryStream(detail::FileHandle::open(detail::streamPath(file, "BinaryStream.Open"), access)));
}

Ref<BinaryStream> BinaryStream::Create(const Ref<FolderItem>& file, bool overwrite) {
    return Ref<BinaryStream>(new BinaryStream(
        detail::FileHandle::replacing(detail::streamPath(file, "BinaryStream.Create"), overwrite)));
}

BinaryStream::BinaryStream(detail::FileHandle file)
    : m_file(std::make_unique<detail::FileHandle>(std::move(file))) {}

BinaryStream::~BinaryStream() {
    if (m_file->commitsOnDestruction())
        detail::closeFromDestructor([this] { Close(); }, m_file->path());
}

std::size_t BinaryStream::readInto(char* target, std::size_t size) {
    Flush();
    const std::int64_t cacheEnd = m_cacheStart + static_cast<std::int64_t>(m_cache.size());
    if (m_position < m_cacheStart || m_position + static_cast<std::int64_t>(size) > cacheEnd) {
        m_cacheStart = m_position;
        m_cache.resize(std::max(size, detail::kStreamChunk));
        m_cache.resize(m_file->readAt(m_position, m_cache.data(), m_cache.size()));
    }
    const auto offset = static_cast<std::size_t>(m_position - m_cacheStart);
    const std::size_t count = std::min(size, m_cache.size() - std::min(offset, m_cache.size()));
    std::memcpy(target, m_cache.data() + offset, count);
    m_position += static_cast<std::int64_t>(count);
    return count;
}

void BinaryStream::readExactly(char* target, std::size_t size) {
    const std::int64_t start = m_position;
    if (readInto(target, size) == size)
        return;
    m_position = start;
    detail::raiseFileError(
        ENODATA, "Cannot read " + std::to_string(size) + " bytes at " + std::to_string(start) + " of",
        m_file->path());
}

template <typename T> T BinaryStream::readNumber() {
    std::array<char, sizeof(T)> bytes;
    readExactly(bytes.data(), bytes.size());
    if (m_littleEndian != (std::endian::native == std::endian::little))
        std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

template <typename T> void BinaryStream::writeNumber(T value) {
    auto bytes = std::bit_cast<std::array<char, sizeof(T)>>(value);
    if (m_littleEndian != (std::endian::native == std::endian::little))
        std::reverse(bytes.begin(), bytes.end());
    writeBytes(std::string_view(bytes.data(), bytes.size()));
}

String BinaryStream::Read(std::int64_t count) {
    if (count < 0)
        throw OutOfBoundsException("BinaryStream.Read was asked for " + std::to_string(count) + " bytes.");
    // No more than the file holds, so a huge count cannot exhaust memory.
    std::string bytes(
        static_cast<std::size_t>(std::min(count, std::max<std::int64_t>(Length() - m_position, 0))), '\0');
    bytes.resize(readInto(bytes.data(), bytes.size()));
    return String(std::move(bytes), TextEncoding::None);
}

std::int8_t BinaryStream::ReadInt8() {
    return readNumber<std::int8_t>();
}
std::int16_t BinaryStream::ReadInt16() {
    return readNumber<std::int16_t>();
}
std::int32_t BinaryStream::ReadInt32() {
    return readNumber<std::int32_t>();
}
std::int64_t BinaryStream::ReadInt64() {
    return readNumber<std::int64_t>();
}
std::uint8_t BinaryStream::ReadUInt8() {
    return readNumber<std::uint8_t>();
}
std::uint16_t BinaryStream::ReadUInt16() {
    return readNumber<std::uint16_t>();
}
std::uint32_t BinaryStream::ReadUInt32() {
    return readNumber<std::uint32_t>();
}
std::uint64_t BinaryStream::ReadUInt64() {
    return readNumber<std::uint64_t>();
}
float BinaryStream::ReadSingle() {
    return readNumber<float>();
}
double BinaryStream::ReadDouble() {
    return readNumber<double>();
}
bool BinaryStream::ReadBoolean() {
    return readNumber<std::uint8_t>() != 0;
}

void BinaryStream::checkWritable() const {
    m_file->checkOpen();
    if (!m_file->isWritable())
        detail::raiseFileError(EBADF, "Cannot write to a stream opened for reading:", m_file->path());
}

void BinaryStream::writeBytes(std::string_view bytes) {
    checkWritable();
    m_cache.clear();
    if (!m_pending.empty() && m_position != m_pendingStart + static_cast<std::int64_t>(m_pending.size()))
        Flush();
    if (m_pending.empty())
        m_pendingStart = m_position;
    m_pending += bytes;
    m_position += static_cast<std::int64_t>(bytes.size());
    if (m_pending.size() >= detail::kStreamChunk)
        Flush();
}

void BinaryStream::Write(const String& bytes) {
    writeBytes(bytes.bytes());
}
void BinaryStream::WriteInt8(std::int8_t value) {
    writeNumber(value);
}
void BinaryStream::WriteInt16(std::int16_t value) {
    writeNumber(value);
}
void BinaryStream::WriteInt32(std::int32_t value) {
    writeNumber(value);
}
void BinaryStream::WriteInt64(std::int64_t value) {
    writeNumber(value);
}
void BinaryStream::WriteUInt8(std::uint8_t value) {
    writeNumber(value);
}
void BinaryStream::WriteUInt16(std::uint16_t value) {
    writeNumber(value);
}
void BinaryStream::WriteUInt32(std::uint32_t value) {
    writeNumber(value);
}
void BinaryStream::WriteUInt64(std::uint64_t value) {
    writeNumber(value);
}
void BinaryStream::WriteSingle(float value) {
    writeNumber(value);
}
void BinaryStream::WriteDouble(double value) {
    writeNumber(value);
}
void BinaryStream::WriteBoolean(bool value) {
    writeNumber<std::uint8_t>(value ? 1 : 0);
}

void BinaryStream::setPosition(std::int64_t position) {
    if (position < 0)
        throw OutOfBoundsException("A stream position cannot be negative (" + std::to_string(position) +
                                   ").");
    m_position = position;
}

std::int64_t BinaryStream::Length() const {
    const std::int64_t pendingEnd = m_pendingStart + static_cast<std::int64_t>(m_pending.size());
    return std::max(m_file->length(), m_pending.empty() ? 0 : pendingEnd);
}

void BinaryStream::setLength(std::int64_t length) {
    if (length < 0)
        throw OutOfBoundsException("A file length cannot be negative (" + std::to_string(length) + ").");
    checkWritable();
    Flush();
    m_cache.clear();
    m_file->setLength(length);
}

void BinaryStream::Flush() {
    m_file->checkOpen();
    if (!m_pending.empty())
        m_file->writeAt(m_pendingStart, std::exchange(m_pending, {}));
}

void BinaryStream::Close() {
    if (!m_file->isOpen())
        return;
    Flush();
    m_file->commit();
}

} // namespace rendo
