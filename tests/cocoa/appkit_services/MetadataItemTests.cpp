#include "platform/cocoa/CoreServices.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <filesystem>
#include <fstream>
#include <sys/xattr.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

class MetadataItems : public FoundationTest {
protected:
    void SetUp() override {
        m_folder =
            sandboxHome() / "metadata" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder / "inner");
        std::ofstream(m_folder / "report.txt") << "twelve bytes";
        std::ofstream(m_folder / "inner" / "more.txt") << "abc";
    }

    MDItemRef item(const fs::path& path) {
        return MDItemCreateWithURL(
            kCFAllocatorDefault,
            objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns(path.string())));
    }

    // The attribute's value, released after `read` looked at it.
    template <class F> void withAttribute(MDItemRef item, const cocoa::ConstantString& name, F read) {
        CFTypeRef value = MDItemCopyAttribute(item, name);
        read(static_cast<id>(const_cast<void*>(value)));
        if (value)
            CFRelease(value);
    }

    fs::path m_folder;
};

TEST_F(MetadataItems, AttributesComeFromTheFileSystem) {
    MDItemRef report = item(m_folder / "report.txt");
    ASSERT_NE(report, nullptr);
    withAttribute(report, kMDItemContentType, [](id value) { EXPECT_EQ(text(value), "public.plain-text"); });
    withAttribute(report, kMDItemKind, [](id value) { EXPECT_EQ(text(value), "Plain Text Document"); });
    withAttribute(report, kMDItemFSName, [](id value) { EXPECT_EQ(text(value), "report.txt"); });
    withAttribute(report, kMDItemLogicalSize, [](id value) {
        EXPECT_EQ(objc::send<unsigned long long>(value, "unsignedLongLongValue"_sel), 12u);
    });
    withAttribute(report, kMDItemContentTypeTree, [](id value) {
        EXPECT_EQ(text(objc::send<id>(value, "objectAtIndex:"_sel, NSUInteger(0))), "public.plain-text");
        EXPECT_TRUE(objc::send<BOOL>(value, "containsObject:"_sel, ns("public.item")));
    });
    withAttribute(report, kMDItemContentModificationDate,
                  [](id value) { EXPECT_TRUE(isKindOf(value, "NSDate")); });
    EXPECT_EQ(MDItemCopyAttribute(report, ns("kMDItemNoSuchAttribute")), nullptr);
    CFRelease(report);

    MDItemRef folder = item(m_folder);
    withAttribute(folder, kMDItemLogicalSize, [](id value) {
        EXPECT_EQ(objc::send<unsigned long long>(value, "unsignedLongLongValue"_sel), 15u)
            << "what the folder holds";
    });
    CFRelease(folder);

    EXPECT_EQ(item(m_folder / "missing.txt"), nullptr);
}

TEST_F(MetadataItems, OriginAndTagsComeFromExtendedAttributes) {
    const std::string path = (m_folder / "report.txt").string();
    const std::string origin = "https://example.com/report.txt";
    if (::setxattr(path.c_str(), "user.xdg.origin.url", origin.data(), origin.size(), 0) != 0)
        GTEST_SKIP() << "the sandbox's file system keeps no user attributes";
    ::setxattr(path.c_str(), "user.xdg.tags", "Red,Work", 8, 0);

    MDItemRef report = item(m_folder / "report.txt");
    withAttribute(report, kMDItemWhereFroms, [&](id value) {
        ASSERT_EQ(objc::send<NSUInteger>(value, "count"_sel), 1u);
        EXPECT_EQ(text(objc::send<id>(value, "objectAtIndex:"_sel, NSUInteger(0))), origin);
    });
    withAttribute(report, kMDItemUserTags, [](id value) {
        ASSERT_EQ(objc::send<NSUInteger>(value, "count"_sel), 2u);
        EXPECT_EQ(text(objc::send<id>(value, "objectAtIndex:"_sel, NSUInteger(1))), "Work");
    });
    CFRelease(report);
}

} // namespace
} // namespace kivo::test
