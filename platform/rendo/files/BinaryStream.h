#pragma once

// Reads and writes a file as bytes and typed numbers at a position.
//
// Open reads an existing file, or with readWrite changes it in place. Create writes safely, as
// TextOutputStream.Create does: a hidden temporary file beside the destination takes its place on
// Close, so the old file stays whole until then and for good when a write fails. Like that stream,
// one that goes away unclosed closes itself and keeps what was written, unless it is destroyed while
// an exception unwinds past it or after a write failed.
//
// Numbers use the byte order LittleEndian asks for, the machine's own at first, as MemoryBlock does.
// Reading a number past the end of the file raises IOException (ENODATA) instead of inventing a
// value; Read(count) answers fewer bytes there. Writing to a stream opened for reading raises
// IOException (EBADF).

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rendo {

class FolderItem;

namespace detail {
class FileHandle;
}

class BinaryStream : public Object {
public:
    // IOException for a missing file (ENOENT), a folder (EISDIR) or no permission (EACCES);
    // NilObjectException for a Nil item.
    static Ref<BinaryStream> Open(const Ref<FolderItem>& file, bool readWrite = false);
    // An existing file is replaced only with `overwrite`; otherwise IOException (EEXIST).
    static Ref<BinaryStream> Create(const Ref<FolderItem>& file, bool overwrite = false);
    ~BinaryStream() override;

    // Up to `count` bytes from Position, as binary data without an encoding.
    String Read(std::int64_t count);
    std::int8_t ReadInt8();
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint8_t ReadUInt8();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    bool ReadBoolean();

    // The string's stored bytes.
    void Write(const String& bytes);
    void WriteInt8(std::int8_t value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteUInt8(std::uint8_t value);
    void WriteUInt16(std::uint16_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteUInt64(std::uint64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteBoolean(bool value);

    bool LittleEndian() const { return m_littleEndian; }
    void setLittleEndian(bool littleEndian) { m_littleEndian = littleEndian; }
    std::int64_t Position() const { return m_position; }
    // Past the end is allowed: reading there finds nothing, writing there fills the gap with zeros.
    // A negative position raises OutOfBoundsException.
    void setPosition(std::int64_t position);
    std::int64_t Length() const;
    // Cuts or extends the file with zeros.
    void setLength(std::int64_t length);
    bool EndOfFile() const { return m_position >= Length(); }

    // Hands what was written to the system; a stream made by Create still replaces its file only on
    // Close.
    void Flush();
    void Close();

private:
    explicit BinaryStream(detail::FileHandle file);
    // Up to `size` bytes at Position; moves Position past them.
    std::size_t readInto(char* target, std::size_t size);
    // Exactly `size` bytes, or IOException (ENODATA) and Position unchanged.
    void readExactly(char* target, std::size_t size);
    void writeBytes(std::string_view bytes);
    template <typename T> T readNumber();
    template <typename T> void writeNumber(T value);
    void checkWritable() const;

    std::unique_ptr<detail::FileHandle> m_file;
    std::int64_t m_position { 0 };
    // Written bytes not yet handed to the system: a run that starts at m_pendingStart.
    std::string m_pending;
    std::int64_t m_pendingStart { 0 };
    // Bytes read ahead from m_cacheStart; dropped by every write.
    std::string m_cache;
    std::int64_t m_cacheStart { 0 };
    bool m_littleEndian { std::endian::native == std::endian::little };
};

} // namespace rendo
