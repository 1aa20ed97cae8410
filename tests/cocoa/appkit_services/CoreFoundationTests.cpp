#include "platform/cocoa/CoreFoundation.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <QRegularExpression>

#include <filesystem>
#include <fstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using CoreFoundation = FoundationTest;

CFBundleRef framework(const std::string& name) {
    id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel,
                            ns("/System/Library/Frameworks/" + name + ".framework"), YES);
    return CFBundleCreate(kCFAllocatorDefault, url);
}

struct Released {
    void operator()(CFBundle* bundle) const { CFRelease(bundle); }
};
using Bundle = std::unique_ptr<CFBundle, Released>;

TEST_F(CoreFoundation, SystemFrameworksExportTheConstantsTheSystemReads) {
    Bundle cocoa(framework("Cocoa"));
    Bundle appKit(framework("AppKit"));
    Bundle foundation(framework("Foundation"));
    ASSERT_TRUE(cocoa && appKit && foundation);
    EXPECT_EQ(text(CFBundleGetIdentifier(appKit.get())), "com.apple.AppKit");

    auto number = [](CFBundleRef bundle, const char* name) {
        return *static_cast<const double*>(CFBundleGetDataPointerForName(bundle, ns(name)));
    };
    auto string = [](CFBundleRef bundle, const char* name) {
        return text(*static_cast<id*>(CFBundleGetDataPointerForName(bundle, ns(name))));
    };
    EXPECT_EQ(number(cocoa.get(), "NSFontWeightBold"), 0.4);
    EXPECT_EQ(number(appKit.get(), "NSFontWeightUltraLight"), -0.8);
    EXPECT_EQ(string(appKit.get(), "NSImageNameFolder"), "NSFolder");
    EXPECT_EQ(string(cocoa.get(), "NSAppearanceNameDarkAqua"), "NSAppearanceNameDarkAqua");
    EXPECT_EQ(string(foundation.get(), "NSCurrentLocaleDidChangeNotification"),
              "NSCurrentLocaleDidChangeNotification");

    EXPECT_EQ(CFBundleGetDataPointerForName(foundation.get(), ns("NSFontWeightBold")), nullptr)
        << "Foundation does not export AppKit's constants";
    EXPECT_EQ(CFBundleGetDataPointerForName(cocoa.get(), ns("NSFontWeightSuperHeavy")), nullptr);
    EXPECT_EQ(CFBundleGetDataPointerForName(cocoa.get(), ns("NSFontWeightBold")),
              CFBundleGetDataPointerForName(appKit.get(), ns("NSFontWeightBold")))
        << "one symbol, one address";
}

TEST_F(CoreFoundation, BundlesAreMadeOnlyForWhatExists) {
    EXPECT_EQ(framework("NoSuchKit"), nullptr);
    EXPECT_EQ(CFBundleCreate(kCFAllocatorDefault, objc::send<id>(classNamed("NSURL"), "URLWithString:"_sel,
                                                                 ns("https://example.com/AppKit.framework"))),
              nullptr);
    EXPECT_EQ(
        CFBundleCreate(kCFAllocatorDefault, objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel,
                                                           ns((sandboxHome() / "missing.bundle").string()))),
        nullptr);

    fs::path folder = sandboxHome() / "Plugin.bundle";
    fs::create_directories(folder);
    std::ofstream(folder / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.example.plugin</string></dict></plist>)";
    Bundle bundle(
        CFBundleCreate(kCFAllocatorDefault,
                       objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns(folder.string()))));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(text(CFBundleGetIdentifier(bundle.get())), "com.example.plugin");
    EXPECT_EQ(CFBundleGetDataPointerForName(bundle.get(), ns("NSFontWeightBold")), nullptr);
    EXPECT_NE(CFBundleGetMainBundle(), nullptr);
}

TEST_F(CoreFoundation, UUIDsAndReferenceCounting) {
    CFUUIDRef uuid = CFUUIDCreate(kCFAllocatorDefault);
    CFStringRef textForm = CFUUIDCreateString(kCFAllocatorDefault, uuid);
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(QString::fromStdString(text(textForm))).hasMatch()) << text(textForm);
    CFIndex owned = CFGetRetainCount(textForm);
    CFRetain(textForm);
    EXPECT_EQ(CFGetRetainCount(textForm), owned + 1);
    CFRelease(textForm);
    CFRelease(textForm);
    CFRelease(uuid);
    EXPECT_EQ(raised([] { CFRelease(nullptr); }).name, "NSInvalidArgumentException");

    id dictionary = cocoa::makeNSDictionary({ { ns("key"), ns("value") } });
    const void* value = nullptr;
    EXPECT_TRUE(CFDictionaryGetValueIfPresent(dictionary, ns("key"), &value));
    EXPECT_EQ(text(static_cast<id>(const_cast<void*>(value))), "value");
    EXPECT_FALSE(CFDictionaryGetValueIfPresent(dictionary, ns("other"), &value));
}

} // namespace
} // namespace kivo::test
