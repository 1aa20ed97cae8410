#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/CommandLine.h"
#include "platform/rendo/system/Shell.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using rendo::Shell;
using rendo::String;
using Words = std::vector<String>;

TEST(CommandLine, SplitsWordsLikeAShellWithoutExpandingAnything) {
    struct Case {
        const char* name;
        const char* line;
        Words words;
    };
    const Case cases[] = {
        { "blanks separate",
          "  /usr/bin/defaults\tdelete  com.x ",
          { "/usr/bin/defaults", "delete", "com.x" } },
        { "double quotes group", R"(echo "a b" c)", { "echo", "a b", "c" } },
        { "single quotes keep backslashes", R"(echo 'a\"b')", { "echo", R"(a\"b)" } },
        { "escapes in double quotes", R"(echo "say \"hi\" \\ \n")", { "echo", R"(say "hi" \ \n)" } },
        { "backslash escapes a blank", R"(echo a\ b \')", { "echo", "a b", "'" } },
        { "quotes join a word", R"(echo pre"mid dle"'post')", { "echo", "premid dlepost" } },
        { "empty quotes are an argument", R"(echo "" '')", { "echo", "", "" } },
        { "shell syntax is plain text",
          "echo a;b | c && $(rm -rf ~) `x` *.txt > out",
          { "echo", "a;b", "|", "c", "&&", "$(rm", "-rf", "~)", "`x`", "*.txt", ">", "out" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(rendo::splitCommandLine(c.line), c.words) << c.name;
}

TEST(CommandLine, RejectsLinesItCannotSplit) {
    for (const char* bad : { "", "   ", R"(echo "open)", "echo 'open", R"(echo trailing\)" })
        EXPECT_THROW(rendo::splitCommandLine(bad), rendo::InvalidArgumentException) << bad;
}

TEST(Shell, RunsTheProgramWithItsArgumentsAndReportsItsStatus) {
    struct Case {
        const char* command;
        const char* result;
        int errorCode;
    };
    const Case cases[] = {
        { "/bin/echo a;b $(whoami) *", "a;b $(whoami) *\n", 0 },
        { R"(/bin/sh -c "echo out; echo err >&2; exit 3")", "out\nerr\n", 3 },
        { "/bin/sh -c 'kill -9 $$'", "", -1 },
    };
    auto shell = rendo::New<Shell>();
    for (const auto& c : cases) {
        shell->Execute(c.command);
        EXPECT_EQ(shell->Result(), c.result) << c.command;
        EXPECT_EQ(shell->ErrorCode(), c.errorCode) << c.command;
        EXPECT_EQ(shell->ExitCode(), c.errorCode) << c.command;
    }
}

TEST(Shell, ProgramThatCannotStartAnswers127Or126) {
    auto shell = rendo::New<Shell>();
    shell->Execute("/usr/bin/kivo-no-such-program", {});
    EXPECT_EQ(shell->ErrorCode(), 127);
    EXPECT_NE(shell->Result().str().find("/usr/bin/kivo-no-such-program"), std::string::npos);
    shell->Execute("kivo-no-such-program-on-the-path", {});
    EXPECT_EQ(shell->ErrorCode(), 127);
    const auto notAProgram = kivo::test::sandboxHome() / "not-a-program";
    std::ofstream(notAProgram) << "plain text\n";
    shell->Execute(notAProgram.string(), {}); // exists, but cannot run
    EXPECT_EQ(shell->ErrorCode(), 126);
}

TEST(Shell, PathsTheFileSystemCannotResolveAnswerLikeAMissingProgram) {
    // Checking such a path threw std::filesystem's filesystem_error out of Execute.
    const auto loop = kivo::test::sandboxHome() / "loop";
    std::filesystem::remove(loop);
    std::filesystem::create_symlink(loop, loop);
    struct Case {
        const char* name;
        std::string program;
        int errorCode;
    } cases[] = {
        { "a path too long", "/" + std::string(5000, 'a'), 127 },
        { "a link loop inside the path", (loop / "program").string(), 127 },
        { "a link loop as the program", loop.string(), 126 },
    };
    auto shell = rendo::New<Shell>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(shell->Execute(c.program, {}));
        EXPECT_EQ(shell->ErrorCode(), c.errorCode);
    }
}

TEST(Shell, ANulInTheProgramOrAnArgumentIsRefused) {
    // The word reached the program cut short at the NUL.
    const std::string nul(1, '\0');
    auto shell = rendo::New<Shell>();
    EXPECT_THROW(shell->Execute("/bin/echo" + nul + "x", {}), rendo::InvalidArgumentException);
    EXPECT_THROW(shell->Execute("/bin/echo", { "a" + nul + "b" }), rendo::InvalidArgumentException);
    EXPECT_THROW(shell->Execute(String("/bin/echo a" + nul + "b")), rendo::InvalidArgumentException);
    shell->Execute("/bin/echo", { "ab" });
    EXPECT_EQ(shell->Result(), "ab\n");
}

TEST(Shell, SubstituteRunsOnlyInPlaceOfAMissingProgram) {
    Shell::registerSubstitute("/usr/bin/kivo-missing-defaults", "/bin/echo");
    Shell::registerSubstitute("/bin/true", "/bin/echo");
    auto shell = rendo::New<Shell>();
    shell->Execute("/usr/bin/kivo-missing-defaults delete com.example.kivo");
    EXPECT_EQ(shell->Result(), "delete com.example.kivo\n");
    shell->Execute("/bin/true ignored");
    EXPECT_EQ(shell->Result(), ""); // the real program exists, so it runs
    Shell::unregisterSubstitute("/usr/bin/kivo-missing-defaults");
    Shell::unregisterSubstitute("/bin/true");
    shell->Execute("/usr/bin/kivo-missing-defaults delete com.example.kivo");
    EXPECT_EQ(shell->ErrorCode(), 127);
    EXPECT_THROW(Shell::registerSubstitute("defaults", "/bin/echo"), rendo::InvalidArgumentException);
}

TEST(Shell, SynchronousRunWorksOnAWorkerThread) {
    String result;
    std::thread([&] {
        auto shell = rendo::New<Shell>();
        shell->Execute("/bin/echo from a worker");
        result = shell->Result();
    }).join();
    EXPECT_EQ(result, "from a worker\n");
}

TEST(Shell, AsynchronousRunRaisesDataAvailableThenCompleted) {
    auto shell = rendo::New<Shell>();
    std::weak_ptr<Shell> watch = shell;
    shell->setMode(Shell::Modes::Asynchronous);
    String read;
    bool completed = false;
    int codeAtCompletion = 0;
    shell->DataAvailable = [&] { read += shell->ReadAll(); };
    shell->Completed = [&] {
        completed = true;
        codeAtCompletion = shell->ErrorCode();
        read += shell->ReadAll();
    };
    shell->Execute(R"(/bin/sh -c "echo one; echo two; exit 4")");
    EXPECT_TRUE(shell->IsRunning());
    EXPECT_THROW(shell->Execute("/bin/true"), rendo::UnsupportedOperationException);
    ASSERT_TRUE(kivo::test::runUntil([&] { return completed; }));
    EXPECT_FALSE(shell->IsRunning());
    EXPECT_EQ(codeAtCompletion, 4);
    EXPECT_EQ(read, "one\ntwo\n");
    EXPECT_EQ(shell->Result(), "one\ntwo\n");
}

TEST(Shell, AsynchronousProgramThatCannotStartCompletesLater) {
    auto shell = rendo::New<Shell>();
    shell->setMode(Shell::Modes::Asynchronous);
    bool completed = false;
    shell->Completed = [&] { completed = true; };
    shell->Execute("/usr/bin/kivo-no-such-program", {});
    EXPECT_FALSE(completed); // never inside Execute
    ASSERT_TRUE(kivo::test::runUntil([&] { return completed; }));
    EXPECT_EQ(shell->ErrorCode(), 127);
}

TEST(Shell, CloseEndsARunningProgram) {
    auto shell = rendo::New<Shell>();
    shell->setMode(Shell::Modes::Asynchronous);
    bool completed = false;
    shell->Completed = [&] { completed = true; };
    shell->Execute("/bin/sleep 60");
    shell->Close();
    ASSERT_TRUE(kivo::test::runUntil([&] { return completed; }));
    EXPECT_EQ(shell->ErrorCode(), -1);
}

} // namespace
