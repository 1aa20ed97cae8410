#include "platform/cocoa/foundation/system/NSBundle.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using Haptics = FoundationTest;
using RunningApplication = FoundationTest;

TEST_F(Haptics, TheDefaultPerformerHasNoDeviceAndDoesNothing) {
    id manager = classNamed("NSHapticFeedbackManager");
    ASSERT_TRUE(objc::send<BOOL>(manager, "respondsToSelector:"_sel, "defaultPerformer"_sel));
    id performer = objc::send<id>(manager, "defaultPerformer"_sel);
    ASSERT_NE(performer, nil);
    EXPECT_EQ(objc::send<id>(manager, "defaultPerformer"_sel), performer);
    EXPECT_TRUE(objc::send<BOOL>(performer, "conformsToProtocol:"_sel,
                                 objc_getProtocol("NSHapticFeedbackPerformer")));
    for (NSInteger pattern : { 0, 1, 2 })
        EXPECT_EQ(raised([&] {
                      objc::send<void>(performer, "performFeedbackPattern:performanceTime:"_sel, pattern,
                                       NSUInteger(2));
                  }).name,
                  "");
}

TEST_F(RunningApplication, TheCurrentApplicationIsDescribedByItsBundle) {
    fs::path bundle = sandboxHome() / "Shown.app";
    fs::create_directories(bundle / "Contents");
    std::ofstream(bundle / "Contents" / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.shown</string>
  <key>CFBundleName</key><string>Shown</string>
  <key>CFBundleDisplayName</key><string>Shown Display.debug</string>
</dict></plist>)";
    cocoa::setMainBundleForTesting(bundle);

    id current = objc::send<id>(classNamed("NSRunningApplication"), "currentApplication"_sel);
    EXPECT_EQ(text(objc::send<id>(current, "localizedName"_sel)), "Shown Display.debug");
    EXPECT_EQ(text(objc::send<id>(current, "bundleIdentifier"_sel)), "com.example.shown");
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(current, "bundleURL"_sel), "path"_sel)), bundle.string());
    EXPECT_EQ(objc::send<int>(current, "processIdentifier"_sel), getpid());
    double age = -objc::send<double>(objc::send<id>(current, "launchDate"_sel), "timeIntervalSinceNow"_sel);
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 24 * 3600);
    EXPECT_NE(objc::send<id>(current, "executableURL"_sel), nil);
    EXPECT_EQ(objc::send<id>(classNamed("NSRunningApplication"),
                             "runningApplicationWithProcessIdentifier:"_sel, getpid()),
              current);
    EXPECT_EQ(
        objc::send<id>(classNamed("NSRunningApplication"), "runningApplicationWithProcessIdentifier:"_sel, 0),
        nil);
    cocoa::setMainBundleForTesting({});
}

} // namespace
} // namespace kivo::test
