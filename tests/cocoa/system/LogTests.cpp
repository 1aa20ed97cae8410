#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/foundation/system/detail/LogFile.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <QCoreApplication>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <sstream>

namespace kivo::test {
namespace {

using Log = FoundationTest;

TEST_F(Log, NSLogFormatsItsArgumentsIntoTheRecord) {
    cocoa::clearLogLines();
    NSLog(ns("%@"), ns("- launched version: 2.1%d (45)"));
    NSLog(ns("100%% of %s: %d, %lu, %@ and %@"), "them", -3, NSUInteger(7), ns("text"), nil);
    NSLog(ns("plain"));
    EXPECT_EQ(cocoa::logLines(),
              (std::vector<std::string> { "- launched version: 2.1%d (45)",
                                          "100% of them: -3, 7, text and (null)", "plain" }));
}

TEST_F(Log, AFormatNeverReadsWhatWasNotPassed) {
    cocoa::clearLogLines();
    for (const auto& action : std::vector<std::function<void()>> {
             [] { NSLog(ns("%@ and %@"), ns("one")); },
             [] { NSLog(ns("%d"), ns("an object")); },
             [] { NSLog(ns("%n")); },
             [] { NSLog(ns("%")); },
         })
        EXPECT_EQ(raised(action).name, "NSInvalidArgumentException");
    EXPECT_TRUE(cocoa::logLines().empty());
}

// A person running the program is not shown its diagnostics unless asked; the log file in the
// user's Library/Logs keeps them either way.
TEST_F(Log, ALineGoesToTheLogFileAndToTheTerminalOnlyWhenAsked) {
    EXPECT_EQ(cocoa::logFilePath().parent_path(),
              std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "Logs");
    const auto logged = [] {
        std::ifstream file(cocoa::logFilePath());
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const struct {
        const char* asked;
        bool shown;
    } cases[] = { { nullptr, false }, { "", false }, { "0", false }, { "1", true } };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "unset");
        if (c.asked)
            setenv("KIVO_LOG_TO_TERMINAL", c.asked, 1);
        else
            unsetenv("KIVO_LOG_TO_TERMINAL");
        const std::string line = "Log.terminal case " + std::to_string(index++);
        ::testing::internal::CaptureStderr();
        NSLog(ns("%s"), line.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown ? line + "\n" : "");
        EXPECT_NE(logged().find(" " + line + "\n"), std::string::npos) << logged();
    }
    unsetenv("KIVO_LOG_TO_TERMINAL");
}

// What a regular file holds; "" for anything else (a FIFO would wait for a writer).
std::string contentsOf(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path))
        return {};
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A log file of its own folder, with the limit of a few lines. The folder starts empty, so a case
// repeated in one process finds nothing its last run left.
struct LogCase {
    explicit LogCase(const std::string& name)
        : folder(sandboxHome() / "log-files" / name) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path path = folder / "KIVO.log";
    std::filesystem::path aside = folder / "KIVO.old.log";
};

constexpr std::uintmax_t kSmallLogLimit = 1000;

// Whatever outside hands put at the log's name is never written through: a FIFO (which would
// block the launch, or take the lines), a link to a file of the user's (dangling, it would be made;
// a hard link passed the checks, and the file took the lines and lost its mode) or a folder is set
// aside, and the lines go to a new regular file.
TEST_F(Log, WhatIsNoRegularFileAtTheLogsNameIsSetAside) {
    using Type = std::filesystem::file_type;
    const struct {
        const char* name;
        Type aside;
        bool linksNotes;
    } cases[] = {
        { "a FIFO with a reader", Type::fifo, false }, { "a FIFO", Type::fifo, false },
        { "a link to a file", Type::symlink, true },   { "a dangling link", Type::symlink, false },
        { "a hard link", Type::regular, true },        { "a folder", Type::directory, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCase log(c.name);
        const std::filesystem::path notes = log.folder / "notes.txt";
        int reader = -1;
        if (c.aside == Type::fifo) {
            ASSERT_EQ(::mkfifo(log.path.c_str(), 0600), 0);
        }
        if (std::string_view(c.name) == "a FIFO with a reader")
            reader = ::open(log.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (c.linksNotes) {
            std::ofstream(notes) << "mine\n";
            ::chmod(notes.c_str(), 0755);
        }
        if (c.aside == Type::symlink)
            std::filesystem::create_symlink(notes, log.path);
        if (c.aside == Type::regular)
            std::filesystem::create_hard_link(notes, log.path);
        if (c.aside == Type::directory)
            std::filesystem::create_directory(log.path);
        cocoa::detail::LogFile(log.path, kSmallLogLimit).append("launched");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log.path)));
        EXPECT_NE(contentsOf(log.path).find(" launched\n"), std::string::npos);
        EXPECT_EQ(std::filesystem::symlink_status(log.aside).type(), c.aside);
        EXPECT_EQ(contentsOf(notes), c.linksNotes ? "mine\n" : "");
        EXPECT_EQ(std::filesystem::exists(notes), c.linksNotes);
        struct stat status {};
        if (c.linksNotes && ::stat(notes.c_str(), &status) == 0) {
            EXPECT_EQ(status.st_mode & 07777, 0755u);
        }
        if (reader >= 0) {
            char byte;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
            ::close(reader);
        }
    }
}

// A log left readable by others is the user's alone again, its lines kept.
TEST_F(Log, AnExistingLogBecomesTheUsersAlone) {
    const LogCase log("wide mode");
    std::ofstream(log.path) << "earlier\n";
    ::chmod(log.path.c_str(), 0666);
    cocoa::detail::LogFile(log.path, kSmallLogLimit).append("launched");
    struct stat status {};
    ASSERT_EQ(::stat(log.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_TRUE(contentsOf(log.path).starts_with("earlier\n"));
}

// A name with a line break in it stays inside its entry: each entry is one line.
TEST_F(Log, EachEntryIsOneLine) {
    const LogCase log("line breaks");
    const std::string forged = "opened /tmp/a\n2026-01-01T00:00:00.000 forged";
    cocoa::detail::LogFile(log.path, kSmallLogLimit).append(forged);
    const std::string written = contentsOf(log.path);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_TRUE(written.ends_with(" opened /tmp/a\\n2026-01-01T00:00:00.000 forged\n")) << written;
    const std::pair<std::string, std::string> escapes[] = {
        { "a\r\nb", "a\\r\\nb" },
        { "a\\nb", "a\\\\nb" },
        { "\v\f", "\\v\\f" },
        { "a\u2028b\u2029c\u0085", "a\\u2028b\\u2029c\\u0085" },
        { "caf\u00e9\tok", "caf\u00e9\tok" },
    };
    for (const auto& [entry, line] : escapes)
        EXPECT_EQ(cocoa::detail::escapedLineBreaks(entry), line) << entry;
}

// The log is held to its size within one process, and where the file set aside cannot be replaced
// (a folder at its name) too: it starts over.
TEST_F(Log, TheLogIsHeldToItsSize) {
    for (const bool asideIsAFolder : { false, true }) {
        SCOPED_TRACE(asideIsAFolder ? "a folder at the name set aside" : "within one process");
        const LogCase log(asideIsAFolder ? "aside folder" : "one process");
        if (asideIsAFolder) {
            std::filesystem::create_directory(log.aside);
            std::ofstream(log.path) << std::string(2 * kSmallLogLimit, 'x') << '\n';
        }
        cocoa::detail::LogFile file(log.path, kSmallLogLimit);
        const std::string entry(60, 'e');
        for (int line = 0; line < 100; ++line) {
            file.append(entry);
            ASSERT_LE(std::filesystem::file_size(log.path), kSmallLogLimit) << "line " << line;
        }
        EXPECT_EQ(std::filesystem::is_directory(log.aside), asideIsAFolder);
        if (!asideIsAFolder) {
            EXPECT_GT(std::filesystem::file_size(log.aside), kSmallLogLimit);
        }
    }
}

// Two processes appending to one log: each counted only its own lines, so both set the file aside,
// the second over the full file with the nearly empty one the first had just made, and went on
// appending to a file no longer there. The file is set aside once between them, and both follow the
// new one.
TEST_F(Log, ProcessesSharingTheLogSetItAsideOnce) {
    const LogCase log("two processes");
    cocoa::detail::LogFile first(log.path, kSmallLogLimit);
    cocoa::detail::LogFile second(log.path, kSmallLogLimit);
    const std::string entry(60, 'e');
    for (int line = 0; line < 100; ++line) {
        first.append(entry);
        second.append(entry);
        if (std::filesystem::exists(log.aside)) {
            ASSERT_GT(std::filesystem::file_size(log.aside), kSmallLogLimit) << "line " << line;
        }
    }
    first.append("last of the first");
    second.append("last of the second");
    const std::string kept = contentsOf(log.aside) + contentsOf(log.path);
    EXPECT_NE(kept.find(" last of the first\n"), std::string::npos);
    EXPECT_NE(kept.find(" last of the second\n"), std::string::npos);
}

// Another process at the log (tests/log-writer), started and stopped through its standard streams.
class LogProcess {
public:
    explicit LogProcess(const QStringList& arguments) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivo-log-writer"),
                        arguments);
    }
    ~LogProcess() {
        m_process.kill();
        m_process.waitForFinished();
    }
    LogProcess(const LogProcess&) = delete;
    LogProcess& operator=(const LogProcess&) = delete;

    // Whether the process printed `line` as its next line.
    bool says(const QByteArray& line) {
        return runUntil(
                   [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }) &&
               m_process.readLine().trimmed() == line;
    }
    void go() { tell(""); }
    void tell(const std::string& line) {
        m_process.write(QByteArray::fromStdString(line + "\n"));
        m_process.waitForBytesWritten();
    }
    // Ends its standard input and answers whether it then ended well.
    bool finishes() {
        m_process.closeWriteChannel();
        return runUntil([this] { return m_process.state() == QProcess::NotRunning; }) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

QStringList writerArguments(std::uintmax_t limit, int count, const char* tag) {
    return { "write", QString::number(limit), QString::number(count), tag };
}

// How many times each entry (a line less its time) is in `text`.
std::map<std::string, int> entriesIn(const std::string& text) {
    std::map<std::string, int> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        ++entries[line.substr(line.find(' ') + 1)];
    return entries;
}

// Past its size, setting the log aside waited for the lock on it while the process's log lock was
// held, so a reader's shared lock stopped every thread that logs, and a launch with a full log never
// showed its window. The lines go on into the full file, and the file is set aside at the first line
// after the lock is let go. Nothing bounded them meanwhile: 5,000 lines took a log of 1,000 bytes to
// 178 KB. Past four times its size the lines are dropped, and their count written once it is set aside.
TEST_F(Log, ALockHeldByAnotherProcessNeverStopsTheLines) {
    constexpr int kLines = 5000;
    const LogCase log("held by a reader");
    std::ofstream(log.path) << std::string(2 * kSmallLogLimit, 'x') << '\n';
    LogProcess reader({ "hold", QString::fromStdString(log.path.string()) });
    ASSERT_TRUE(reader.says("held"));
    cocoa::detail::LogFile file(log.path, kSmallLogLimit);
    auto written = std::async(std::launch::async, [&file] {
        for (int line = 0; line < kLines; ++line)
            file.append("while held " + std::to_string(line));
    });
    const bool returned = runUntil(
        [&written] { return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    ASSERT_TRUE(reader.finishes());
    ASSERT_TRUE(returned) << "the lines waited for the lock";
    EXPECT_FALSE(std::filesystem::exists(log.aside)) << "set aside under the reader";
    EXPECT_LE(std::filesystem::file_size(log.path), cocoa::detail::kHeldLimitFactor * kSmallLogLimit);
    const auto held = entriesIn(contentsOf(log.path));
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(held.count("while held " + std::to_string(line)), 1u) << line;

    file.append("let go");
    const auto kept = entriesIn(contentsOf(log.aside));
    const auto keptWhileHeld = std::count_if(
        kept.begin(), kept.end(), [](const auto& entry) { return entry.first.starts_with("while held "); });
    EXPECT_EQ(kept.count("while held " + std::to_string(keptWhileHeld - 1)), 1u)
        << "the first lines are kept";
    const std::string dropped =
        std::to_string(kLines - keptWhileHeld) +
        " lines dropped: the log was full and another process kept it from being set aside";
    EXPECT_EQ(entriesIn(contentsOf(log.path)),
              (std::map<std::string, int> { { dropped, 1 }, { "let go", 1 } }));
}

// Two processes writing at once across the size: without the lock both set the file aside, the
// second over the full file with the new one or emptying the full one, and lines were lost. Each
// round writes one size and a half, so the file is set aside exactly once and every line of both is
// kept, once.
TEST_F(Log, TwoProcessesWritingAtOnceSetTheLogAsideOnceAndKeepEveryLine) {
    constexpr std::uintmax_t kLimit = 80000;
    constexpr int kLinesEach = 2000;
    LogProcess first(writerArguments(kLimit, kLinesEach, "first"));
    LogProcess second(writerArguments(kLimit, kLinesEach, "second"));
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const LogCase log("two writers " + std::to_string(round));
        for (LogProcess* writer : { &first, &second }) {
            writer->tell(log.path.string());
            ASSERT_TRUE(writer->says("ready"));
        }
        first.go();
        second.go();
        ASSERT_TRUE(first.says("written"));
        ASSERT_TRUE(second.says("written"));
        ASSERT_GT(std::filesystem::file_size(log.aside), kLimit);
        auto kept = entriesIn(contentsOf(log.aside));
        for (const auto& [entry, count] : entriesIn(contentsOf(log.path)))
            kept[entry] += count;
        std::map<std::string, int> expected;
        for (int line = 0; line < kLinesEach; ++line) {
            expected["first " + std::to_string(line)] = 1;
            expected["second " + std::to_string(line)] = 1;
        }
        ASSERT_EQ(kept, expected);
    }
    ASSERT_TRUE(first.finishes());
    ASSERT_TRUE(second.finishes());
}

// A 10 MB line (a path read from a damaged record) went whole into the file, past its bound, and the
// record kept 1,000 lines of any size. A line is cut at 16 KB, at the start of a character, with a
// mark; the record is held to 1 MB, its newest lines kept.
TEST_F(Log, ALongLineIsCutAndTheRecordIsHeldToItsBytes) {
    constexpr std::size_t kLongest = 16 * 1024;
    std::string accented = "a";
    for (std::size_t i = 0; i < kLongest; ++i)
        accented += "\u00e9";
    const struct {
        const char* name;
        std::string text;
        std::size_t kept;
    } cases[] = {
        { "ASCII", "restoring /tmp/" + std::string(10 << 20, 'p'), kLongest },
        { "the bound inside a character", accented, kLongest - 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cocoa::clearLogLines();
        cocoa::writeLogLine(c.text);
        const std::string mark = "\u2026 (cut from " + std::to_string(c.text.size()) + " bytes)";
        const std::string line = c.text.substr(0, c.kept) + mark;
        // Compared whole but not printed: a failure would print megabytes.
        ASSERT_EQ(cocoa::logLines().size(), 1u);
        EXPECT_TRUE(cocoa::logLines()[0] == line) << "recorded " << cocoa::logLines()[0].size() << " bytes";
        EXPECT_NE(contentsOf(cocoa::logFilePath()).find(" " + line + "\n"), std::string::npos);
    }

    cocoa::clearLogLines();
    for (int line = 0; line < 100; ++line)
        cocoa::writeLogLine(std::to_string(line) + std::string(kLongest - 2, 'x'));
    const std::vector<std::string> lines = cocoa::logLines();
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    EXPECT_LE(bytes, std::size_t(1) << 20);
    EXPECT_GT(bytes, (std::size_t(1) << 20) - kLongest) << "the record keeps what fits";
    EXPECT_TRUE(lines.back().starts_with("99x"));
}

} // namespace
} // namespace kivo::test
