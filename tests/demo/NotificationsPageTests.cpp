// The notifications page on a private bus with a notification service of the test's own: what Send
// hands the service from the fields, each activation type reported from the notification alone (a
// body click removed first), and silence once the page has gone.

#include "demo/pages/services/pageNotifications.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/PrivateBus.h"

#include <atomic>

namespace kivo::test {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");

class NotificationsPageTest : public DemoPageTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_service = &m_bus.serve(kNotifyService, kNotifyPath, [this](const QDBusMessage& call) {
            if (call.member() == u"GetCapabilities")
                return QVariantList { QStringList { "actions", "body" } };
            if (call.member() == u"Notify")
                return QVariantList { m_nextId++ };
            return QVariantList {};
        });
        window->setWidth(500);
        window->setHeight(208);
        page->EmbedWithin(window, 0, 0, 500, 208);
        window->Show();
        processEvents();
    }
    void TearDown() override {
        if (m_service)
            objc::send<void>(userNotifications::defaultUserNotificationCenter(),
                             "removeAllDeliveredNotifications"_sel);
    }

    // Presses Send and answers the service's number for the notification and its Notify call.
    std::pair<unsigned, QDBusMessage> send() {
        const std::size_t before = notifyCalls().size();
        clickInside(page->PushButton1());
        if (!runUntil([&] { return notifyCalls().size() > before; })) {
            ADD_FAILURE() << "nothing was sent";
            return {};
        }
        m_bus.flush(m_service->connection());
        return { m_nextId - 1, notifyCalls().back() };
    }

    // What the service says when the user clicks `key` on notification `shown`; waits for the report.
    void invoke(unsigned shown, const QString& key) {
        const std::size_t before = dialogs.size();
        QDBusMessage signal = QDBusMessage::createSignal(kNotifyPath, kNotifyService, "ActionInvoked");
        signal << shown << key;
        m_service->connection().send(signal);
        m_bus.flush(m_service->connection());
        EXPECT_TRUE(runUntil([&] { return dialogs.size() > before; })) << key.toStdString();
    }

    std::vector<QDBusMessage> notifyCalls() const { return m_service->callsTo("Notify"); }

    PrivateBus m_bus;
    FakeService* m_service = nullptr;
    std::atomic<unsigned> m_nextId = 1;
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageNotifications> page = rendo::New<pageNotifications>();
};

} // namespace

TEST_F(NotificationsPageTest, SendHandsTheServiceWhatTheBoxesSay) {
    struct Case {
        bool actionButton;
        bool actionMenu;
        QStringList actions;
    };
    const Case cases[] = {
        { true,
          true,
          { "default", "", "action-button", "Update \u25BC", "other", "Later", "additional:updateNow",
            "Update Now", "additional:ignore", "Ignore Version" } },
        { true, false, { "default", "", "action-button", "Update \u25BC", "other", "Later" } },
        // The platform's own buttons, and no actions however the menu box is set.
        { false, true, { "default", "", "action-button", "Show", "other", "Close" } },
    };
    for (const Case& c : cases) {
        page->CheckBox1()->setValue(c.actionButton);
        page->CheckBox2()->setValue(c.actionMenu);
        const QList<QVariant> arguments = send().second.arguments();
        EXPECT_EQ(arguments[3].toString(), "Glowmere update now available");
        EXPECT_EQ(arguments[4].toString(), "Version 2.2.3 is ready for downloading and installing.")
            << "an empty subtitle adds nothing";
        EXPECT_EQ(arguments[5].toStringList(), c.actions) << c.actionButton << c.actionMenu;
    }
}

TEST_F(NotificationsPageTest, EachActivationIsReportedFromTheNotification) {
    struct Case {
        const char* key;
        std::string message;
    };
    const Case cases[] = {
        { "action-button", "Clicked the \"Update \u25BC\" button on Glowmere update now available" },
        { "additional:ignore", "Clicked the \"ignore\" button on Glowmere update now available" },
        { "additional:updateNow", "Clicked the \"updateNow\" button on Glowmere update now available" },
    };
    for (const Case& c : cases) {
        const unsigned shown = send().first;
        page->TextField1()->setText("changed after sending");
        invoke(shown, c.key);
        EXPECT_EQ(dialogs.back().message.str(), c.message);
        page->TextField1()->setText("Glowmere update now available");
    }
}

// A click on the body takes the notification away before the message shows.
TEST_F(NotificationsPageTest, AClickOnTheBodyRemovesTheNotificationFirst) {
    page->TextField1()->setText("");
    const unsigned shown = send().first;
    std::size_t deliveredWhenShown = 99;
    dialogAnswer = [&](const rendo::DialogRequest&) {
        deliveredWhenShown = objc::send<NSUInteger>(
            objc::send<id>(userNotifications::defaultUserNotificationCenter(), "deliveredNotifications"_sel),
            "count"_sel);
        return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
    };
    invoke(shown, "default");
    EXPECT_EQ(dialogs.back().message, "Clicked on the content of ");
    EXPECT_EQ(deliveredWhenShown, 0u);
    EXPECT_TRUE(runUntil([&] { return !m_service->callsTo("CloseNotification").empty(); }));
}

// Types the service cannot give, and an additional action the platform does not name.
TEST_F(NotificationsPageTest, TheOtherActivationTypesHaveTheirTexts) {
    static NSInteger s_type = 0;
    ReplacedMethod type(
        "NSUserNotification", "activationType", [](id, SEL) { return s_type; }, "q@:");
    ReplacedMethod action(
        "NSUserNotification", "additionalActivationAction", [](id, SEL) { return id(nil); }, "@@:");
    const std::pair<NSInteger, const char*> cases[] = {
        { 0, "Clicked on None Note" },
        { 3, "Replied to Note" },
        { 4, "Clicked the \"\" button on Note" },
    };
    auto note = rendo::New<bridge::userNotification>();
    note->setTitle("Note");
    for (const auto& [value, message] : cases) {
        s_type = value;
        page->UserNotification_didActivateNotification(note);
        EXPECT_EQ(dialogs.back().message.str(), message);
    }
    const std::size_t before = dialogs.size();
    s_type = 9;
    page->UserNotification_didActivateNotification(note);
    EXPECT_EQ(dialogs.size(), before);
    EXPECT_TRUE(page->UserNotification_shouldPresent(note));
}

TEST_F(NotificationsPageTest, NothingReachesThePageOnceItHasGone) {
    const unsigned shown = send().first;
    page->close();
    page.reset();
    QDBusMessage signal = QDBusMessage::createSignal(kNotifyPath, kNotifyService, "ActionInvoked");
    signal << shown << QStringLiteral("action-button");
    m_service->connection().send(signal);
    m_bus.flush(m_service->connection());
    processEvents();
    EXPECT_TRUE(dialogs.empty());
}

// Send on a desktop whose bus has no notification service tells the person it showed nothing.
TEST_F(DemoPageTest, NotificationsSendWithoutAServiceSaysSo) {
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << bus.failure().toStdString();
    auto window = makeFrameworkWindow();
    auto page = rendo::New<pageNotifications>();
    window->setWidth(500);
    window->setHeight(208);
    page->EmbedWithin(window, 0, 0, 500, 208);
    window->Show();
    processEvents();
    clickInside(page->PushButton1());
    ASSERT_TRUE(runUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.back().message,
              "The notification \"Glowmere update now available\" could not be shown: this desktop has no "
              "notification service.");
}

} // namespace kivo::test
