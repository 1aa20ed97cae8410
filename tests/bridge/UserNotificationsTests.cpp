#include "bridge/notifications/UserNotifications.h"
#include "platform/cocoa/appkit/services/AppKitServices.h"
#include "tests/bridge/BridgeTest.h"

#include <QDBusConnection>

#include <string>
#include <vector>

namespace kivo::test {
namespace {

using bridge::userNotification;
using NoteRef = rendo::Ref<userNotification>;

const char* const kShouldPresent = "userNotificationCenter:shouldPresentNotification:";
const char* const kDidActivate = "userNotificationCenter:didActivateNotification:";

// Records what the centre forwarded, and answers shouldPresent with `present`.
class RecordingDelegate final : public bridge::userNotificationsDelegate {
public:
    bool UserNotification_shouldPresent(const NoteRef& note) override {
        presented.push_back(note->Handle());
        return present;
    }
    void UserNotification_didActivateNotification(const NoteRef& note) override {
        activated.push_back(note->Handle());
        titles.push_back(note->title().str());
    }

    bool present { true };
    std::vector<id> presented;
    std::vector<id> activated;
    std::vector<std::string> titles;
};

// Delivery goes to a bus that does not exist, so it fails quietly and nothing reaches a desktop.
class UserNotificationsTest : public BridgeTest {
protected:
    UserNotificationsTest() {
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), kNoBus);
        cocoa::setServicesBusForTesting(kNoBus.toStdString());
    }
    ~UserNotificationsTest() override {
        objc::send<void>(center(), "removeAllDeliveredNotifications"_sel);
        objc::send<void>(center(), "setDelegate:"_sel, nil);
        cocoa::setServicesBusForTesting({});
        QDBusConnection::disconnectFromBus(kNoBus);
    }

    static id center() { return userNotifications::defaultUserNotificationCenter(); }
    static id centerDelegate() { return objc::send<id>(center(), "delegate"_sel); }

    // A new notification, autoreleased.
    static id note(std::string_view title) {
        id made = objc_autorelease(make("NSUserNotification"));
        objc::send<void>(made, "setTitle:"_sel, ns(title));
        return made;
    }

    static std::size_t entriesOf(id instance) {
        std::size_t count = 0;
        for (const auto& entry : userNotifications::forwardingMap->map())
            count += entry->Left().IntegerValue() == objc::toInteger(instance);
        return count;
    }

    const QString kNoBus = QStringLiteral("kivo-bridge-test-no-bus");
};

TEST_F(UserNotificationsTest, RegisteringMakesTheDelegateClassOnce) {
    auto delegate = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(delegate);
    Class made = userNotifications::maDelegateClass;
    userNotifications::registerDelegate(delegate);

    EXPECT_EQ(userNotifications::maDelegateClass, made);
    EXPECT_EQ(made, objc_lookUpClass("VqNoteCenterDeleagte"));
    EXPECT_EQ(class_getSuperclass(made), objc_lookUpClass("NSObject"));
    const struct {
        const char* selector;
        const char* encoding;
    } methods[] = { { kShouldPresent, "B@:@@@" }, { kDidActivate, "v@:@@@" } };
    for (const auto& method : methods)
        EXPECT_STREQ(
            method_getTypeEncoding(class_getInstanceMethod(made, NSSelectorFromString(method.selector))),
            method.encoding)
            << method.selector;
    EXPECT_TRUE(isKindOf(centerDelegate(), "VqNoteCenterDeleagte"));
    userNotifications::unregisterDelegate(delegate);
    userNotifications::unregisterDelegate(delegate);
}

TEST_F(UserNotificationsTest, CallbacksReachTheDelegateWithTheNotification) {
    auto delegate = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(delegate);
    id shown = note("shown");
    const NSUInteger retains = retainCount(shown);

    for (bool present : { true, false }) {
        delegate->present = present;
        EXPECT_EQ(objc::send<BOOL>(centerDelegate(), kShouldPresent, center(), shown), present ? YES : NO);
    }
    objc::send<void>(centerDelegate(), kDidActivate, center(), shown);

    EXPECT_EQ(delegate->presented, (std::vector<id> { shown, shown }));
    EXPECT_EQ(delegate->activated, std::vector<id> { shown });
    EXPECT_EQ(delegate->titles, std::vector<std::string> { "shown" });
    // The wrapper made for each call gave its retain back.
    EXPECT_EQ(retainCount(shown), retains);
    userNotifications::unregisterDelegate(delegate);
}

TEST_F(UserNotificationsTest, OnlyTheDelegateRegisteredLastHearsTheCentre) {
    auto first = rendo::New<RecordingDelegate>();
    auto second = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(first);
    userNotifications::registerDelegate(second);

    objc::send<void>(centerDelegate(), kDidActivate, center(), note("one"));

    EXPECT_TRUE(first->activated.empty());
    EXPECT_EQ(second->activated.size(), 1u);
    userNotifications::unregisterDelegate(second);
    userNotifications::unregisterDelegate(first);
}

TEST_F(UserNotificationsTest, RegisteringTwiceMakesTwoInstancesEachUnregisterRemovesOne) {
    auto delegate = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(delegate);
    id older = centerDelegate();
    userNotifications::registerDelegate(delegate);
    id newer = centerDelegate();
    ASSERT_NE(older, newer);
    EXPECT_EQ(entriesOf(older) + entriesOf(newer), 2u);

    userNotifications::unregisterDelegate(delegate);
    EXPECT_EQ(entriesOf(older) + entriesOf(newer), 1u);
    userNotifications::unregisterDelegate(delegate);
    EXPECT_EQ(entriesOf(older) + entriesOf(newer), 0u);
    EXPECT_EQ(centerDelegate(), nil);
}

TEST_F(UserNotificationsTest, UnregisteringTheCurrentInstanceClearsTheCentresDelegate) {
    // The centre does not retain its delegate: it kept pointing at the released instance.
    auto delegate = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(delegate);
    userNotifications::unregisterDelegate(delegate);
    EXPECT_EQ(centerDelegate(), nil);
}

TEST_F(UserNotificationsTest, UnregisteringAnEarlierInstanceKeepsTheCurrentDelegate) {
    auto first = rendo::New<RecordingDelegate>();
    auto second = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(first);
    userNotifications::registerDelegate(second);
    id current = centerDelegate();

    userNotifications::unregisterDelegate(first);

    EXPECT_EQ(centerDelegate(), current);
    objc::send<void>(centerDelegate(), kDidActivate, center(), note("still heard"));
    EXPECT_EQ(second->activated.size(), 1u);
    userNotifications::unregisterDelegate(second);
}

TEST_F(UserNotificationsTest, UnregisteringAnUnknownDelegateDoesNothing) {
    auto known = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(known);
    id current = centerDelegate();

    userNotifications::unregisterDelegate(rendo::New<RecordingDelegate>());

    EXPECT_EQ(centerDelegate(), current);
    EXPECT_EQ(entriesOf(current), 1u);
    userNotifications::unregisterDelegate(known);
}

TEST_F(UserNotificationsTest, CallbacksOfADestroyedDelegateLogAndAnswerNo) {
    auto delegate = rendo::New<RecordingDelegate>();
    userNotifications::registerDelegate(delegate);
    id instance = centerDelegate();
    const std::string suffix = "VqNoteCenterDeleagte " + std::to_string(objc::toInteger(instance));
    delegate.reset();
    rendo::System::clearDebugLog();

    EXPECT_EQ(objc::send<BOOL>(instance, kShouldPresent, center(), note("lost")), NO);
    objc::send<void>(instance, kDidActivate, center(), note("lost"));

    EXPECT_EQ(logLines(), (std::vector<std::string> {
                              "userNotifications.shouldPresentNotification failed to forward: " + suffix,
                              "userNotifications.didActivateNotification failed to forward: " + suffix,
                          }));
    userNotifications::forwardingMap->unregister(objc::toInteger(instance));
    objc::send<void>(instance, "release"_sel);
}

TEST_F(UserNotificationsTest, NewNotificationIsOwnedByTheWrapperAlone) {
    auto wrapper = rendo::New<userNotification>();
    ASSERT_TRUE(isKindOf(wrapper->Handle(), "NSUserNotification"));
    EXPECT_EQ(retainCount(wrapper->Handle()), 1u);

    id existing = note("existing");
    const NSUInteger retains = retainCount(existing);
    {
        auto wrapped = rendo::New<userNotification>(existing);
        EXPECT_EQ(retainCount(existing), retains + 1);
    }
    EXPECT_EQ(retainCount(existing), retains);
}

TEST_F(UserNotificationsTest, TextPropertiesRoundTrip) {
    auto wrapper = rendo::New<userNotification>();
    const struct {
        void (userNotification::*set)(const rendo::String&);
        rendo::String (userNotification::*get)() const;
        const char* getter;
    } rows[] = {
        { &userNotification::setTitle, &userNotification::title, "title" },
        { &userNotification::setSubtitle, &userNotification::subtitle, "subtitle" },
        { &userNotification::setInformativeText, &userNotification::informativeText, "informativeText" },
        { &userNotification::setIdentifier, &userNotification::identifier, "identifier" },
        { &userNotification::setActionButtonTitle, &userNotification::actionButtonTitle,
          "actionButtonTitle" },
        { &userNotification::setOtherButtonTitle, &userNotification::otherButtonTitle, "otherButtonTitle" },
        { &userNotification::setSoundName, &userNotification::soundName, "soundName" },
    };
    for (const auto& row : rows) {
        const std::string value = std::string("Grüße ") + row.getter;
        ((*wrapper).*row.set)(rendo::String(value));
        EXPECT_EQ(((*wrapper).*row.get)().str(), value) << row.getter;
        EXPECT_EQ(text(objc::send<id>(wrapper->Handle(), row.getter)), value) << row.getter;
    }
}

TEST_F(UserNotificationsTest, ObjectAndFlagPropertiesPassThrough) {
    auto wrapper = rendo::New<userNotification>();
    id info = objc_autorelease(make("NSMutableDictionary"));
    id image = objc_autorelease(make("NSImage"));
    wrapper->setUserInfoNSDictionary(info);
    wrapper->setContentNSImage(image);
    wrapper->setHasActionButton(false);
    EXPECT_FALSE(wrapper->hasActionButton());
    wrapper->setHasActionButton(true);
    EXPECT_TRUE(wrapper->hasActionButton());
    EXPECT_EQ(wrapper->contentNSImage(), image);
    EXPECT_TRUE(objc::send<BOOL>(wrapper->userInfoNSDictionary(), "isEqual:"_sel, info));
}

TEST_F(UserNotificationsTest, AdditionalActionsInOrderAndNoneForAnEmptyList) {
    auto wrapper = rendo::New<userNotification>();
    wrapper->setAdditionalActions({});
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(wrapper->Handle(), "additionalActions"_sel), "count"_sel),
              0u);

    wrapper->setAdditionalActions({ rendo::New<rendo::Pair>(rendo::Variant(rendo::String("later")),
                                                            rendo::Variant(rendo::String("Remind me later"))),
                                    rendo::New<rendo::Pair>(rendo::Variant(rendo::String("never")),
                                                            rendo::Variant(rendo::String("Never"))) });

    id actions = objc::send<id>(wrapper->Handle(), "additionalActions"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(actions, "count"_sel), 2u);
    const struct {
        const char* identifier;
        const char* title;
    } expected[] = { { "later", "Remind me later" }, { "never", "Never" } };
    for (NSUInteger i = 0; i < 2; ++i) {
        id action = objc::send<id>(actions, "objectAtIndex:"_sel, i);
        EXPECT_EQ(text(objc::send<id>(action, "identifier"_sel)), expected[i].identifier);
        EXPECT_EQ(text(objc::send<id>(action, "title"_sel)), expected[i].title);
    }
}

TEST_F(UserNotificationsTest, ActivationDetailsAreEmptyWhenNotReported) {
    // A notification not activated, and an object that lacks the properties altogether.
    auto fresh = rendo::New<userNotification>();
    auto lacking = rendo::New<userNotification>(objc_autorelease(make("NSObject")));
    for (const auto& wrapper : { fresh, lacking }) {
        EXPECT_EQ(wrapper->activationType(), userNotifications::NSUserNotificationActivationType::none);
        EXPECT_EQ(wrapper->additionalActivationAction(), nullptr);
    }
}

TEST_F(UserNotificationsTest, DeliveryWithoutABusFailsQuietlyAndRemovalForgets) {
    auto wrapper = rendo::New<userNotification>();
    wrapper->setTitle("nobody listens");
    wrapper->deliverNotification();
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center(), "deliveredNotifications"_sel), "count"_sel),
              1u);
    EXPECT_FALSE(objc::send<BOOL>(wrapper->Handle(), "isPresented"_sel));

    wrapper->removeFromDisplay();
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center(), "deliveredNotifications"_sel), "count"_sel),
              0u);
}

TEST_F(UserNotificationsTest, AnEmptyWrapperAnswersNothing) {
    auto empty = rendo::New<userNotification>(nil);
    empty->setTitle("lost");
    EXPECT_EQ(empty->title().str(), "");
    EXPECT_FALSE(empty->hasActionButton());
    EXPECT_EQ(empty->activationType(), userNotifications::NSUserNotificationActivationType::none);
}

} // namespace
} // namespace kivo::test
