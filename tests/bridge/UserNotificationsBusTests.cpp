// Notifications from the bridge's side with a desktop to talk to: a private session bus with a small
// notification service of the test's own. What the bridge delivers reaches the service, and what the
// service reports back reaches the framework delegate registered through the bridge.

#include "bridge/notifications/UserNotifications.h"
#include "platform/rendo/core/Pair.h"
#include "tests/bridge/BridgeTest.h"
#include "tests/support/PrivateBus.h"

#include <atomic>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

using bridge::NSUserNotificationActivationType;
using bridge::userNotification;
using NoteRef = rendo::Ref<userNotification>;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Keeps the notifications the centre forwarded, as the wrappers the bridge made for them.
class ActivationRecorder final : public bridge::userNotificationsDelegate {
public:
    bool UserNotification_shouldPresent(const NoteRef&) override { return true; }
    void UserNotification_didActivateNotification(const NoteRef& note) override { activated.push_back(note); }

    std::vector<NoteRef> activated;
};

class UserNotificationsBusTest : public BridgeTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_service = &m_bus.serve(kService, kPath, [this](const QDBusMessage& call) { return answer(call); });
        userNotifications::registerDelegate(delegate);
    }
    void TearDown() override {
        if (!m_service)
            return;
        userNotifications::unregisterDelegate(delegate);
        objc::send<void>(userNotifications::defaultUserNotificationCenter(),
                         "removeAllDeliveredNotifications"_sel);
    }

    // Delivers through the bridge and answers the number the service gave the notification.
    unsigned deliver(const NoteRef& note) {
        const std::size_t before = notifyCalls().size();
        note->deliverNotification();
        EXPECT_TRUE(runUntil([&] { return notifyCalls().size() > before; }));
        settle();
        return m_nextId - 1;
    }

    // Returns once what the service sent so far has been handled.
    void settle() { m_bus.flush(m_service->connection()); }

    // What the service says when the user clicks `key` on the notification it showed as `shown`.
    void invoke(unsigned shown, const QString& key) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
        signal << shown << key;
        m_service->connection().send(signal);
    }

    std::vector<QDBusMessage> notifyCalls() const { return m_service->callsTo(QStringLiteral("Notify")); }

    rendo::Ref<ActivationRecorder> delegate = rendo::New<ActivationRecorder>();

private:
    // The service's side, on the services' thread: it shows buttons and body text.
    QVariantList answer(const QDBusMessage& call) {
        if (call.member() == u"GetCapabilities")
            return { QStringList { QStringLiteral("actions"), QStringLiteral("body") } };
        if (call.member() == u"Notify")
            return { m_nextId++ };
        return {};
    }

    PrivateBus m_bus;
    FakeService* m_service = nullptr;
    std::atomic<unsigned> m_nextId = 1;
};

NoteRef note(const char* title) {
    auto made = rendo::New<userNotification>();
    made->setTitle(title);
    made->setInformativeText("Version 2.2.3 is ready.");
    made->setActionButtonTitle("Update");
    made->setOtherButtonTitle("Later");
    made->setAdditionalActions({ rendo::New<rendo::Pair>("ignore", "Ignore Version") });
    return made;
}

TEST_F(UserNotificationsBusTest, DeliveryReachesTheServiceWithTitleTextAndActions) {
    deliver(note("Update available"));

    const QList<QVariant> arguments = notifyCalls().back().arguments();
    EXPECT_EQ(arguments[3].toString(), QStringLiteral("Update available"));
    EXPECT_EQ(arguments[4].toString(), QStringLiteral("Version 2.2.3 is ready."));
    EXPECT_EQ(arguments[5].toStringList(), (QStringList { "default", "", "action-button", "Update", "other",
                                                          "Later", "additional:ignore", "Ignore Version" }));
}

TEST_F(UserNotificationsBusTest, ClicksReachTheFrameworkDelegateWithWhatWasChosen) {
    const struct {
        const char* key;
        NSUserNotificationActivationType type;
    } cases[] = { { "default", NSUserNotificationActivationType::contentsClicked },
                  { "action-button", NSUserNotificationActivationType::actionButtonClicked },
                  { "additional:ignore", NSUserNotificationActivationType::additionalActionClicked } };
    for (const auto& c : cases) {
        NoteRef shown = note(c.key);
        const unsigned number = deliver(shown);
        const std::size_t before = delegate->activated.size();

        invoke(number, QString::fromLatin1(c.key));

        ASSERT_TRUE(runUntil([&] { return delegate->activated.size() > before; })) << c.key;
        const NoteRef& heard = delegate->activated.back();
        EXPECT_EQ(heard->Handle(), shown->Handle()) << c.key;
        EXPECT_EQ(heard->title().str(), c.key);
        EXPECT_EQ(heard->activationType(), c.type) << c.key;
    }
    const rendo::Ref<rendo::Pair> chosen = delegate->activated.back()->additionalActivationAction();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Left().StringValue().str(), "ignore");
    EXPECT_EQ(chosen->Right().StringValue().str(), "Ignore Version");
}

// Once the framework delegate is unregistered, a click reaches nobody and nothing breaks.
TEST_F(UserNotificationsBusTest, ClicksAfterUnregisteringReachNobody) {
    const unsigned number = deliver(note("late click"));
    userNotifications::unregisterDelegate(delegate);

    invoke(number, QStringLiteral("default"));
    settle();

    EXPECT_TRUE(delegate->activated.empty());
}

} // namespace
} // namespace kivo::test
