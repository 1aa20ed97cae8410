#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/cocoa/metal/Metal.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <filesystem>
#include <fstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

// A small application bundle in the sandbox:
//   Fake.app/Contents/Info.plist, MacOS/fake, Resources/{icon.png, en.lproj, de.lproj, Base.lproj}
class Bundle : public FoundationTest {
protected:
    void SetUp() override {
        m_bundle = sandboxHome() / "bundles" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() / "Fake.app";
        fs::path contents = m_bundle / "Contents";
        write(contents / "Info.plist",
              R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.fake)" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  R"(</string>
  <key>CFBundleExecutable</key><string>fake</string>
  <key>CFBundleDevelopmentRegion</key><string>en</string>
  <key>CFBundleName</key><string>Fake</string>
  <key>VqARPublisherName</key><string>Example Ltd</string>
</dict></plist>)");
        write(contents / "MacOS" / "fake", "#!/bin/sh\n");
        write(contents / "Resources" / "icon.png", "png");
        write(contents / "Resources" / "en.lproj" / "Localizable.strings",
              "/* greeting */\n\"hello\" = \"Hello\";\n\"only.english\" = \"English \\\"quoted\\\"\";\n");
        write(contents / "Resources" / "de.lproj" / "Localizable.strings", "\"hello\" = \"Hallo\";\n");
        write(contents / "Resources" / "de.lproj" / "InfoPlist.strings", "CFBundleName = \"Attrappe\";\n");
        write(contents / "Resources" / "de.lproj" / "readme.txt", "Lies mich");
        write(contents / "Resources" / "Base.lproj" / "Menus.strings", "\"File\" = \"File\";\n");
    }

    void TearDown() override { cocoa::setMainBundleForTesting({}); }

    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    id bundle() {
        return objc::send<id>(classNamed("NSBundle"), "bundleWithPath:"_sel, ns(m_bundle.string()));
    }

    std::string resources() const { return (m_bundle / "Contents" / "Resources").string(); }

    fs::path m_bundle;
};

std::string localized(id bundle, const char* key, id value = nil, id table = nil) {
    return text(objc::send<id>(bundle, "localizedStringForKey:value:table:"_sel, ns(key), value, table));
}

TEST_F(Bundle, ReadsItsLayoutAndInfoPlist) {
    id fake = bundle();
    ASSERT_NE(fake, nil);
    EXPECT_EQ(objc::send<id>(classNamed("NSBundle"), "bundleWithPath:"_sel, ns(m_bundle.string())), fake)
        << "one object per folder";
    EXPECT_EQ(text(objc::send<id>(fake, "bundlePath"_sel)), m_bundle.string());
    EXPECT_EQ(text(objc::send<id>(fake, "resourcePath"_sel)), resources());
    EXPECT_EQ(text(objc::send<id>(fake, "executablePath"_sel)),
              (m_bundle / "Contents" / "MacOS" / "fake").string());
    EXPECT_EQ(text(objc::send<id>(fake, "bundleIdentifier"_sel)),
              "com.example.fakeReadsItsLayoutAndInfoPlist");
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(fake, "infoDictionary"_sel), "objectForKey:"_sel,
                                  ns("VqARPublisherName"))),
              "Example Ltd");
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(fake, "bundleURL"_sel), "absoluteString"_sel)),
              "file://" + m_bundle.string() + "/");
    EXPECT_EQ(
        objc::send<id>(classNamed("NSBundle"), "bundleWithPath:"_sel, ns((m_bundle / "missing").string())),
        nil);
    EXPECT_EQ(objc::send<id>(classNamed("NSBundle"), "bundleWithIdentifier:"_sel,
                             ns("com.example.fakeReadsItsLayoutAndInfoPlist")),
              fake);
    EXPECT_EQ(
        objc::send<id>(classNamed("NSBundle"), "bundleWithIdentifier:"_sel, ns("com.example.never.made")),
        nil);
}

TEST_F(Bundle, FindsResourcesInResourcesThenInLocalizations) {
    id fake = bundle();
    auto path = [&](const char* name, const char* type) {
        return text(objc::send<id>(fake, "pathForResource:ofType:"_sel, name ? ns(name) : nil,
                                   type ? ns(type) : nil));
    };
    EXPECT_EQ(path("icon", "png"), resources() + "/icon.png");
    EXPECT_EQ(path("icon", ".png"), resources() + "/icon.png");
    EXPECT_EQ(path("icon.png", nullptr), resources() + "/icon.png");
    EXPECT_EQ(path(nullptr, "png"), resources() + "/icon.png");
    EXPECT_EQ(path("missing", "png"), "");
    EXPECT_EQ(path("../MacOS/fake", nullptr), "") << "a name cannot climb out of the bundle";
    EXPECT_EQ(path("Menus", "strings"), resources() + "/Base.lproj/Menus.strings");
    EXPECT_EQ(
        text(objc::send<id>(objc::send<id>(fake, "URLForResource:withExtension:"_sel, ns("icon"), ns("png")),
                            "path"_sel)),
        resources() + "/icon.png");
}

bool prefersGerman() {
    id languages = objc::send<id>(classNamed("NSLocale"), "preferredLanguages"_sel);
    return text(objc::send<id>(languages, "firstObject"_sel)).starts_with("de");
}

TEST_F(Bundle, LocalizedStringsFallBackToTheValueThenTheKey) {
    id fake = bundle();
    // The user's language first, then the development language (English).
    EXPECT_EQ(localized(fake, "hello"), prefersGerman() ? "Hallo" : "Hello");
    EXPECT_EQ(text(objc::send<id>(fake, "objectForInfoDictionaryKey:"_sel, ns("CFBundleName"))),
              prefersGerman() ? "Attrappe" : "Fake");
    EXPECT_EQ(localized(fake, "only.english"), "English \"quoted\"");
    EXPECT_EQ(localized(fake, "absent", ns("Fallback")), "Fallback");
    EXPECT_EQ(localized(fake, "absent", ns("")), "absent");
    EXPECT_EQ(localized(fake, "File", nil, ns("Menus")), "File") << "Base.lproj is searched last";
    EXPECT_EQ(localized(fake, "hello", nil, ns("../../Info")), "hello");
    EXPECT_EQ(text(objc::send<id>(fake, "localizedStringForKey:value:table:"_sel, nil, ns("v"), nil)), "v");
}

TEST_F(Bundle, ADamagedTableOrInfoPlistReadsAsEmpty) {
    write(m_bundle / "Contents" / "Info.plist", "<plist><dict><key>broken");
    write(m_bundle / "Contents" / "Resources" / "en.lproj" / "Localizable.strings",
          "\"hello\" = \"Hello\";\n\"no"); // whole entries before the fault are refused too
    id fake = bundle();
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(fake, "infoDictionary"_sel), "count"_sel), 0u);
    EXPECT_EQ(objc::send<id>(fake, "bundleIdentifier"_sel), nil);
    EXPECT_EQ(localized(fake, "hello"), "hello");
}

TEST_F(Bundle, TheMainBundleCanBeAFakeOne) {
    cocoa::setMainBundleForTesting(m_bundle);
    id main = objc::send<id>(classNamed("NSBundle"), "mainBundle"_sel);
    EXPECT_EQ(text(objc::send<id>(main, "bundlePath"_sel)), m_bundle.string());
    EXPECT_EQ(text(objc::send<id>(main, "objectForInfoDictionaryKey:"_sel, ns("CFBundleExecutable"))),
              "fake");
    cocoa::setMainBundleForTesting({});
    main = objc::send<id>(classNamed("NSBundle"), "mainBundle"_sel);
    EXPECT_NE(text(objc::send<id>(main, "bundlePath"_sel)), m_bundle.string());
    EXPECT_EQ(text(objc::send<id>(main, "executablePath"_sel)), fs::read_symlink("/proc/self/exe").string());
}

TEST_F(Bundle, SystemFrameworksAreBundlesThatLoadWhereThePlatformHasThem) {
    cocoa::forgetBundlesForTesting(); // a framework stays loaded once loaded
    id bundleClass = classNamed("NSBundle");
    id metal =
        objc::send<id>(bundleClass, "bundleWithPath:"_sel, ns("/System/Library/Frameworks/Metal.framework"));
    ASSERT_TRUE(metal);
    EXPECT_EQ(text(objc::send<id>(metal, "bundleIdentifier"_sel)), "com.apple.Metal");
    EXPECT_EQ(metal, objc::send<id>(bundleClass, "bundleWithPath:"_sel,
                                    ns("/System/Library/Frameworks/Metal.framework/")));
    EXPECT_EQ(
        objc::send<id>(bundleClass, "bundleWithPath:"_sel, ns("/System/Library/Frameworks/NoSuch.framework")),
        nil);

    id error = nil;
    cocoa::setMetalDeviceForTesting("");
    EXPECT_FALSE(objc::send<BOOL>(metal, "loadAndReturnError:"_sel, &error)) << "no device, no Metal";
    ASSERT_TRUE(error);
    EXPECT_NE(text(objc::send<id>(error, "localizedDescription"_sel)).find("Metal"), std::string::npos);
    EXPECT_FALSE(objc::send<BOOL>(metal, "isLoaded"_sel));
    cocoa::setMetalDeviceForTesting("Test GPU");
    EXPECT_TRUE(objc::send<BOOL>(metal, "loadAndReturnError:"_sel, &error));
    EXPECT_TRUE(objc::send<BOOL>(metal, "isLoaded"_sel));
    cocoa::setMetalDeviceForTesting(std::nullopt);

    id appKit =
        objc::send<id>(bundleClass, "bundleWithPath:"_sel, ns("/System/Library/Frameworks/AppKit.framework"));
    EXPECT_TRUE(objc::send<BOOL>(appKit, "load"_sel));
    error = nil;
    EXPECT_FALSE(objc::send<BOOL>(bundle(), "loadAndReturnError:"_sel, &error))
        << "a folder has no code to load";
    EXPECT_TRUE(error);
}

} // namespace
} // namespace kivo::test
