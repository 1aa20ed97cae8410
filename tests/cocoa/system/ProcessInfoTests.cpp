#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSPathUtilities.h"
#include "platform/cocoa/foundation/system/NSProcessInfo.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace kivo::test {
namespace {

class ProcessInfo : public FoundationTest {
protected:
    void TearDown() override { cocoa::resetReportedOSVersion(); }

    static id info() { return objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel); }
};

// A class with a method new in 10.15 on both sides, a subclass that implements it itself and one
// that only inherits it.
void defineVersionedClasses() {
    static bool defined = [] {
        objc::ClassBuilder("KivoTestNewer", "NSObject")
            .method("newThing", [](id, SEL) {})
            .classMethod("makeNewer", [](id, SEL) {})
            .registerClass();
        objc::ClassBuilder("KivoTestOwnNewer", "KivoTestNewer")
            .method("newThing", [](id, SEL) {})
            .registerClass();
        objc::ClassBuilder("KivoTestInheritsNewer", "KivoTestNewer").registerClass();
        cocoa::markAvailableFrom("KivoTestNewer", "newThing", 10, 15);
        cocoa::markAvailableFrom("KivoTestNewer", "makeNewer", 10, 15);
        return true;
    }();
    (void)defined;
}

bool responds(id receiver, const char* selector) {
    return objc::send<BOOL>(receiver, "respondsToSelector:"_sel, sel_registerName(selector));
}

TEST_F(ProcessInfo, TheReportedVersionCanBeSetForEveryOlderBranch) {
    cocoa::setReportedOSVersion(10, 14, 6);
    auto version = objc::send<NSOperatingSystemVersion>(info(), "operatingSystemVersion"_sel);
    EXPECT_EQ(version, (NSOperatingSystemVersion { 10, 14, 6 }));
    EXPECT_TRUE(text(objc::send<id>(info(), "operatingSystemVersionString"_sel))
                    .starts_with("Version 10.14.6 (Build "));
    EXPECT_TRUE(objc::send<BOOL>(info(), "isOperatingSystemAtLeastVersion:"_sel,
                                 NSOperatingSystemVersion { 10, 14, 0 }));
    EXPECT_FALSE(objc::send<BOOL>(info(), "isOperatingSystemAtLeastVersion:"_sel,
                                  NSOperatingSystemVersion { 10, 15, 0 }));
    cocoa::resetReportedOSVersion();
    if (!std::getenv("KIVO_MACOS_VERSION")) {
        EXPECT_EQ(objc::send<NSOperatingSystemVersion>(info(), "operatingSystemVersion"_sel),
                  (NSOperatingSystemVersion { 11, 7, 0 }));
    }
}

TEST_F(ProcessInfo, MarkedSelectorsExistFromTheirVersionOn) {
    defineVersionedClasses();
    id newer = objc_autorelease(objc::send<id>(classNamed("KivoTestNewer"), "new"_sel));
    id own = objc_autorelease(objc::send<id>(classNamed("KivoTestOwnNewer"), "new"_sel));
    id inherits = objc_autorelease(objc::send<id>(classNamed("KivoTestInheritsNewer"), "new"_sel));
    struct Case {
        NSInteger major, minor;
        bool available;
    } cases[] = { { 10, 13, false }, { 10, 14, false }, { 10, 15, true }, { 11, 0, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        cocoa::setReportedOSVersion(c.major, c.minor);
        EXPECT_EQ(responds(newer, "newThing"), c.available);
        EXPECT_EQ(responds(inherits, "newThing"), c.available);
        EXPECT_TRUE(responds(own, "newThing")) << "a subclass's own method is not the marked one";
        EXPECT_EQ(responds(classNamed("KivoTestNewer"), "makeNewer"), c.available);
        EXPECT_EQ(
            objc::send<BOOL>(classNamed("KivoTestNewer"), "instancesRespondToSelector:"_sel, "newThing"_sel),
            c.available);
        EXPECT_TRUE(responds(newer, "description")) << "unmarked selectors are untouched";
        EXPECT_FALSE(responds(newer, "noSuchThing"));
    }
    // Foundation's own marks: the secure archiving calls came with 10.13.
    cocoa::setReportedOSVersion(10, 12);
    EXPECT_FALSE(
        responds(classNamed("NSKeyedArchiver"), "archivedDataWithRootObject:requiringSecureCoding:error:"));
    cocoa::setReportedOSVersion(10, 13);
    EXPECT_TRUE(
        responds(classNamed("NSKeyedArchiver"), "archivedDataWithRootObject:requiringSecureCoding:error:"));
}

TEST_F(ProcessInfo, MarkedClassesAreFoundByNameFromTheirVersionOn) {
    static bool defined = [] {
        objc::ClassBuilder("KivoTestNewerClass", "NSObject").registerClass();
        cocoa::markClassAvailableFrom("KivoTestNewerClass", 10, 15);
        return true;
    }();
    (void)defined;
    cocoa::setReportedOSVersion(10, 14, 6);
    EXPECT_EQ(NSClassFromString("KivoTestNewerClass"), nullptr);
    EXPECT_NE(objc_getClass("KivoTestNewerClass"), nullptr) << "the runtime still has it";
    EXPECT_NE(NSClassFromString("NSObject"), nullptr);
    cocoa::setReportedOSVersion(10, 15);
    EXPECT_NE(NSClassFromString("KivoTestNewerClass"), nullptr);
}

TEST_F(ProcessInfo, AnswersTheProcessAndTheMachine) {
    EXPECT_EQ(text(objc::send<id>(info(), "processName"_sel)), "cocoa_tests");
    EXPECT_EQ(objc::send<int>(info(), "processIdentifier"_sel), getpid());
    id arguments = objc::send<id>(info(), "arguments"_sel);
    EXPECT_TRUE(text(objc::send<id>(arguments, "firstObject"_sel)).ends_with("cocoa_tests"));
    EXPECT_EQ(
        text(objc::send<id>(objc::send<id>(info(), "environment"_sel), "objectForKey:"_sel, ns("HOME"))),
        std::getenv("HOME"));
    EXPECT_GT(objc::send<unsigned long long>(info(), "physicalMemory"_sel), 0u);
    auto active = objc::send<NSUInteger>(info(), "activeProcessorCount"_sel);
    EXPECT_GE(active, 1u);
    EXPECT_GE(objc::send<NSUInteger>(info(), "processorCount"_sel), active);
    EXPECT_GT(objc::send<double>(info(), "systemUptime"_sel), 0.0);
    auto thermal = objc::send<NSInteger>(info(), "thermalState"_sel);
    EXPECT_GE(thermal, NSProcessInfoThermalStateNominal);
    EXPECT_LE(thermal, NSProcessInfoThermalStateCritical);
    EXPECT_FALSE(text(objc::send<id>(info(), "hostName"_sel)).empty());
}

TEST_F(ProcessInfo, UserNamesComeFromTheAccount) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string gecos = account->pw_gecos ? account->pw_gecos : "";
    const std::string fullName = gecos.substr(0, gecos.find(','));
    EXPECT_EQ(text(NSUserName()), account->pw_name);
    EXPECT_EQ(text(NSFullUserName()), fullName.empty() ? std::string(account->pw_name) : fullName);
}

TEST_F(ProcessInfo, ActivitiesAnswerATokenThatEnds) {
    id token = objc::send<id>(info(), "beginActivityWithOptions:reason:"_sel,
                              NSActivityUserInitiated | NSActivityIdleDisplaySleepDisabled, ns("exporting"));
    ASSERT_NE(token, nil);
    EXPECT_EQ(text(objc::send<id>(token, "reason"_sel)), "exporting");
    objc::send<void>(info(), "endActivity:"_sel, token);
    EXPECT_FALSE(objc::send<BOOL>(token, "isHoldingIdleInhibitor"_sel));
    id background =
        objc::send<id>(info(), "beginActivityWithOptions:reason:"_sel, NSActivityBackground, ns(""));
    EXPECT_FALSE(objc::send<BOOL>(background, "isHoldingIdleInhibitor"_sel))
        << "nothing to inhibit for a background task";
    objc::send<void>(info(), "endActivity:"_sel, background);
    EXPECT_EQ(raised([] {
                  objc::send<id>(info(), "beginActivityWithOptions:reason:"_sel, NSActivityBackground, nil);
              }).name,
              "NSInvalidArgumentException");
}

} // namespace
} // namespace kivo::test

namespace kivo::test {
namespace {

// The desktop's inhibitors on a private bus: the screen saver's, the portal's and logind's.
class ActivityInhibitors : public FoundationTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
    }

    FakeService& serveScreenSaver() {
        return m_bus.serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                           [](const QDBusMessage&) { return QVariantList { 7u }; });
    }
    FakeService& servePortal() {
        return m_bus.serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           [](const QDBusMessage&) {
                               return QVariantList { QVariant::fromValue(
                                   QDBusObjectPath("/org/freedesktop/portal/desktop/request/1/t")) };
                           });
    }
    FakeService& serveLogind() {
        return m_bus.serve("org.freedesktop.login1", "/org/freedesktop/login1", [](const QDBusMessage&) {
            const int lock = open("/dev/null", O_RDONLY | O_CLOEXEC);
            QDBusUnixFileDescriptor descriptor(lock);
            close(lock);
            return QVariantList { QVariant::fromValue(descriptor) };
        });
    }

    static id begin(NSActivityOptions options) {
        return objc::send<id>(objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel),
                              "beginActivityWithOptions:reason:"_sel, options, ns("recording"));
    }
    static void end(id token) {
        objc::send<void>(objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel), "endActivity:"_sel,
                         token);
    }
    PrivateBus m_bus;
};

} // namespace

// Keeping the display awake holds the screen saver's inhibitor; keeping only the system awake holds
// a suspend inhibitor (the portal's, flag 4), so the screen may still blank; neither holds nothing.
TEST_F(ActivityInhibitors, EachOptionHoldsItsOwnInhibitor) {
    FakeService& screenSaver = serveScreenSaver();
    FakeService& portal = servePortal();
    struct Case {
        NSActivityOptions options;
        bool idle;
        bool suspend;
    };
    const Case cases[] = {
        { NSActivityUserInitiated | NSActivityIdleDisplaySleepDisabled, true, false },
        { NSActivityUserInitiated, false, true },
        { NSActivityUserInitiatedAllowingIdleSystemSleep, false, false },
        { NSActivityBackground, false, false },
    };
    std::size_t screenSaverCalls = 0;
    std::size_t portalCalls = 0;
    for (const Case& c : cases) {
        id token = begin(c.options);
        EXPECT_EQ(bool(objc::send<BOOL>(token, "isHoldingIdleInhibitor"_sel)), c.idle) << c.options;
        EXPECT_EQ(bool(objc::send<BOOL>(token, "isHoldingSuspendInhibitor"_sel)), c.suspend) << c.options;
        screenSaverCalls += c.idle;
        portalCalls += c.suspend;
        // A service records a call just after answering it.
        EXPECT_TRUE(runUntil([&] {
            return screenSaver.callsTo("Inhibit").size() == screenSaverCalls &&
                   portal.callsTo("Inhibit").size() == portalCalls;
        }));
        end(token);
        EXPECT_FALSE(objc::send<BOOL>(token, "isHoldingSuspendInhibitor"_sel));
    }
    const QList<QVariant> arguments = portal.callsTo("Inhibit").front().arguments();
    EXPECT_EQ(arguments.at(1).toUInt(), 4u);
    EXPECT_EQ(qdbus_cast<QVariantMap>(arguments.at(2)).value("reason").toString(), "recording");
    EXPECT_TRUE(runUntil([&] { return screenSaver.callsTo("UnInhibit").size() == 1; }));
}

TEST_F(ActivityInhibitors, WithoutThePortalLogindHoldsTheSuspendLock) {
    FakeService& logind = serveLogind();
    id token = begin(NSActivityUserInitiated);
    EXPECT_TRUE(objc::send<BOOL>(token, "isHoldingSuspendInhibitor"_sel));
    ASSERT_TRUE(runUntil([&] { return logind.callsTo("Inhibit").size() == 1; }));
    const QList<QVariant> arguments = logind.callsTo("Inhibit").front().arguments();
    EXPECT_EQ(arguments.at(0).toString(), "idle");
    EXPECT_EQ(arguments.at(2).toString(), "recording");
    EXPECT_EQ(arguments.at(3).toString(), "block");
    end(token);
    EXPECT_FALSE(objc::send<BOOL>(token, "isHoldingSuspendInhibitor"_sel));
}

} // namespace kivo::test
