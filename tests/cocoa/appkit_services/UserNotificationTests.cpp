#include "platform/cocoa/appkit/services/AppKitServices.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QWidget>

#include <atomic>

namespace kivo::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// What the test delegate heard, and what it answers.
struct DelegateLog {
    std::vector<cocoa::Retained> activated;
    std::vector<NSInteger> activationTypes;
    int presentQuestions = 0;
    bool present = true;
};

DelegateLog s_log;

id newDelegate() {
    static Class cls = objc::ClassBuilder("TestUserNotificationDelegate", "NSObject")
                           .method("userNotificationCenter:didActivateNotification:",
                                   [](id, SEL, id, id notification) {
                                       s_log.activated.emplace_back(notification);
                                       s_log.activationTypes.push_back(
                                           objc::send<NSInteger>(notification, "activationType"_sel));
                                   })
                           .method("userNotificationCenter:shouldPresentNotification:",
                                   [](id, SEL, id, id) {
                                       ++s_log.presentQuestions;
                                       return BOOL(s_log.present);
                                   })
                           .registerClass();
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(cls), "alloc"_sel), "init"_sel);
}

class UserNotifications : public FoundationTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_server = &m_bus.serve(kService, kPath, [this](const QDBusMessage& call) { return answer(call); });
        s_log = {};
        m_delegate = cocoa::Retained::adopt(newDelegate());
        objc::send<void>(center(), "removeAllDeliveredNotifications"_sel);
        objc::send<void>(center(), "setDelegate:"_sel, m_delegate.get());
    }

    void TearDown() override { objc::send<void>(center(), "setDelegate:"_sel, nil); }

    static id center() {
        return objc::send<id>(classNamed("NSUserNotificationCenter"), "defaultUserNotificationCenter"_sel);
    }

    static id notification(const char* title) {
        id note = objc::send<id>(objc::send<id>(classNamed("NSUserNotification"), "alloc"_sel), "init"_sel);
        objc::send<void>(note, "setTitle:"_sel, ns(title));
        return objc_autorelease(note);
    }

    // Delivers, waits until the centre has the service's number for the notification, and answers it.
    unsigned deliver(id note) {
        std::size_t before = m_server->callsTo(QStringLiteral("Notify")).size();
        objc::send<void>(center(), "deliverNotification:"_sel, note);
        EXPECT_TRUE(runUntil([&] { return m_server->callsTo(QStringLiteral("Notify")).size() > before; }));
        m_bus.flush(m_server->connection());
        return m_nextId - 1;
    }

    void emitFrom(QDBusConnection connection, const char* signal, unsigned id, const QVariant& argument) {
        QDBusMessage message = QDBusMessage::createSignal(kPath, kService, QString::fromLatin1(signal));
        message << id << argument;
        connection.send(message);
    }

    QDBusMessage lastNotify() const { return m_server->callsTo(QStringLiteral("Notify")).back(); }

    // The notification service's side, on the services' thread.
    QVariantList answer(const QDBusMessage& call) {
        if (call.member() == u"GetCapabilities")
            return { QStringList { QStringLiteral("actions"), QStringLiteral("body") } };
        if (call.member() == u"Notify")
            return { m_nextId++ };
        if (call.member() == u"CloseNotification") {
            QDBusMessage closed =
                QDBusMessage::createSignal(kPath, kService, QStringLiteral("NotificationClosed"));
            closed << call.arguments().value(0).toUInt() << 3u;
            m_server->connection().send(closed);
        }
        return {};
    }

    PrivateBus m_bus;
    std::atomic<unsigned> m_nextId = 1;
    FakeService* m_server = nullptr;
    cocoa::Retained m_delegate;
};

TEST_F(UserNotifications, DeliveryShowsTitleTextButtonsAndAdditionalActions) {
    id note = notification("Glowmere update now available");
    objc::send<void>(note, "setSubtitle:"_sel, ns("Beta"));
    objc::send<void>(note, "setInformativeText:"_sel, ns("Version 2.2.3 is ready."));
    objc::send<void>(note, "setActionButtonTitle:"_sel, ns("Update ▼"));
    objc::send<void>(note, "setOtherButtonTitle:"_sel, ns("Later"));
    id action = objc::send<id>(classNamed("NSUserNotificationAction"), "actionWithIdentifier:title:"_sel,
                               ns("ignore"), ns("Ignore Version"));
    objc::send<void>(note, "setAdditionalActions:"_sel, cocoa::makeNSArray({ action }));
    id workspace = objc::send<id>(classNamed("NSWorkspace"), "sharedWorkspace"_sel);
    objc::send<void>(note, "setContentImage:"_sel,
                     objc::send<id>(workspace, "iconForFileType:"_sel, ns("txt")));

    deliver(note);

    QList<QVariant> arguments = lastNotify().arguments();
    EXPECT_EQ(arguments[1].toUInt(), 0u) << "replaces nothing";
    EXPECT_EQ(arguments[3].toString(), QStringLiteral("Glowmere update now available"));
    EXPECT_EQ(arguments[4].toString(), QStringLiteral("Beta\nVersion 2.2.3 is ready."));
    EXPECT_EQ(arguments[5].toStringList(), (QStringList { "default", "", "action-button", "Update ▼", "other",
                                                          "Later", "additional:ignore", "Ignore Version" }));
    EXPECT_TRUE(qdbus_cast<QVariantMap>(arguments[6]).contains(QStringLiteral("image-data")));
    EXPECT_TRUE(objc::send<BOOL>(note, "isPresented"_sel));
    id delivered = objc::send<id>(center(), "deliveredNotifications"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(delivered, "count"_sel), 1u);
    EXPECT_EQ(objc::send<id>(delivered, "objectAtIndex:"_sel, NSUInteger(0)), note);
}

TEST_F(UserNotifications, ActionsReachTheDelegateWithTheirActivationType) {
    struct Case {
        const char* key;
        NSInteger type;
    } cases[] = { { "default", 1 }, { "action-button", 2 }, { "additional:ignore", 4 } };
    for (const Case& c : cases) {
        id note = notification(c.key);
        objc::send<void>(note, "setAdditionalActions:"_sel,
                         cocoa::makeNSArray({ objc::send<id>(classNamed("NSUserNotificationAction"),
                                                             "actionWithIdentifier:title:"_sel, ns("ignore"),
                                                             ns("Ignore")) }));
        unsigned shown = deliver(note);
        std::size_t before = s_log.activated.size();
        emitFrom(m_server->connection(), "ActionInvoked", shown, QString::fromLatin1(c.key));
        ASSERT_TRUE(runUntil([&] { return s_log.activated.size() > before; })) << c.key;
        EXPECT_EQ(s_log.activated.back().get(), note) << c.key;
        EXPECT_EQ(s_log.activationTypes.back(), c.type) << c.key;
    }
    id chosen = objc::send<id>(s_log.activated.back().get(), "additionalActivationAction"_sel);
    EXPECT_EQ(text(objc::send<id>(chosen, "identifier"_sel)), "ignore");
}

// Another program on the bus must not be able to click a notification it did not show.
TEST_F(UserNotifications, ActivationFromAnotherSenderIsIgnored) {
    id note = notification("Guarded");
    unsigned shown = deliver(note);
    QDBusConnection impostor = m_bus.connect();
    emitFrom(impostor, "ActionInvoked", shown, QStringLiteral("default"));
    m_bus.flush(impostor);
    EXPECT_TRUE(s_log.activated.empty());
    EXPECT_EQ(objc::send<NSInteger>(note, "activationType"_sel), 0);

    emitFrom(m_server->connection(), "ActionInvoked", shown, QStringLiteral("action-button"));
    ASSERT_TRUE(runUntil([&] { return !s_log.activated.empty(); }));
    EXPECT_EQ(s_log.activationTypes[0], 2);
}

TEST_F(UserNotifications, RemovingClosesAndUserDismissalForgets) {
    id first = notification("first");
    id second = notification("second");
    unsigned firstId = deliver(first);
    unsigned secondId = deliver(second);

    objc::send<void>(center(), "removeDeliveredNotification:"_sel, first);
    ASSERT_TRUE(runUntil([&] { return !m_server->callsTo(QStringLiteral("CloseNotification")).empty(); }));
    EXPECT_EQ(m_server->callsTo(QStringLiteral("CloseNotification"))[0].arguments().value(0).toUInt(),
              firstId);

    emitFrom(m_server->connection(), "NotificationClosed", secondId, 2u);
    ASSERT_TRUE(runUntil([&] { return !objc::send<BOOL>(second, "isPresented"_sel); }));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center(), "deliveredNotifications"_sel), "count"_sel),
              0u);
}

TEST_F(UserNotifications, SameIdentifierReplacesTheEarlierNotification) {
    id first = notification("Downloading");
    objc::send<void>(first, "setIdentifier:"_sel, ns("download"));
    unsigned firstId = deliver(first);
    id second = notification("Downloaded");
    objc::send<void>(second, "setIdentifier:"_sel, ns("download"));
    deliver(second);

    EXPECT_EQ(lastNotify().arguments()[1].toUInt(), firstId);
    id delivered = objc::send<id>(center(), "deliveredNotifications"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(delivered, "count"_sel), 1u);
    EXPECT_EQ(objc::send<id>(delivered, "objectAtIndex:"_sel, NSUInteger(0)), second);
}

TEST_F(UserNotifications, ScheduledNotificationIsDeliveredWhenDue) {
    id note = notification("Later");
    objc::send<void>(note, "setDeliveryDate:"_sel,
                     objc::send<id>(classNamed("NSDate"), "dateWithTimeIntervalSinceNow:"_sel, 0.05));
    objc::send<void>(center(), "scheduleNotification:"_sel, note);
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center(), "scheduledNotifications"_sel), "count"_sel),
              1u);

    ASSERT_TRUE(runUntil([&] { return !m_server->callsTo(QStringLiteral("Notify")).empty(); }));
    EXPECT_EQ(lastNotify().arguments()[3].toString(), QStringLiteral("Later"));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center(), "scheduledNotifications"_sel), "count"_sel),
              0u);
    EXPECT_NE(objc::send<id>(note, "actualDeliveryDate"_sel), nil);
}

TEST_F(UserNotifications, WhileActiveTheDelegateDecidesWhetherItShows) {
    QWidget window;
    window.show();
    window.activateWindow();
    if (!runUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }))
        GTEST_SKIP() << "the offscreen platform did not make the application active";

    s_log.present = false;
    id hidden = notification("hidden");
    objc::send<void>(center(), "deliverNotification:"_sel, hidden);
    processEvents();
    EXPECT_EQ(s_log.presentQuestions, 1);
    EXPECT_TRUE(m_server->callsTo(QStringLiteral("Notify")).empty());
    EXPECT_FALSE(objc::send<BOOL>(hidden, "isPresented"_sel));

    s_log.present = true;
    deliver(notification("shown"));
    EXPECT_EQ(s_log.presentQuestions, 2);
}

TEST(UserNotificationsWithoutBus, DeliveryFailsQuietly) {
    objc::AutoreleasePool pool;
    QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                            QStringLiteral("kivo-test-no-bus"));
    ASSERT_FALSE(nowhere.isConnected());
    cocoa::setServicesBusForTesting("kivo-test-no-bus");
    id center = objc::send<id>(classNamed("NSUserNotificationCenter"), "defaultUserNotificationCenter"_sel);
    objc::send<void>(center, "removeAllDeliveredNotifications"_sel);
    id note = objc_autorelease(
        objc::send<id>(objc::send<id>(classNamed("NSUserNotification"), "alloc"_sel), "init"_sel));
    objc::send<void>(note, "setTitle:"_sel, ns("nobody listens"));

    objc::send<void>(center, "deliverNotification:"_sel, note);

    EXPECT_FALSE(objc::send<BOOL>(note, "isPresented"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(center, "deliveredNotifications"_sel), "count"_sel), 1u);
    objc::send<void>(center, "removeDeliveredNotification:"_sel, note);
    cocoa::setServicesBusForTesting({});
    QDBusConnection::disconnectFromBus(QStringLiteral("kivo-test-no-bus"));
}

} // namespace
} // namespace kivo::test
