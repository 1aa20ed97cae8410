#include "kit/notifications/vqNotificationCenter.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/UnhandledException.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records "<id>:<name>" for every notification it receives, then runs its reaction.
class CenterListener : public rendo::Object, public vqNotificationListener {
public:
    CenterListener(std::string id, Log& log)
        : m_id(std::move(id))
        , m_log(log) {}

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        m_log.push_back(m_id + ":" + name.str());
        lastValue = value;
        lastSender = sender;
        if (reaction)
            reaction(name);
    }

    std::function<void(const rendo::String&)> reaction;
    rendo::Variant lastValue;
    rendo::Variant lastSender;

private:
    std::string m_id;
    Log& m_log;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenterTest() {
        vqNotificationCenter::resetForTesting();
        rendo::System::clearDebugLog();
    }
    ~NotificationCenterTest() override { vqNotificationCenter::resetForTesting(); }

    rendo::Ref<CenterListener> listener(const std::string& id) { return rendo::New<CenterListener>(id, log); }
    bool delivered(std::size_t count) {
        return kivo::test::runUntil([&] { return log.size() >= count; });
    }

    Log log;
};

TEST_F(NotificationCenterTest, DeliversAfterTheSenderReturnsInSendOrderAcrossNames) {
    auto first = listener("first");
    auto second = listener("second");
    vqNotificationCenter::listen(first, { "a", "b" });
    vqNotificationCenter::listen(second, { "b" });
    vqNotificationCenter::send("b", 1, nullptr);
    vqNotificationCenter::send("a", 2, nullptr);
    vqNotificationCenter::send("unheard", 3, nullptr);
    EXPECT_TRUE(log.empty()) << "delivery is deferred";
    ASSERT_TRUE(delivered(3));
    kivo::test::processEvents();
    EXPECT_EQ(log, (Log { "first:b", "second:b", "first:a" }));
    EXPECT_EQ(first->lastValue.IntegerValue(), 2);
}

TEST_F(NotificationCenterTest, AListenerIsRegisteredOncePerName) {
    auto once = listener("once");
    vqNotificationCenter::listen(once, { "a", "a" });
    vqNotificationCenter::listen(once, { "a" });
    vqNotificationCenter::send("a", nullptr, nullptr);
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(delivered(2));
    kivo::test::processEvents();
    EXPECT_EQ(log, (Log { "once:a", "once:a" }));
}

TEST_F(NotificationCenterTest, SkipsListenersThatAreGoneAndThoseThatStopped) {
    auto stays = listener("stays");
    auto leaves = listener("leaves");
    auto stops = listener("stops");
    vqNotificationCenter::listen(leaves, { "a" });
    vqNotificationCenter::listen(stops, { "a" });
    vqNotificationCenter::listen(stays, { "a" });
    leaves.reset();
    vqNotificationCenter::stopListening(stops);
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(delivered(1));
    kivo::test::processEvents();
    EXPECT_EQ(log, (Log { "stays:a" }));
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
}

TEST_F(NotificationCenterTest, ASendDuringDeliveryComesAfterEveryoneHeardTheCurrentOne) {
    auto first = listener("first");
    auto second = listener("second");
    first->reaction = [](const rendo::String& name) {
        if (name == "a")
            vqNotificationCenter::send("b", nullptr, nullptr);
    };
    vqNotificationCenter::listen(first, { "a", "b" });
    vqNotificationCenter::listen(second, { "a", "b" });
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(delivered(4));
    EXPECT_EQ(log, (Log { "first:a", "second:a", "first:b", "second:b" }));
}

TEST_F(NotificationCenterTest, DropsWhatIsSentBeforeAnyoneListens) {
    vqNotificationCenter::send("a", nullptr, nullptr);
    auto late = listener("late");
    vqNotificationCenter::listen(late, { "a" });
    vqNotificationCenter::send("b", nullptr, nullptr);
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(delivered(1));
    kivo::test::processEvents();
    EXPECT_EQ(log, (Log { "late:a" }));
}

TEST_F(NotificationCenterTest, OutOfBoundsInAListenerIsLoggedAndDeliveryGoesOn) {
    auto quits = listener("quits");
    auto next = listener("next");
    auto last = listener("last");
    // Leaving from inside its own delivery shortens the list under the loop: the last position is
    // then past the end, which is logged too.
    quits->reaction = [&](const rendo::String&) {
        vqNotificationCenter::stopListening(quits);
        throw rendo::OutOfBoundsException("row 9");
    };
    vqNotificationCenter::listen(quits, { "a" });
    vqNotificationCenter::listen(next, { "a" });
    vqNotificationCenter::listen(last, { "a" });
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(kivo::test::runUntil([] { return rendo::System::debugLogLines().size() >= 2; }));
    const auto lines = rendo::System::debugLogLines();
    EXPECT_EQ(lines[0], "vqNotificationCenter.timerFired error while distributing message: row 9");
    EXPECT_TRUE(
        lines[1].str().starts_with("vqNotificationCenter.timerFired error while distributing message: "));
    EXPECT_EQ(log, (Log { "quits:a", "last:a" })) << "the entry that moved up under the loop is passed";
}

// A listener that raised used to leave the rest of the queue waiting for some later send.
TEST_F(NotificationCenterTest, ARaisingListenerDoesNotStrandTheQueue) {
    std::vector<std::string> reported;
    auto previous = rendo::setUnhandledExceptionHandler(
        [&](std::exception_ptr error) { reported.push_back(rendo::describeException(error)); });
    auto raises = listener("raises");
    raises->reaction = [](const rendo::String& name) {
        if (name == "boom")
            throw rendo::RuntimeException("listener failed");
    };
    auto after = listener("after");
    vqNotificationCenter::listen(raises, { "boom", "later" });
    vqNotificationCenter::listen(after, { "boom", "later" });
    vqNotificationCenter::send("boom", nullptr, nullptr);
    vqNotificationCenter::send("later", nullptr, nullptr);
    const bool done = delivered(3);
    rendo::setUnhandledExceptionHandler(previous);
    ASSERT_TRUE(done);
    EXPECT_EQ(log, (Log { "raises:boom", "raises:later", "after:later" }))
        << "the raising notification goes to no further listener; the next one arrives anyway";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("listener failed"), std::string::npos);
}

} // namespace
