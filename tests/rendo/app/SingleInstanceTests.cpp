#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/SingleInstance.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/System.h"
#include "tests/rendo/app/ApplicationFixture.h"
#include "tests/support/Harness.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

} // namespace
} // namespace rendo
