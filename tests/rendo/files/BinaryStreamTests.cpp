// BinaryStream: typed values in both byte orders, positions, the end of the file, and creating or
// changing files.

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/BinaryStream.h"
#include "tests/rendo/files/FilesFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace {

using BinaryStreamTest = kivo::test::FilesTest;

TEST_F(BinaryStreamTest, TypedValuesRoundTripInBothByteOrders) {
    for (bool littleEndian : { true, false }) {
        auto out = rendo::BinaryStream::Create(item("values.bin"), true);
        out->setLittleEndian(littleEndian);
        out->WriteInt8(-8);
        out->WriteInt16(-1600);
        out->WriteInt32(-320000);
        out->WriteInt64(-6400000000LL);
        out->WriteUInt8(200);
        out->WriteUInt16(60000);
        out->WriteUInt32(4000000000U);
        out->WriteUInt64(18000000000000000000ULL);
        out->WriteSingle(1.5f);
        out->WriteDouble(-2.25);
        out->WriteBoolean(true);
        out->Close();

        auto in = rendo::BinaryStream::Open(item("values.bin"));
        in->setLittleEndian(littleEndian);
        EXPECT_EQ(in->Length(), 1 + 2 + 4 + 8 + 1 + 2 + 4 + 8 + 4 + 8 + 1);
        EXPECT_EQ(in->ReadInt8(), -8);
        EXPECT_EQ(in->ReadInt16(), -1600);
        EXPECT_EQ(in->ReadInt32(), -320000);
        EXPECT_EQ(in->ReadInt64(), -6400000000LL);
        EXPECT_EQ(in->ReadUInt8(), 200);
        EXPECT_EQ(in->ReadUInt16(), 60000);
        EXPECT_EQ(in->ReadUInt32(), 4000000000U);
        EXPECT_EQ(in->ReadUInt64(), 18000000000000000000ULL);
        EXPECT_EQ(in->ReadSingle(), 1.5f);
        EXPECT_EQ(in->ReadDouble(), -2.25);
        EXPECT_TRUE(in->ReadBoolean());
        EXPECT_TRUE(in->EndOfFile());
    }
}

TEST_F(BinaryStreamTest, LittleEndianChoosesTheByteOrderOnDisk) {
    auto out = rendo::BinaryStream::Create(item("order.bin"));
    out->setLittleEndian(false);
    out->WriteUInt32(0x01020304);
    out->setLittleEndian(true);
    out->WriteUInt32(0x01020304);
    out->Close();
    EXPECT_EQ(readFile("order.bin"), "\x01\x02\x03\x04\x04\x03\x02\x01");
}

TEST_F(BinaryStreamTest, ReadingPastTheEndRaisesInsteadOfInventingAValue) {
    writeFile("six.bin", "abcdef");
    auto stream = rendo::BinaryStream::Open(item("six.bin"));
    stream->setPosition(4);
    try {
        stream->ReadInt32();
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), ENODATA);
    }
    EXPECT_EQ(stream->Position(), 4);
    const rendo::String rest = stream->Read(100);
    EXPECT_EQ(rest.bytes(), "ef");
    EXPECT_EQ(rest.Encoding(), rendo::TextEncoding::None);
    EXPECT_TRUE(stream->EndOfFile());
    EXPECT_EQ(stream->Read(10).bytes(), "");
    EXPECT_THROW(stream->Read(-1), rendo::OutOfBoundsException);
    EXPECT_THROW(stream->setPosition(-1), rendo::OutOfBoundsException);
}

TEST_F(BinaryStreamTest, WritingPastTheEndFillsTheGapWithZeros) {
    auto stream = rendo::BinaryStream::Create(item("gap.bin"));
    stream->Write("ab");
    stream->setPosition(5);
    stream->WriteUInt8('z');
    EXPECT_EQ(stream->Length(), 6);
    stream->setPosition(0);
    EXPECT_EQ(stream->Read(6).bytes(), std::string("ab\0\0\0z", 6));
    stream->setLength(3);
    EXPECT_EQ(stream->Length(), 3);
    stream->Close();
    EXPECT_EQ(readFile("gap.bin"), std::string("ab\0", 3));
}

TEST_F(BinaryStreamTest, OpenForWritingChangesTheFileInPlace) {
    writeFile("data.bin", "0123456789");
    auto stream = rendo::BinaryStream::Open(item("data.bin"), true);
    stream->setPosition(3);
    EXPECT_EQ(stream->Read(2).bytes(), "34");
    stream->Write("xy");
    stream->setPosition(0);
    EXPECT_EQ(stream->Read(10).bytes(), "01234xy789");
    stream->Close();
    EXPECT_EQ(readFile("data.bin"), "01234xy789");
}

TEST_F(BinaryStreamTest, AStreamOpenedForReadingRefusesToWrite) {
    writeFile("data.bin", "0123");
    auto stream = rendo::BinaryStream::Open(item("data.bin"));
    try {
        stream->WriteInt8(1);
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), EBADF);
    }
    EXPECT_THROW(stream->setLength(0), rendo::IOException);
    EXPECT_EQ(readFile("data.bin"), "0123");
}

TEST_F(BinaryStreamTest, CreateReplacesAnExistingFileOnlyWhenAskedAndOnlyOnClose) {
    writeFile("data.bin", "old");
    try {
        rendo::BinaryStream::Create(item("data.bin"));
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), EEXIST);
    }
    auto stream = rendo::BinaryStream::Create(item("data.bin"), true);
    stream->Write("new");
    stream->Flush();
    EXPECT_EQ(readFile("data.bin"), "old");
    stream->Close();
    EXPECT_EQ(readFile("data.bin"), "new");
    EXPECT_EQ(entries(), std::vector<std::string> { "data.bin" });
}

TEST_F(BinaryStreamTest, AnInterruptedCreateKeepsTheOldFileAndAnUnclosedOneCommits) {
    writeFile("data.bin", "old");
    try {
        auto stream = rendo::BinaryStream::Create(item("data.bin"), true);
        stream->Write("partial");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFile("data.bin"), "old");

    rendo::BinaryStream::Create(item("data.bin"), true)->Write("complete");
    EXPECT_EQ(readFile("data.bin"), "complete");
    EXPECT_EQ(entries(), std::vector<std::string> { "data.bin" });
}

TEST_F(BinaryStreamTest, OpenRaisesTheSystemErrorForMissingFilesAndFolders) {
    std::filesystem::create_directory(path("folder"));
    for (const auto& [name, error] : { std::pair { "missing", ENOENT }, std::pair { "folder", EISDIR } }) {
        try {
            rendo::BinaryStream::Open(item(name));
            ADD_FAILURE() << name;
        } catch (const rendo::IOException& exception) {
            EXPECT_EQ(exception.ErrorNumber(), error) << name;
        }
    }
    EXPECT_THROW(rendo::BinaryStream::Create(nullptr), rendo::NilObjectException);
}

} // namespace
