#include "kit/util/KitStartup.h"
#include "kit/util/KitState.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class KitStartupTest : public KitTest {
protected:
    ~KitStartupTest() override {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
        KIVO::pinstripesShouldDraw = false;
        KIVO::appearanceFunctionSelector = m_selector;
        AppKit::init();
    }

    static id defaults() { return Foundation::NSUserDefaultsStandard(); }
    static id stored(const char* key) {
        return objc::send<id>(defaults(), "objectForKey:"_sel, Foundation::NSString(key));
    }

private:
    bool m_bigSur { KIVO::operatingSystemisAtLeastBigSur };
    bool m_mojave { KIVO::operatingSystemisAtLeastMojave };
    SEL m_selector { KIVO::appearanceFunctionSelector };
};

TEST_F(KitStartupTest, FlagsAndAppearanceSelectorOfTheReportedSystems) {
    struct Case {
        NSInteger version[3];
        bool mojave;
        bool bigSur;
        const char* selector;
    };
    const Case cases[] = {
        { { 10, 13, 6 }, false, false, "appearance" },
        { { 10, 14, 0 }, true, false, "effectiveAppearance" },
        { { 10, 16, 0 }, true, true, "effectiveAppearance" },
        { { 11, 2, 3 }, true, true, "effectiveAppearance" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version[0]) + "." + std::to_string(c.version[1]));
        cocoa::setReportedOSVersion(c.version[0], c.version[1], c.version[2]);
        KIVO::initWithArguments({});
        EXPECT_EQ(KIVO::operatingSystemisAtLeastMojave, c.mojave);
        EXPECT_EQ(KIVO::operatingSystemisAtLeastBigSur, c.bigSur);
        EXPECT_EQ(KIVO::appearanceFunctionSelector, NSSelectorFromString(c.selector));
        EXPECT_NE(AppKit::NSApplicationSharedApplication, nil) << "the bridge modules are initialised";
    }
}

TEST_F(KitStartupTest, TheLaunchLineKeepsAPercentOfTheVersion) {
    auto version = app->versionInfo();
    version.shortVersion = "2.1%d";
    version.nonRelease = 45;
    app->setVersionInfo(version);
    KIVO::initWithArguments({});
    EXPECT_EQ(logLines(), std::vector<std::string> { "- launched version: 2.1%d (45)" });
}

TEST_F(KitStartupTest, EachKindOfPairWritesItsOwnWay) {
    objc::send<void>(defaults(), "setObject:forKey:"_sel, Foundation::NSString("old"),
                     Foundation::NSString("gone"));
    objc::send<void>(defaults(), "setObject:forKey:"_sel, Foundation::NSString("old"),
                     Foundation::NSString("five"));
    KIVO::initWithArguments({ rendo::New<rendo::Pair>("NSApplicationCrashOnExceptions", true),
                              rendo::New<rendo::Pair>("gone", nullptr),
                              rendo::New<rendo::Pair>("text", "a string"),
                              rendo::New<rendo::Pair>("five", std::int64_t(5)),
                              rendo::New<rendo::Pair>("text", "the later pair") });
    EXPECT_TRUE(objc::send<BOOL>(stored("NSApplicationCrashOnExceptions"), "boolValue"_sel));
    EXPECT_EQ(stored("gone"), nil);
    EXPECT_EQ(text(stored("text")), "the later pair");
    EXPECT_EQ(text(stored("five")), "old") << "an Integer changes nothing";
}

TEST_F(KitStartupTest, PinstripesFollowTheirDefaultAndANilPairStopsTheStartUp) {
    objc::send<void>(defaults(), "removeObjectForKey:"_sel, Foundation::NSString("drawPinStrips"));
    KIVO::initWithArguments({});
    EXPECT_FALSE(KIVO::pinstripesShouldDraw) << "absent";
    objc::send<void>(defaults(), "setBool:forKey:"_sel, YES, Foundation::NSString("drawPinStrips"));
    KIVO::initWithArguments({});
    EXPECT_TRUE(KIVO::pinstripesShouldDraw);

    KIVO::pinstripesShouldDraw = false;
    KIVO::appearanceFunctionSelector = nullptr;
    cocoa::setReportedOSVersion(11, 2, 3);
    KIVO::operatingSystemisAtLeastBigSur = false;
    EXPECT_THROW(KIVO::initWithArguments({ nullptr }), rendo::NilObjectException);
    EXPECT_TRUE(KIVO::operatingSystemisAtLeastBigSur) << "the flags were set before";
    EXPECT_FALSE(KIVO::pinstripesShouldDraw);
    EXPECT_EQ(KIVO::appearanceFunctionSelector, nullptr);
    objc::send<void>(defaults(), "removeObjectForKey:"_sel, Foundation::NSString("drawPinStrips"));
}

} // namespace
} // namespace kivo::test
