#include "tests/cocoa/FoundationTest.h"

#include <string>
#include <vector>

namespace kivo::test {
namespace {

// Observers of a class made for the test: each writes its tag into a shared log when notified.
struct ObserverState {
    std::string tag;
    std::vector<std::string>* log = nullptr;
    std::function<void(id)> then;
};

objc::Ivars<ObserverState> s_observer;

Class observerClass() {
    static Class cls = [] {
        objc::ClassBuilder builder("KivoTestObserver", "NSObject");
        builder.storage(s_observer).method("observe:", [](id self, SEL, id notification) {
            ObserverState& state = s_observer(self);
            state.log->push_back(state.tag + ":" + text(objc::send<id>(notification, "name"_sel)));
            if (state.then)
                state.then(notification);
        });
        return builder.registerClass();
    }();
    return cls;
}

class NotificationCenter : public FoundationTest {
protected:
    void TearDown() override {
        for (id observer : m_observers) {
            objc::send<void>(center(), "removeObserver:"_sel, observer);
            objc_release(observer);
        }
    }

    static id center() { return objc::send<id>(classNamed("NSNotificationCenter"), "defaultCenter"_sel); }

    id observer(const std::string& tag, const char* name, id object = nil,
                std::function<void(id)> then = {}) {
        id made = objc::send<id>(reinterpret_cast<id>(observerClass()), "new"_sel);
        s_observer(made) = { tag, &m_log, std::move(then) };
        objc::send<void>(center(), "addObserver:selector:name:object:"_sel, made, "observe:"_sel,
                         name ? ns(name) : nil, object);
        m_observers.push_back(made);
        return made;
    }

    void post(const char* name, id object = nil) {
        objc::send<void>(center(), "postNotificationName:object:userInfo:"_sel, ns(name), object, nil);
    }

    std::vector<std::string> m_log;
    std::vector<id> m_observers;
};

TEST_F(NotificationCenter, DeliversInRegistrationOrderToMatchingObservers) {
    id sender = ns("sender");
    observer("first", "kivo.test.ping");
    observer("any", nullptr);
    observer("fromSender", "kivo.test.ping", sender);
    observer("second", "kivo.test.ping");
    observer("other", "kivo.test.pong");
    post("kivo.test.ping");
    EXPECT_EQ(m_log, (std::vector<std::string> { "first:kivo.test.ping", "any:kivo.test.ping",
                                                 "second:kivo.test.ping" }));
    m_log.clear();
    post("kivo.test.ping", sender);
    EXPECT_EQ(m_log, (std::vector<std::string> { "first:kivo.test.ping", "any:kivo.test.ping",
                                                 "fromSender:kivo.test.ping", "second:kivo.test.ping" }));
}

TEST_F(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalledAfterwards) {
    id second = nil;
    observer("first", "kivo.test.remove", nil,
             [&](id) { objc::send<void>(center(), "removeObserver:"_sel, second); });
    second = observer("second", "kivo.test.remove");
    // One added during delivery waits for the next post.
    observer("adder", "kivo.test.remove", nil, [&](id) {
        if (m_observers.size() == 3)
            observer("late", "kivo.test.remove");
    });
    post("kivo.test.remove");
    EXPECT_EQ(m_log, (std::vector<std::string> { "first:kivo.test.remove", "adder:kivo.test.remove" }));
    m_log.clear();
    post("kivo.test.remove");
    EXPECT_EQ(m_log, (std::vector<std::string> { "first:kivo.test.remove", "adder:kivo.test.remove",
                                                 "late:kivo.test.remove" }));
}

TEST_F(NotificationCenter, RemovalCanBeLimitedToANameAndBlocksObserveThroughATokenCarryingUserInfo) {
    id both = observer("both", "kivo.test.a");
    objc::send<void>(center(), "addObserver:selector:name:object:"_sel, both, "observe:"_sel,
                     ns("kivo.test.b"), nil);
    objc::send<void>(center(), "removeObserver:name:object:"_sel, both, ns("kivo.test.a"), nil);
    std::vector<std::string> seen;
    id block = objc::makeBlock<void, id>([&](id notification) {
        id info = objc::send<id>(notification, "userInfo"_sel);
        seen.push_back(text(objc::send<id>(info, "objectForKey:"_sel, ns("detail"))));
    });
    id token = objc::send<id>(center(), "addObserverForName:object:queue:usingBlock:"_sel, ns("kivo.test.b"),
                              nil, nil, block);
    objc_release(block);
    post("kivo.test.a");
    objc::send<void>(center(), "postNotificationName:object:userInfo:"_sel, ns("kivo.test.b"), nil,
                     cocoa::makeNSDictionary({ { ns("detail"), ns("carried") } }));
    EXPECT_EQ(m_log, (std::vector<std::string> { "both:kivo.test.b" }));
    EXPECT_EQ(seen, (std::vector<std::string> { "carried" }));
    objc::send<void>(center(), "removeObserver:"_sel, token);
    post("kivo.test.b");
    EXPECT_EQ(seen.size(), 1u);
    id notification = objc::send<id>(classNamed("NSNotification"),
                                     "notificationWithName:object:userInfo:"_sel, ns("n"), both, nil);
    EXPECT_EQ(text(objc::send<id>(notification, "name"_sel)), "n");
    EXPECT_EQ(objc::send<id>(notification, "object"_sel), both);
    EXPECT_EQ(objc::send<id>(notification, "userInfo"_sel), nil);
}

} // namespace
} // namespace kivo::test
