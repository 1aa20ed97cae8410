#include "bridge/support/FrameworkConstants.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "tests/kit/KitTest.h"

#include <fstream>

namespace kivo::test {
namespace {

using FrameworkConstantsTest = KitTest;

TEST_F(FrameworkConstantsTest, ConstantStringsByName) {
    EXPECT_EQ(KIVO::constantString("NSFontTextStyleTitle1", "Cocoa"), "NSFontTextStyleTitle1");
    EXPECT_TRUE(logLines().empty());

    EXPECT_EQ(KIVO::constantString("NSFontTextStyleNoSuch", "Cocoa"), "");
    EXPECT_EQ(KIVO::constantString("NSFontTextStyleTitle1", "NoSuchKit"), "");
    EXPECT_EQ(logLines(),
              (std::vector<std::string> {
                  "KIVO.constantString unable to get the constant value as we couldn't find the key "
                  "\"NSFontTextStyleNoSuch\" in \"Cocoa\".",
                  "KIVO.constantString unable to get the constant value as we couldn't load the bundle." }));
}

TEST_F(FrameworkConstantsTest, PublisherStringsFromTheInfoPlist) {
    auto bundle = folder() / "Publisher.app";
    std::filesystem::create_directories(bundle / "Contents");
    std::ofstream(bundle / "Contents" / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << "<key>VqARPublisherName</key><string>Example Software</string>"
        << "<key>VqARPublisherSupportEmail</key><string>help@example.org</string>"
        << "<key>NSHumanReadableCopyright</key><string> © 2024 Example, all rights reserved. </string>"
        << "</dict></plist>";
    cocoa::setMainBundleForTesting(bundle);
    EXPECT_EQ(KIVO::infoPublisherName(app), "Example Software");
    EXPECT_EQ(KIVO::infoPublisherSupportEmail(app), "help@example.org");
    EXPECT_EQ(KIVO::infoPublisherURL(app), "") << "absent";
    EXPECT_EQ(KIVO::infoCopyright(app), " © 2024 Example, all rights reserved. ") << "unchanged";
    EXPECT_TRUE(logLines().empty());
    cocoa::setMainBundleForTesting({});
}

} // namespace
} // namespace kivo::test
