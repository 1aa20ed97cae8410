#pragma once

// The framework's block of raw bytes, read and written at byte offsets. Multi-byte values use the
// byte order LittleEndian asks for (the machine's own at first). An access that does not lie wholly
// inside the block raises OutOfBoundsException.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace rendo {

class MemoryBlock : public Object {
public:
    // `size` zero bytes; a negative size raises InvalidArgumentException.
    explicit MemoryBlock(std::int64_t size = 0);
    // The string's stored bytes.
    explicit MemoryBlock(const String& bytes);

    std::int64_t Size() const { return static_cast<std::int64_t>(m_bytes.size()); }
    // Keeps the bytes that fit and fills new ones with zeros.
    void setSize(std::int64_t size);
    bool LittleEndian() const { return m_littleEndian; }
    void setLittleEndian(bool littleEndian) { m_littleEndian = littleEndian; }
    std::uint8_t* Data() { return m_bytes.data(); }
    const std::uint8_t* Data() const { return m_bytes.data(); }

    std::int8_t Int8Value(std::int64_t offset) const { return read<std::int8_t>(offset); }
    std::int16_t Int16Value(std::int64_t offset) const { return read<std::int16_t>(offset); }
    std::int32_t Int32Value(std::int64_t offset) const { return read<std::int32_t>(offset); }
    std::int64_t Int64Value(std::int64_t offset) const { return read<std::int64_t>(offset); }
    std::uint8_t UInt8Value(std::int64_t offset) const { return read<std::uint8_t>(offset); }
    std::uint16_t UInt16Value(std::int64_t offset) const { return read<std::uint16_t>(offset); }
    std::uint32_t UInt32Value(std::int64_t offset) const { return read<std::uint32_t>(offset); }
    std::uint64_t UInt64Value(std::int64_t offset) const { return read<std::uint64_t>(offset); }
    float SingleValue(std::int64_t offset) const { return read<float>(offset); }
    double DoubleValue(std::int64_t offset) const { return read<double>(offset); }

    void setInt8Value(std::int64_t offset, std::int8_t value) { write(offset, value); }
    void setInt16Value(std::int64_t offset, std::int16_t value) { write(offset, value); }
    void setInt32Value(std::int64_t offset, std::int32_t value) { write(offset, value); }
    void setInt64Value(std::int64_t offset, std::int64_t value) { write(offset, value); }
    void setUInt8Value(std::int64_t offset, std::uint8_t value) { write(offset, value); }
    void setUInt16Value(std::int64_t offset, std::uint16_t value) { write(offset, value); }
    void setUInt32Value(std::int64_t offset, std::uint32_t value) { write(offset, value); }
    void setUInt64Value(std::int64_t offset, std::uint64_t value) { write(offset, value); }
    void setSingleValue(std::int64_t offset, float value) { write(offset, value); }
    void setDoubleValue(std::int64_t offset, double value) { write(offset, value); }

    // `length` bytes from `offset`, as binary data without an encoding.
    String StringValue(std::int64_t offset, std::int64_t length) const;
    // Writes the string's stored bytes at `offset`.
    void setStringValue(std::int64_t offset, const String& bytes);
    // The bytes from `offset` up to the next zero byte, which must lie inside the block.
    String CString(std::int64_t offset) const;
    // Writes the string's bytes and a terminating zero byte.
    void setCString(std::int64_t offset, const String& text);

private:
    // The position of `length` bytes at `offset`, or OutOfBoundsException.
    std::size_t checkedRange(std::int64_t offset, std::int64_t length) const;
    void copyOut(std::int64_t offset, void* target, std::size_t length) const;
    void copyIn(std::int64_t offset, const void* source, std::size_t length);
    bool swapsBytes() const;
    static void reverse(void* bytes, std::size_t length);

    template <typename T> T read(std::int64_t offset) const {
        T value;
        copyOut(offset, &value, sizeof value);
        if (swapsBytes())
            reverse(&value, sizeof value);
        return value;
    }

    template <typename T> void write(std::int64_t offset, T value) {
        if (swapsBytes())
            reverse(&value, sizeof value);
        copyIn(offset, &value, sizeof value);
    }

    std::vector<std::uint8_t> m_bytes;
    bool m_littleEndian;
};

} // namespace rendo
