// TextInputStream and TextOutputStream: line endings, encodings, errors, and the safe replacement
// of a file by TextOutputStream.Create.

#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/BinaryStream.h"
#include "platform/rendo/files/TextInputStream.h"
#include "platform/rendo/files/TextOutputStream.h"
#include "tests/rendo/files/FilesFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

class TextStreamTest : public kivo::test::FilesTest {
protected:
    std::vector<std::string> readLines(const std::string& relative) const {
        auto stream = rendo::TextInputStream::Open(item(relative));
        std::vector<std::string> lines;
        while (!stream->EndOfFile())
            lines.push_back(stream->ReadLine().str());
        return lines;
    }
};

TEST_F(TextStreamTest, ReadLineSplitsAtEveryKindOfLineEnding) {
    const struct {
        const char* name;
        std::string contents;
        std::vector<std::string> lines;
    } cases[] = {
        { "newline", "a\nb\n", { "a", "b" } },
        { "CR LF", "a\r\nb", { "a", "b" } },
        { "CR", "a\rb\r", { "a", "b" } },
        { "empty lines", "a\n\n\r\n\rb", { "a", "", "", "", "b" } },
        { "CR then CR LF", "a\r\r\nb", { "a", "", "b" } },
        { "empty file", "", {} },
        { "only an ending", "\r\n", { "" } },
    };
    for (const auto& c : cases) {
        writeFile("lines.txt", c.contents);
        EXPECT_EQ(readLines("lines.txt"), c.lines) << c.name;
    }
}

TEST_F(TextStreamTest, ACRLFSplitByTheReadAheadIsStillOneEnding) {
    // The stream reads ahead 64 KiB at a time: the CR ends one read and the LF starts the next.
    const std::string longLine(64 * 1024 - 1, 'x');
    writeFile("long.txt", longLine + "\r\nnext");
    EXPECT_EQ(readLines("long.txt"), (std::vector<std::string> { longLine, "next" }));
}

TEST_F(TextStreamTest, ByteOrderMarksChooseTheEncodingAndAreSkipped) {
    writeFile("utf16.txt", std::string("\xFF\xFEh\0i\0\r\0\n\0z\0", 12));
    auto stream = rendo::TextInputStream::Open(item("utf16.txt"));
    EXPECT_EQ(stream->Encoding(), rendo::TextEncoding::UTF16LE);
    EXPECT_EQ(stream->ReadLine().str(), "hi");
    EXPECT_EQ(stream->ReadLine().str(), "z");
    EXPECT_TRUE(stream->EndOfFile());

    writeFile("utf8.txt", "\xEF\xBB\xBFplain");
    EXPECT_EQ(rendo::TextInputStream::Open(item("utf8.txt"))->ReadAll().bytes(), "plain");
}

TEST_F(TextStreamTest, ReadAllReturnsWhatReadLineLeft) {
    writeFile("text.txt", "first\nsecond\nthird");
    auto stream = rendo::TextInputStream::Open(item("text.txt"));
    EXPECT_EQ(stream->ReadLine().str(), "first");
    EXPECT_EQ(stream->ReadAll().str(), "second\nthird");
    EXPECT_TRUE(stream->EndOfFile());
    EXPECT_EQ(stream->ReadLine().str(), "");
}

TEST_F(TextStreamTest, AClosedStreamRefusesToRead) {
    writeFile("text.txt", "data");
    auto stream = rendo::TextInputStream::Open(item("text.txt"));
    stream->Close();
    stream->Close();
    try {
        stream->ReadLine();
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), EBADF);
    }
}

TEST_F(TextStreamTest, OpeningWhatCannotBeReadRaisesTheSystemError) {
    fs::create_directory(path("folder"));
    writeFile("locked", "x");
    fs::permissions(path("locked"), fs::perms::none);
    const struct {
        const char* name;
        std::function<void()> open;
        int error;
        bool bypassedByRoot;
    } cases[] = {
        { "read a missing file", [&] { rendo::TextInputStream::Open(item("missing")); }, ENOENT, false },
        { "read a folder", [&] { rendo::TextInputStream::Open(item("folder")); }, EISDIR, false },
        { "read without permission", [&] { rendo::TextInputStream::Open(item("locked")); }, EACCES, true },
        { "create a folder", [&] { rendo::TextOutputStream::Create(item("folder")); }, EISDIR, false },
        { "create in a missing folder", [&] { rendo::TextOutputStream::Create(item("missing/new")); }, ENOENT,
          false },
        { "create over a locked file", [&] { rendo::TextOutputStream::Create(item("locked")); }, EACCES,
          true },
        { "append to a folder", [&] { rendo::TextOutputStream::Append(item("folder")); }, EISDIR, false },
    };
    for (const auto& c : cases) {
        if (c.bypassedByRoot && isRoot())
            continue;
        try {
            c.open();
            ADD_FAILURE() << c.name << ": no rendo::IOException";
        } catch (const rendo::IOException& error) {
            EXPECT_EQ(error.ErrorNumber(), c.error) << c.name << ": " << error.Message().bytes();
        }
    }
    EXPECT_THROW(rendo::TextInputStream::Open(nullptr), rendo::NilObjectException);
}

TEST_F(TextStreamTest, WriteLineEndsLinesWithTheDelimiter) {
    auto stream = rendo::TextOutputStream::Create(item("out.txt"));
    stream->WriteLine("one");
    stream->setDelimiter("\r\n");
    stream->WriteLine("two");
    stream->Write("three");
    stream->Close();
    EXPECT_EQ(readFile("out.txt"), "one\ntwo\r\nthree");
}

TEST_F(TextStreamTest, TextIsWrittenInTheStreamsEncoding) {
    auto stream = rendo::TextOutputStream::Create(item("out.txt"));
    stream->setEncoding(rendo::TextEncoding::UTF16LE);
    stream->WriteLine("hé");
    stream->Write(rendo::String(std::string("\x01\x02", 2), rendo::TextEncoding::None));
    stream->Close();
    EXPECT_EQ(readFile("out.txt"), std::string("h\0\xE9\0\n\0\x01\x02", 8));
}

TEST_F(TextStreamTest, AppendAddsToTheEndAndCreatesAMissingFile) {
    for (const char* line : { "first", "second" }) {
        auto stream = rendo::TextOutputStream::Append(item("log.txt"));
        stream->WriteLine(line);
        stream->Close();
    }
    EXPECT_EQ(readFile("log.txt"), "first\nsecond\n");
}

TEST_F(TextStreamTest, CreateChangesTheFileOnlyWhenClosed) {
    writeFile("doc.txt", "old");
    auto stream = rendo::TextOutputStream::Create(item("doc.txt"));
    stream->Write("new contents");
    stream->Flush();
    EXPECT_EQ(readFile("doc.txt"), "old");
    stream->Close();
    EXPECT_EQ(readFile("doc.txt"), "new contents");
    EXPECT_EQ(entries(), std::vector<std::string> { "doc.txt" });
}

TEST_F(TextStreamTest, AStreamThatGoesAwayUnclosedKeepsWhatWasWritten) {
    writeFile("doc.txt", "old");
    rendo::TextOutputStream::Create(item("doc.txt"))->Write("new");
    EXPECT_EQ(readFile("doc.txt"), "new");
}

TEST_F(TextStreamTest, AnExceptionThatInterruptsWritingLeavesTheOldFile) {
    writeFile("doc.txt", "old");
    try {
        auto stream = rendo::TextOutputStream::Create(item("doc.txt"));
        stream->Write("half of the new");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFile("doc.txt"), "old");
    EXPECT_EQ(entries(), std::vector<std::string> { "doc.txt" });
}

// Makes writes past `bytes` fail with EFBIG, as a full disk would fail them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limited { bytes, m_old.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int);
};

TEST_F(TextStreamTest, AFailedWriteLeavesTheOldFileWholeAndNoLeftovers) {
    writeFile("doc.txt", "old");
    auto stream = rendo::TextOutputStream::Create(item("doc.txt"));
    {
        FileSizeLimit limit(16);
        try {
            stream->Write(rendo::String(std::string(100 * 1024, 'x')));
            ADD_FAILURE() << "the write did not fail";
        } catch (const rendo::IOException& error) {
            EXPECT_EQ(error.ErrorNumber(), EFBIG);
        }
    }
    try {
        stream->Close();
        ADD_FAILURE() << "closing a failed stream reported success";
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), EFBIG);
    }
    stream.reset();
    EXPECT_EQ(readFile("doc.txt"), "old");
    EXPECT_EQ(entries(), std::vector<std::string> { "doc.txt" });
}

// Both replacing streams on a disk that fills up: the error reaches the caller, the old file stays
// whole, and no file appears where none was.
TEST_F(TextStreamTest, AFullDiskKeepsTheOldFileAndMakesNoNewOne) {
    const std::function<void(const rendo::Ref<rendo::FolderItem>&)> saves[] = {
        [](const rendo::Ref<rendo::FolderItem>& file) {
            auto stream = rendo::TextOutputStream::Create(file);
            stream->Write(rendo::String(std::string(4096, 't')));
            stream->Close();
        },
        [](const rendo::Ref<rendo::FolderItem>& file) {
            auto stream = rendo::BinaryStream::Create(file, true);
            stream->Write(rendo::String(std::string(4096, 'b')));
            stream->Close();
        },
    };
    for (const auto& save : saves) {
        writeFile("old.txt", "old");
        cocoa::setDiskSpaceForTesting(100);
        for (const char* name : { "old.txt", "new.txt" }) {
            try {
                save(item(name));
                ADD_FAILURE() << name << ": the save reported success";
            } catch (const rendo::IOException& error) {
                EXPECT_EQ(error.ErrorNumber(), ENOSPC) << name;
            }
        }
        cocoa::setDiskSpaceForTesting(std::nullopt);
        EXPECT_EQ(readFile("old.txt"), "old");
        EXPECT_EQ(entries(), std::vector<std::string> { "old.txt" });
    }
}

TEST_F(TextStreamTest, CreateKeepsTheReplacedFilesModeAndAliases) {
    writeFile("secret.txt", "old");
    fs::permissions(path("secret.txt"), fs::perms(0600));
    fs::create_symlink("secret.txt", path("alias.txt"));

    auto stream = rendo::TextOutputStream::Create(item("alias.txt"));
    stream->Write("new");
    stream->Close();
    EXPECT_TRUE(fs::is_symlink(path("alias.txt")));
    EXPECT_EQ(readFile("secret.txt"), "new");
    EXPECT_EQ(fs::status(path("secret.txt")).permissions(), fs::perms(0600));
}

} // namespace
