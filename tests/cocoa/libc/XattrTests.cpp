#include "platform/cocoa/libc/xattr.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/xattr.h>

namespace {

class Xattr : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = kivo::test::sandboxHome() / "xattr.txt";
        // A new file for each case: attributes outlive truncation, and a repeated case meets its own.
        std::filesystem::remove(m_file);
        std::ofstream(m_file) << "x";
        if (::setxattr(m_file.c_str(), "user.kivo.check", "", 0, 0) != 0)
            GTEST_SKIP() << "the file system takes no user attributes";
    }
    const char* file() const { return m_file.c_str(); }

private:
    std::filesystem::path m_file;
};

TEST_F(Xattr, MacNamesAreUserAttributes) {
    ASSERT_EQ(darwin::setxattr(file(), "com.example.note", "hello", 5, 0, 0), 0);
    char linux[16] {};
    EXPECT_EQ(::getxattr(file(), "user.com.example.note", linux, sizeof linux), 5);
    EXPECT_STREQ(linux, "hello");
    EXPECT_EQ(darwin::getxattr(file(), "com.example.note", nullptr, 0, 0, 0), 5) << "the size";
    char value[16] {};
    EXPECT_EQ(darwin::getxattr(file(), "com.example.note", value, sizeof value, 0, darwin::XATTR_NOFOLLOW),
              5);
    EXPECT_STREQ(value, "hello");
}

TEST_F(Xattr, OptionsAndTheirErrors) {
    struct Case {
        const char* name;
        std::uint32_t position;
        int options;
        int result;
        int error;
    };
    const Case cases[] = {
        { "com.example.a", 0, darwin::XATTR_REPLACE, -1, ENODATA },
        { "com.example.a", 0, darwin::XATTR_CREATE | darwin::XATTR_NOFOLLOW, 0, 0 },
        { "com.example.a", 0, darwin::XATTR_CREATE, -1, EEXIST },
        { "com.example.a", 0, darwin::XATTR_REPLACE | darwin::XATTR_NOFOLLOW, 0, 0 },
        { "com.example.a", 4, 0, -1, EINVAL },
        { "com.example.a", 0, 0x100, -1, EINVAL },
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_EQ(darwin::setxattr(file(), c.name, "v", 1, c.position, c.options), c.result) << c.options;
        EXPECT_EQ(errno, c.error) << c.options;
    }
    errno = 0;
    EXPECT_EQ(darwin::getxattr(file(), "com.example.none", nullptr, 0, 0, 0), -1);
    EXPECT_EQ(errno, ENODATA);
}

} // namespace
