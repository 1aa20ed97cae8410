#include "bridge/support/ErrorMessages.h"
#include "bridge/support/SystemInfo.h"
#include "platform/cocoa/security/Security.h"
#include "tests/kit/KitTest.h"

#include <cerrno>
#include <fstream>
#include <sys/xattr.h>

namespace kivo::test {
namespace {

using ErrorMessagesTest = KitTest;

rendo::Ref<rendo::MemoryBlock> bytes(const std::string& text) {
    auto block = rendo::New<rendo::MemoryBlock>(static_cast<std::int64_t>(text.size()));
    std::copy(text.begin(), text.end(), block->Data());
    return block;
}

std::string attribute(const std::filesystem::path& file, const char* name) {
    char value[64] {};
    ssize_t size = ::getxattr(file.c_str(), (std::string("user.") + name).c_str(), value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(size));
}

// Linux has no code signing and no privacy protection to blame, signed or not.
TEST_F(ErrorMessagesTest, NotPermittedReadsAsThePermissionsCaption) {
    auto file = rendo::New<rendo::FolderItem>((folder() / "locked.txt").string());
    std::ofstream(file->NativePath().str()) << "x";
    const std::string permissions =
        "The permissions on the file prevent " + KIVO::infoLocalizedAppName(app).str() +
        " from using it. Please contact the owner of the file or use a permissions "
        "repair tool to fix permissions problems.";
    for (bool signedBuild : { false, true }) {
        cocoa::setSigningCertificatesForTesting(signedBuild ? std::vector<std::string> { "Publisher" }
                                                            : std::vector<std::string> {});
        KIVO::resetSystemInfoForTesting();
        EXPECT_EQ(KIVO::IOExceptionMessageMake(rendo::IOException("", EPERM), file).str(),
                  permissions + " errorCode: 1");
        EXPECT_EQ(KIVO::IOExceptionMessageMake(rendo::IOException("", EPERM), nullptr).str(),
                  permissions + " errorCode: 1");
    }
    cocoa::setSigningCertificatesForTesting({});
    char names[256];
    EXPECT_EQ(::listxattr(file->NativePath().str().c_str(), names, sizeof names), 0)
        << "nothing probes the file";
}

TEST_F(ErrorMessagesTest, XattrSetCreatesReplacesAndFails) {
    auto file = folder() / "tagged.txt";
    std::ofstream(file) << "x";
    if (::setxattr(file.c_str(), "user.kivo.check", "", 0, 0) != 0)
        GTEST_SKIP() << "the file system takes no user attributes";
    EXPECT_TRUE(KIVO::xattrSet(file.string(), "com.example.note", bytes("first")));
    EXPECT_EQ(attribute(file, "com.example.note"), "first");
    EXPECT_TRUE(KIVO::xattrSet(file.string(), "com.example.note", bytes("second")));
    EXPECT_EQ(attribute(file, "com.example.note"), "second");
    EXPECT_TRUE(KIVO::xattrSet(file.string(), "com.example.empty", bytes("")));
    EXPECT_TRUE(KIVO::xattrSet(file.string(), "com.example.empty", bytes("now")))
        << "an empty attribute is replaced, not created again";
    EXPECT_EQ(attribute(file, "com.example.empty"), "now");

    errno = 0;
    EXPECT_FALSE(KIVO::xattrSet((folder() / "missing.txt").string(), "com.example.note", bytes("x")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_THROW(KIVO::xattrSet(file.string(), "com.example.note", nullptr), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
