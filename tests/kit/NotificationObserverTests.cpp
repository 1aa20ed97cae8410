#include "kit/util/NotificationObserver.h"
#include "tests/kit/KitTest.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace kivo::test {
namespace {

using KIVO::NSNotificationCenterReceivedMessage;

// What the recording centres were sent, as "add <name>" and "remove <name>".
std::vector<std::string> s_sent;

void recordAdd(id self, SEL cmd, id observer, SEL selector, id name, id object) {
    s_sent.push_back("add " + text(name));
    objc_super super { self, objc_getClass("NSNotificationCenter") };
    objc_msgSendSuper<void>(&super, cmd, observer, selector, name, object);
}

void recordRemove(id self, SEL cmd, id observer, id name, id object) {
    s_sent.push_back("remove " + text(name));
    objc_super super { self, objc_getClass("NSNotificationCenter") };
    objc_msgSendSuper<void>(&super, cmd, observer, name, object);
}

// A notification centre of its own that records what the bridge asks of it.
id makeRecordingCenter() {
    static Class recording = [] {
        Class made =
            objc_allocateClassPair(objc_getClass("NSNotificationCenter"), "KitTestRecordingCenter", 0);
        class_addMethod(made, sel_registerName("addObserver:selector:name:object:"), &recordAdd, "v@:@:@@");
        class_addMethod(made, sel_registerName("removeObserver:name:object:"), &recordRemove, "v@:@@@");
        objc_registerClassPair(made);
        return made;
    }();
    return objc_autorelease(objc::send<id>(objc::send<id>(recording, "alloc"_sel), "init"_sel));
}

// Handlers that log what they receive.
std::vector<std::string> s_received;
void first(rendo::String name, id) {
    s_received.push_back("first " + name.str());
}
void second(rendo::String name, id) {
    s_received.push_back("second " + name.str());
}
void raising(rendo::String, id) {
    throw std::runtime_error("the handler failed");
}

class NotificationObserverTest : public KitTest {
protected:
    NotificationObserverTest() {
        s_sent.clear();
        s_received.clear();
    }
    ~NotificationObserverTest() override {
        for (const auto& [name, handler] : m_added)
            KIVO::NSNotificationCenterRemoveObserver(center, name, handler, nil);
        tick();
    }

    // A notification name of this test's own: registrations outlive the test in the kit's state.
    std::string named(const std::string& name) const {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name() + ("." + name);
    }

    void add(const std::string& name, const NSNotificationCenterReceivedMessage& handler) {
        KIVO::NSNotificationCenterAddObserver(center, name, handler, nil);
        m_added.emplace_back(name, handler);
    }
    void remove(const std::string& name, const NSNotificationCenterReceivedMessage& handler) {
        KIVO::NSNotificationCenterRemoveObserver(center, name, handler, nil);
        auto found = std::ranges::find_if(
            m_added, [&](const auto& added) { return added.first == name && added.second == handler; });
        if (found != m_added.end())
            m_added.erase(found);
    }

    void post(const std::string& name) const {
        objc::send<void>(center, "postNotificationName:object:"_sel, ns(name), nil);
    }
    static void tick() { KIVO::NSNotificationObserverCheckMessages(nullptr); }

    id center = makeRecordingCenter();

private:
    std::vector<std::pair<std::string, NSNotificationCenterReceivedMessage>> m_added;
};

TEST_F(NotificationObserverTest, OneObservationPerNameAndHandlersInTheirOrder) {
    const std::string name = named("changed");
    add(name, &first);
    add(name, &second);
    EXPECT_EQ(s_sent, std::vector<std::string> { "add " + name });
    post(name);
    EXPECT_TRUE(s_received.empty()) << "nothing runs inside the posting call";
    tick();
    EXPECT_EQ(s_received, (std::vector<std::string> { "first " + name, "second " + name }));
    s_received.clear();
    tick();
    EXPECT_TRUE(s_received.empty()) << "the queue is empty after a tick";
}

TEST_F(NotificationObserverTest, RemovingTheLastHandlerStopsTheObservation) {
    const std::string name = named("changed");
    add(name, &first);
    add(name, &second);
    remove(name, &first);
    EXPECT_EQ(s_sent, std::vector<std::string> { "add " + name });
    remove(name, &second);
    EXPECT_EQ(s_sent, (std::vector<std::string> { "add " + name, "remove " + name }));
    post(name);
    tick();
    EXPECT_TRUE(s_received.empty());
    add(name, &first);
    EXPECT_EQ(s_sent.back(), "add " + name) << "observed again";
}

TEST_F(NotificationObserverTest, AHandlerAddedTwiceAndRemovedOnceIsCalledOnce) {
    const std::string name = named("changed");
    add(name, &first);
    add(name, &first);
    remove(name, &first);
    post(name);
    tick();
    EXPECT_EQ(s_received, std::vector<std::string> { "first " + name });
}

TEST_F(NotificationObserverTest, RemovingAHandlerNeverAddedIsLogged) {
    const std::string name = named("changed");
    add(name, &first);
    remove(name, &second);
    remove(named("never"), &second);
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "KIVO.NSNotificationCenterRemoveObserver can't remove observer "
                                         "as I can't location the methodToCall." });
    post(name);
    tick();
    EXPECT_EQ(s_received, std::vector<std::string> { "first " + name });
}

TEST_F(NotificationObserverTest, MethodsBoundToAnObjectCompareByObjectAndMethod) {
    struct Listener : rendo::Object {
        void received(rendo::String name, id) { s_received.push_back(tag + " " + name.str()); }
        std::string tag;
    };
    auto one = rendo::New<Listener>();
    one->tag = "one";
    auto two = rendo::New<Listener>();
    two->tag = "two";
    const std::string name = named("changed");
    add(name, NSNotificationCenterReceivedMessage::WeakBind(one, &Listener::received));
    add(name, NSNotificationCenterReceivedMessage::WeakBind(two, &Listener::received));
    remove(name, NSNotificationCenterReceivedMessage::WeakBind(one, &Listener::received));
    post(name);
    tick();
    EXPECT_EQ(s_received, std::vector<std::string> { "two " + name });
}

TEST_F(NotificationObserverTest, TheFirstCentreOfANameIsTheOneObserved) {
    const std::string name = named("changed");
    id other = makeRecordingCenter();
    add(name, &first);
    KIVO::NSNotificationCenterAddObserver(other, name, &second, nil);
    EXPECT_EQ(s_sent, std::vector<std::string> { "add " + name });
    objc::send<void>(other, "postNotificationName:object:"_sel, ns(name), nil);
    tick();
    EXPECT_TRUE(s_received.empty()) << "the other centre is not observed";
    KIVO::NSNotificationCenterRemoveObserver(other, name, &second, nil);
}

TEST_F(NotificationObserverTest, ArrivalsWaitForTheTickInTheirOrder) {
    const std::string a = named("a"), b = named("b");
    add(a, &first);
    add(b, &second);
    post(a);
    post(b);
    post(a);
    tick();
    EXPECT_EQ(s_received, (std::vector<std::string> { "first " + a, "second " + b, "first " + a }));
}

TEST_F(NotificationObserverTest, ANameWhoseHandlersWentIsLoggedAndSkipped) {
    const std::string gone = named("gone"), kept = named("kept");
    add(gone, &first);
    add(kept, &second);
    post(gone);
    post(kept);
    remove(gone, &first);
    tick();
    EXPECT_EQ(s_received, std::vector<std::string> { "second " + kept });
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "KIVO.NSNotificationObserverCheckMessages no handler for the "
                                         "notifcation \"" +
                                         gone + "\"." });
}

TEST_F(NotificationObserverTest, NotificationsPostedOnOtherThreadsArriveOnTheMainThread) {
    const std::string name = named("fromThreads");
    std::atomic<int> calls { 0 };
    std::thread::id mainThread = std::this_thread::get_id();
    static std::thread::id s_calledOn;
    add(
        name, +[](rendo::String, id) {
            s_calledOn = std::this_thread::get_id();
            s_received.push_back("x");
        });
    std::vector<std::thread> posters;
    for (int index = 0; index < 4; ++index)
        posters.emplace_back([&] {
            objc::AutoreleasePool pool;
            for (int count = 0; count < 25; ++count)
                post(name);
            ++calls;
        });
    for (auto& poster : posters)
        poster.join();
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(runUntil([] { return s_received.size() == 100; }))
        << "the 500 ms timer hands them over";
    EXPECT_EQ(s_calledOn, mainThread);
}

TEST_F(NotificationObserverTest, ARaisingHandlerLeavesTheRestForTheNextTick) {
    const std::string failing = named("failing"), later = named("later");
    add(failing, &raising);
    add(failing, &second);
    add(later, &first);
    id sent = objc::send<id>(NSClassFromString("NSNotification"), "notificationWithName:object:"_sel,
                             ns(failing), nil);
    objc_retain(sent);
    const NSUInteger retained = objc::send<NSUInteger>(sent, "retainCount"_sel);
    objc::send<void>(center, "postNotification:"_sel, sent);
    post(later);
    EXPECT_THROW(tick(), std::runtime_error);
    EXPECT_TRUE(s_received.empty()) << "the raising handler's notification goes no further";
    EXPECT_EQ(objc::send<NSUInteger>(sent, "retainCount"_sel), retained) << "released once";
    tick();
    EXPECT_EQ(s_received, std::vector<std::string> { "first " + later })
        << "delivered once, on the next tick";
    objc_release(sent);
}

} // namespace
} // namespace kivo::test
