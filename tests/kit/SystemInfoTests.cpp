#include "bridge/core/macOSSystem.h"
#include "bridge/support/SystemInfo.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/cocoa/metal/Metal.h"
#include "platform/cocoa/security/Security.h"
#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"
#include "platform/rendo/core/TextFunctions.h"
#include "tests/kit/KitTest.h"
#include "tests/support/PrivateBus.h"

#include <QDBusVariant>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace kivo::test {
namespace {

class SystemInfoTest : public KitTest {
protected:
    SystemInfoTest() { KIVO::resetSystemInfoForTesting(); }
    ~SystemInfoTest() override {
        KIVO::resetSystemInfoForTesting();
        cocoa::resetReportedOSVersion();
        cocoa::setSigningCertificatesForTesting({});
        cocoa::setMetalDeviceForTesting(std::nullopt);
        cocoa::setMainBundleForTesting({});
    }

    // A bundle of the test's own whose Info.plist names the identifier.
    void useBundle(const std::string& identifier) {
        auto bundle = folder() / "Test.app";
        std::filesystem::create_directories(bundle / "Contents");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
            << "<key>CFBundleIdentifier</key><string>" << identifier << "</string></dict></plist>";
        cocoa::setMainBundleForTesting(bundle);
    }
};

TEST_F(SystemInfoTest, VersionTestsOnTheReportedSystems) {
    struct Case {
        NSInteger running[3];
        bool atLeastMojave;
        bool atLeastBigSur;
    };
    const Case cases[] = {
        { { 10, 13, 6 }, false, false }, { { 10, 14, 0 }, true, false }, { { 10, 15, 7 }, true, false },
        { { 10, 16, 0 }, true, false },  { { 11, 0, 0 }, true, true },
    };
    for (const Case& c : cases) {
        cocoa::setReportedOSVersion(c.running[0], c.running[1], c.running[2]);
        SCOPED_TRACE(std::to_string(c.running[0]) + "." + std::to_string(c.running[1]));
        EXPECT_EQ(KIVO::operatingSystemIsAtLeastVersion(10, 14, 0), c.atLeastMojave);
        EXPECT_EQ(KIVO::operatingSystemIsAtLeastVersion(11, 0, 0), c.atLeastBigSur);
    }
}

TEST_F(SystemInfoTest, AnUnsignedProgramIsAskedOnceForBothAnswers) {
    const std::size_t before = cocoa::signingInformationQueriesForTesting();
    EXPECT_EQ(KIVO::infoSigningIdentity(app), "Not code signed");
    EXPECT_EQ(KIVO::misCodeSigned, 1);
    EXPECT_FALSE(KIVO::infoIsCodeSigned(app));
    EXPECT_FALSE(KIVO::infoIsCodeSigned(app));
    EXPECT_EQ(cocoa::signingInformationQueriesForTesting(), before + 1);
}

TEST_F(SystemInfoTest, ASignedProgramNamesItsFirstCertificate) {
    cocoa::setSigningCertificatesForTesting({ "Developer ID Application: Publisher", "Developer ID CA" });
    EXPECT_TRUE(KIVO::infoIsCodeSigned(app));
    EXPECT_EQ(KIVO::infoSigningIdentity(app), "Developer ID Application: Publisher");
    EXPECT_EQ(KIVO::misCodeSigned, 2);
}

TEST_F(SystemInfoTest, TheLanguageNameWithAndWithoutACode) {
    id current = objc::send<id>(NSClassFromString("NSLocale"), "currentLocale"_sel);
    std::string identifier = text(objc::send<id>(current, "localeIdentifier"_sel));
    std::string full =
        text(objc::send<id>(current, "displayNameForKey:value:"_sel, ns("kCFLocaleIdentifierKey"),
                            objc::send<id>(current, "localeIdentifier"_sel)));
    std::string language = full.substr(0, full.find(" ("));
    EXPECT_EQ(KIVO::infoUserLanguage(app, "").str(), language) << identifier << " without its region";
    EXPECT_EQ(KIVO::infoUserLanguage(app, identifier.substr(0, 2)).str(), language) << "in its own language";
    rendo::String other = KIVO::infoUserLanguage(app, identifier.starts_with("de") ? "fr" : "de");
    EXPECT_FALSE(other.IsEmpty());
    EXPECT_EQ(rendo::InStr(other, " ("), 0);
}

TEST_F(SystemInfoTest, TheArchitectureIsTheOneTheProgramIsBuiltFor) {
#if defined(__x86_64__)
    EXPECT_EQ(KIVO::infoArchitecture(app, false), "x86_64");
    EXPECT_EQ(KIVO::infoArchitecture(app, true), "Intel 64-Bit");
#else
    EXPECT_EQ(KIVO::infoArchitecture(app, false), "arm64");
    EXPECT_EQ(KIVO::infoArchitecture(app, true), "Apple Silicon 64-Bit");
#endif
    EXPECT_EQ(macOSSystem::processIsTranslated(), 0) << "so no \"*t\"";
}

TEST_F(SystemInfoTest, MetalIsAvailableWhenThereIsADevice) {
    struct Case {
        const char* device;
        NSInteger major;
        NSInteger minor;
        bool available;
    };
    // In this order: once loaded, the framework stays loaded for the run (this test's, when repeated,
    // starts from bundles not loaded).
    cocoa::forgetBundlesForTesting();
    const Case cases[] = {
        { "", 11, 0, false },
        { "Test GPU", 10, 10, false },
        { "Test GPU", 11, 0, true },
    };
    for (const Case& c : cases) {
        KIVO::resetSystemInfoForTesting();
        cocoa::setMetalDeviceForTesting(c.device);
        cocoa::setReportedOSVersion(c.major, c.minor);
        EXPECT_EQ(KIVO::metal_IsAvailable(), c.available) << c.device << " " << c.major << "." << c.minor;
        cocoa::setMetalDeviceForTesting(std::string(c.available ? "" : "Test GPU"));
        EXPECT_EQ(KIVO::metal_IsAvailable(), c.available) << "kept for the run";
    }
}

TEST_F(SystemInfoTest, TheBundleIdentifierAndTheSandbox) {
    useBundle("org.example.kivo");
    EXPECT_EQ(KIVO::infoBundleIdentifier(app), "org.example.kivo");
    EXPECT_FALSE(KIVO::infoIsSandboxed(app));

    KIVO::resetSystemInfoForTesting();
    auto container = folder() / "org.example.kivo" / "config";
    std::filesystem::create_directories(container);
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string saved = configHome ? configHome : "";
    ::setenv("XDG_CONFIG_HOME", container.c_str(), 1);
    EXPECT_TRUE(KIVO::infoIsSandboxed(app)) << "preferences inside the application's own container";
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    EXPECT_TRUE(KIVO::infoIsSandboxed(app)) << "kept for the run";
}

TEST_F(SystemInfoTest, TheComputerNameFallsBackToTheHostName) {
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << bus.failure().toStdString();
    cocoa::setSystemBusForTesting(bus.connect().name().toStdString());
    char host[256] {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(KIVO::infoComputerName(app).str(), host) << "no hostnamed on the bus";

    bus.serve("org.freedesktop.hostname1", "/org/freedesktop/hostname1", [](const QDBusMessage& call) {
        if (call.member() == u"Get" && call.arguments().value(1).toString() == u"PrettyHostname")
            return QVariantList { QVariant::fromValue(QDBusVariant(QStringLiteral("Anna’s Laptop"))) };
        return QVariantList {};
    });
    EXPECT_EQ(KIVO::infoComputerName(app), "Anna’s Laptop");
    cocoa::setSystemBusForTesting("");
}

} // namespace
} // namespace kivo::test
