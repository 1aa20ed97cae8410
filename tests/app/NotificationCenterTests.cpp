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
    quits->reaction = [&](const rendo::String&) {
        vqNotificationCenter::stopListening(quits);
        throw rendo::OutOfBoundsException("row 9");
    };
    vqNotificationCenter::listen(quits, { "a" });
    vqNotificationCenter::listen(next, { "a" });
    vqNotificationCenter::listen(last, { "a" });
    vqNotificationCenter::send("a", nullptr, nullptr);
    ASSERT_TRUE(delivered(3));
    kivo::test::processEvents();
    EXPECT_EQ(rendo::System::debugLogLines(),
              (std::vector<rendo::String> {
                  "vqNotificationCenter.timerFired error while distributing message: row 9" }));
    EXPECT_EQ(log, (Log { "quits:a", "next:a", "last:a" }));
}

// A listener that stopped listening while being notified used to make the next one miss the
// notification: the delivery walked the live list as it shrank.
TEST_F(NotificationCenterTest, EveryListenerOfTheSendHearsItOnceWhateverListenersDoMeanwhile) {
    using Reaction =
        std::function<void(const rendo::Ref<CenterListener>& first, const rendo::Ref<CenterListener>& second,
                           const rendo::Ref<CenterListener>& late)>;
    struct Case {
        const char* name;
        Reaction reaction;
    };
    const Case cases[] = {
        { "the first stops listening",
          [](auto& first, auto&, auto&) { vqNotificationCenter::stopListening(first); } },
        { "the first removes the second",
          [](auto&, auto& second, auto&) { vqNotificationCenter::stopListening(second); } },
        { "the first leaves and comes back",
          [](auto& first, auto&, auto&) {
              vqNotificationCenter::stopListening(first);
              vqNotificationCenter::listen(first, { "a" });
          } },
        { "the first registers a newcomer",
          [](auto&, auto&, auto& late) { vqNotificationCenter::listen(late, { "a" }); } },
    };
    for (const auto& c : cases) {
        vqNotificationCenter::resetForTesting();
        log.clear();
        auto first = listener("first");
        auto second = listener("second");
        auto third = listener("third");
        auto late = listener("late");
        first->reaction = [&](const rendo::String&) {
            c.reaction(first, second, late);
            first->reaction = nullptr;
        };
        for (const auto& each : { first, second, third })
            vqNotificationCenter::listen(each, { "a" });
        vqNotificationCenter::send("a", nullptr, nullptr);
        ASSERT_TRUE(delivered(3)) << c.name;
        kivo::test::processEvents();
        EXPECT_EQ(log, (Log { "first:a", "second:a", "third:a" })) << c.name;
        EXPECT_TRUE(rendo::System::debugLogLines().empty()) << c.name;
    }
}

TEST_F(NotificationCenterTest, ANotificationGoesToTheListenersOfItsSendNotOfItsDelivery) {
    auto early = listener("early");
    auto late = listener("late");
    vqNotificationCenter::listen(early, { "a" });
    vqNotificationCenter::send("a", 1, nullptr);
    vqNotificationCenter::listen(late, { "a" });
    vqNotificationCenter::send("a", 2, nullptr);
    ASSERT_TRUE(delivered(3));
    kivo::test::processEvents();
    EXPECT_EQ(log, (Log { "early:a", "early:a", "late:a" }));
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
