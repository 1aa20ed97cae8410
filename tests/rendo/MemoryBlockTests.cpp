#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace rendo {
namespace {

TEST(MemoryBlock, TypedValuesRoundTripAtAnyOffset) {
    MemoryBlock block(32);
    for (bool littleEndian : { true, false }) {
        block.setLittleEndian(littleEndian);
        block.setInt8Value(1, -5);
        block.setInt16Value(3, -12345);
        block.setInt32Value(5, -123456789);
        block.setInt64Value(9, std::numeric_limits<std::int64_t>::min() + 7);
        block.setUInt16Value(17, 65000);
        block.setUInt32Value(19, 4000000000u);
        block.setDoubleValue(24, -2.25);
        EXPECT_EQ(block.Int8Value(1), -5);
        EXPECT_EQ(block.UInt8Value(1), 251);
        EXPECT_EQ(block.Int16Value(3), -12345);
        EXPECT_EQ(block.Int32Value(5), -123456789);
        EXPECT_EQ(block.Int64Value(9), std::numeric_limits<std::int64_t>::min() + 7);
        EXPECT_EQ(block.UInt16Value(17), 65000);
        EXPECT_EQ(block.UInt32Value(19), 4000000000u);
        EXPECT_EQ(block.DoubleValue(24), -2.25);
        block.setUInt64Value(24, std::numeric_limits<std::uint64_t>::max() - 1);
        EXPECT_EQ(block.UInt64Value(24), std::numeric_limits<std::uint64_t>::max() - 1);
        block.setSingleValue(28, 1.5f);
        EXPECT_EQ(block.SingleValue(28), 1.5f);
    }
}

TEST(MemoryBlock, LittleEndianChoosesTheByteOrder) {
    MemoryBlock block(4);
    EXPECT_TRUE(block.LittleEndian()) << "the machine's own order at first";
    block.setUInt32Value(0, 0x01020304);
    EXPECT_EQ(block.StringValue(0, 4).bytes(), "\x04\x03\x02\x01");
    block.setLittleEndian(false);
    EXPECT_EQ(block.UInt32Value(0), 0x04030201u);
    block.setUInt16Value(0, 0xABCD);
    EXPECT_EQ(block.Data()[0], 0xAB);
    EXPECT_EQ(block.Data()[1], 0xCD);
}

TEST(MemoryBlock, AccessOutsideTheBlockRaises) {
    MemoryBlock block(8);
    EXPECT_THROW(block.Int32Value(5), OutOfBoundsException);
    EXPECT_THROW(block.Int8Value(-1), OutOfBoundsException);
    EXPECT_THROW(block.setInt64Value(1, 0), OutOfBoundsException);
    EXPECT_THROW(block.DoubleValue(std::numeric_limits<std::int64_t>::max()), OutOfBoundsException)
        << "offset plus size must not overflow";
    EXPECT_THROW(block.StringValue(4, 5), OutOfBoundsException);
    EXPECT_THROW(block.StringValue(0, -1), OutOfBoundsException);
    EXPECT_THROW(block.setStringValue(6, "abc"), OutOfBoundsException);
    EXPECT_NO_THROW(block.Int32Value(4));
    EXPECT_EQ(block.StringValue(8, 0).bytes(), "");
    EXPECT_THROW(MemoryBlock(-1), InvalidArgumentException);
    try {
        block.Int32Value(6);
    } catch (const OutOfBoundsException& error) {
        EXPECT_EQ(error.Message(), "MemoryBlock: 4 bytes at offset 6 lie outside its 8 bytes.");
    }
}

TEST(MemoryBlock, StringsAndCStrings) {
    const MemoryBlock bytes(String(std::string("ab\0c", 4), TextEncoding::None));
    EXPECT_EQ(bytes.Size(), 4);
    EXPECT_EQ(bytes.StringValue(0, 4).bytes(), std::string("ab\0c", 4))
        << "zero bytes are data like any other";

    MemoryBlock buffer(12);
    buffer.setCString(0, "héllo");
    EXPECT_EQ(buffer.CString(0).bytes(), "héllo");
    EXPECT_EQ(buffer.CString(0).Encoding(), TextEncoding::None);
    EXPECT_EQ(buffer.CString(6).bytes(), "") << "offset 6 holds the terminator";
    buffer.setStringValue(8, "abcd");
    EXPECT_THROW(buffer.CString(8), OutOfBoundsException) << "no zero byte before the end";
    EXPECT_EQ(buffer.StringValue(1, 2).bytes(), "\xc3\xa9");
}

TEST(MemoryBlock, ResizingKeepsTheBytesThatFit) {
    MemoryBlock block(String("abcdef"));
    block.setSize(3);
    EXPECT_EQ(block.StringValue(0, 3).bytes(), "abc");
    block.setSize(5);
    EXPECT_EQ(block.StringValue(0, 5).bytes(), std::string("abc\0\0", 5));
    block.setSize(0);
    EXPECT_EQ(block.Size(), 0);
    EXPECT_NO_THROW(block.setStringValue(0, ""));
    EXPECT_THROW(block.setSize(-2), InvalidArgumentException);
}

} // namespace
} // namespace rendo
