#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/SingleInstance.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/System.h"
#include "tests/rendo/app/ApplicationFixture.h"
#include "tests/support/Harness.h"

#include <QTimer>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>

namespace rendo {
namespace {

using kivo::test::ApplicationTest;

// A running instance in this process; later launches are played by a thread, since the running
// instance answers from the event loop.
class SingleInstanceTest : public ApplicationTest {
protected:
    SingleInstanceTest() {
        app->HandleAppleEvent = [this](Ref<AppleEvent> event, String, String eventID) {
            std::string entry = eventID.str();
            if (auto files = event->DescListParam("----"))
                for (std::int64_t i = 1; i <= files->Count(); ++i)
                    entry += " " + files->StringItem(i).str();
            log.push_back(entry);
            return false;
        };
        app->OpenDocument = [this](Ref<FolderItem> file) {
            log.push_back("OpenDocument " + file->NativePath().str());
        };
    }

    std::filesystem::path socketPath() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return SingleInstance::socketPathFor(std::string("test.") + info->name());
    }

    // Launches "later" in a thread and waits for its answer.
    bool launchLater(std::vector<String> files) {
        auto answer = std::async(std::launch::async, [path = socketPath(), files] {
            return SingleInstance::forward(path, files);
        });
        EXPECT_TRUE(kivo::test::runUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return answer.get();
    }

    // Sends raw bytes as a later launch would, and answers what came back.
    std::string sendRaw(std::string bytes) {
        auto answer = std::async(std::launch::async, [path = socketPath(), bytes] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            std::string reply;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                ::shutdown(fd, SHUT_WR);
                char buffer[16];
                for (ssize_t count; (count = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    reply.append(buffer, static_cast<std::size_t>(count));
            }
            ::close(fd);
            return reply;
        });
        EXPECT_TRUE(kivo::test::runUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return answer.get();
    }

    SingleInstance running { socketPath(),
                             [this](const Ref<AppleEvent>& event) { app->deliverAppleEvent(event); } };
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsDocumentsToTheRunningInstance) {
    ASSERT_TRUE(running.claim({}));
    ASSERT_TRUE(running.isListening());
    EXPECT_TRUE(launchLater({ "/tmp/notes.txt", "/tmp/movie.mov" }));
    ASSERT_TRUE(kivo::test::runUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log,
              (std::vector<std::string> { "odoc /tmp/notes.txt /tmp/movie.mov", "OpenDocument /tmp/notes.txt",
                                          "OpenDocument /tmp/movie.mov" }));
    EXPECT_EQ(std::filesystem::status(socketPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SingleInstanceTest, ALaterLaunchWithoutDocumentsAsksToReopen) {
    ASSERT_TRUE(running.claim({}));
    EXPECT_TRUE(launchLater({}));
    ASSERT_TRUE(kivo::test::runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string> { "rapp" });
}

TEST_F(SingleInstanceTest, ASocketLeftByAnEndedInstanceIsTakenOver) {
    {
        SingleInstance ended(socketPath(), [](const Ref<AppleEvent>&) {});
        ASSERT_TRUE(ended.claim({}));
        // The socket of a process that ended without tidying up.
        ::unlink(socketPath().c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath().c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    EXPECT_FALSE(SingleInstance::forward(socketPath(), {}));
    EXPECT_TRUE(running.claim({}));
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(launchLater({}));
}

std::string framed(const std::string& payload, std::uint32_t length) {
    std::string bytes { static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                        static_cast<char>(length >> 8), static_cast<char>(length) };
    return bytes + payload;
}

std::string framed(const std::string& payload) {
    return framed(payload, static_cast<std::uint32_t>(payload.size()));
}

TEST_F(SingleInstanceTest, RequestsThatAreNotWellFormedAreDropped) {
    ASSERT_TRUE(running.claim({}));
    const std::pair<const char*, std::string> requests[] = {
        { "not JSON", framed("open everything") },
        { "unknown event", framed(R"({"event":"quit"})") },
        { "relative path", framed(R"({"event":"odoc","files":["notes.txt"]})") },
        { "path not text", framed(R"({"event":"odoc","files":[42]})") },
        { "no files", framed(R"({"event":"odoc","files":[]})") },
        { "unknown key", framed(R"({"event":"rapp","shell":"rm -rf ~"})") },
        { "too long", framed("", 64 * 1024 * 1024) },
        { "cut short", framed(R"({"event":"rapp"})").substr(0, 10) },
    };
    for (const auto& [name, bytes] : requests) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sendRaw(bytes), "");
    }
    EXPECT_EQ(sendRaw(framed(R"({"event":"rapp"})")), "1") << "the channel still works";
    ASSERT_TRUE(kivo::test::runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string> { "rapp" });
}

int openDescriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

// A later launch's end of the channel, connected and not yet heard.
int connectTo(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

void sendAll(int fd, const std::string& bytes) {
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

TEST_F(SingleInstanceTest, AtMostSixteenLaterLaunchesAreReadAtOnce) {
    // Every peer was taken at once, with up to 1 MiB held for each: 900 peers announcing 1 MiB raised
    // the resident memory from 205 to 483 MiB.
    ASSERT_TRUE(running.claim({}));
    const int before = openDescriptors();
    std::vector<int> peers;
    for (int i = 0; i < 16; ++i)
        peers.push_back(connectTo(socketPath()));
    const int waiting = connectTo(socketPath());
    sendAll(waiting, framed(R"({"event":"rapp"})"));
    // All seventeen wait to be accepted: without a limit the first turn of the loop takes them all.
    ASSERT_TRUE(kivo::test::runUntil([&] { return openDescriptors() >= before + 17 + 16; }));
    kivo::test::processEvents();
    EXPECT_EQ(openDescriptors(), before + 17 + 16);
    EXPECT_TRUE(log.empty());

    ::close(peers.front());
    ASSERT_TRUE(kivo::test::runUntil([&] { return !log.empty(); })) << "a place freed is taken again";
    EXPECT_EQ(log, std::vector<std::string> { "rapp" });
    std::for_each(peers.begin() + 1, peers.end(), ::close);
    ::close(waiting);
}

std::size_t linesContaining(const std::string& text) {
    const auto lines = System::debugLogLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const String& line) {
        return line.str().find(text) != std::string::npos;
    }));
}

TEST_F(SingleInstanceTest, RunningOutOfDescriptorsPausesAcceptingUntilThereAreSome) {
    // accept failed with EMFILE, and the level-triggered notifier fired again at once, at full speed,
    // for as long as the later launch waited.
    ASSERT_TRUE(running.claim({}));
    // First a launch taken as usual, and a timer: the sanitizers need descriptors to learn the kinds
    // of objects they meet for the first time, so everything the loop does happens once before.
    EXPECT_EQ(sendRaw(framed(R"({"event":"rapp"})")), "1");
    bool fired = false;
    QTimer::singleShot(1, [&] { fired = true; });
    ASSERT_TRUE(kivo::test::runUntil([&] { return fired && !log.empty(); }));
    log.clear();

    const int waiting = connectTo(socketPath());
    sendAll(waiting, framed(R"({"event":"rapp"})"));
    System::clearDebugLog();
    rlimit original {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit lowered = original;
    lowered.rlim_cur = std::min<rlim_t>(original.rlim_cur, 512);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::dup(waiting)) >= 0;)
        fillers.push_back(fd);
    const int exhausted = errno;
    for (int turn = 0; turn < 50; ++turn)
        kivo::test::processEvents();
    std::for_each(fillers.begin(), fillers.end(), ::close);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &original), 0);
    ASSERT_EQ(exhausted, EMFILE);

    EXPECT_EQ(linesContaining("cannot take a later launch for now"), 1u);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(kivo::test::runUntil([&] { return !log.empty(); })) << "accepting resumes";
    EXPECT_EQ(log, std::vector<std::string> { "rapp" });
    ::close(waiting);
}

} // namespace
} // namespace rendo
