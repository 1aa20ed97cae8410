#include "platform/cocoa/corefoundation/CFCollections.h"
#include "platform/cocoa/security/Security.h"
#include "tests/cocoa/FoundationTest.h"

namespace kivo::test {
namespace {

using Security = FoundationTest;

// The running code and its signing information, released when the test ends.
struct Signing {
    Signing() {
        EXPECT_EQ(SecCodeCopySelf(kSecCSDefaultFlags, &code), errSecSuccess);
        EXPECT_EQ(SecCodeCopySigningInformation(code, kSecCSSigningInformation, &information), errSecSuccess);
    }
    ~Signing() {
        CFRelease(information);
        CFRelease(code);
    }
    const void* value(id key) const {
        const void* found = nullptr;
        return CFDictionaryGetValueIfPresent(information, key, &found) ? found : nullptr;
    }
    SecCodeRef code = nil;
    CFDictionaryRef information = nil;
};

TEST_F(Security, TheRunningCodeIsNotSigned) {
    Signing signing;
    EXPECT_EQ(signing.value(kSecCodeInfoCertificates), nullptr);
    auto* executable = static_cast<id>(const_cast<void*>(signing.value(kSecCodeInfoMainExecutable)));
    ASSERT_TRUE(executable);
    EXPECT_FALSE(text(objc::send<id>(executable, "path"_sel)).empty());
}

TEST_F(Security, CertificatesOfASignedCodeHaveShortDescriptions) {
    cocoa::setSigningCertificatesForTesting({ "Developer ID Application: Publisher" });
    {
        Signing signing;
        auto* certificates = static_cast<id>(const_cast<void*>(signing.value(kSecCodeInfoCertificates)));
        ASSERT_EQ(CFArrayGetCount(certificates), 1);
        auto* certificate = static_cast<id>(const_cast<void*>(CFArrayGetValueAtIndex(certificates, 0)));
        CFStringRef description = SecCertificateCopyShortDescription(nullptr, certificate, nullptr);
        EXPECT_EQ(text(description), "Developer ID Application: Publisher");
        CFRelease(description);
    }
    cocoa::setSigningCertificatesForTesting({});
}

TEST_F(Security, BadArgumentsGiveTheirStatus) {
    SecCodeRef code = nil;
    EXPECT_EQ(SecCodeCopySelf(1, &code), errSecCSInvalidFlags);
    EXPECT_EQ(SecCodeCopySelf(kSecCSDefaultFlags, nullptr), errSecParam);
    CFDictionaryRef information = nil;
    EXPECT_EQ(SecCodeCopySigningInformation(ns("not code"), kSecCSSigningInformation, &information),
              errSecCSInvalidObjectRef);
    ASSERT_EQ(SecCodeCopySelf(kSecCSDefaultFlags, &code), errSecSuccess);
    EXPECT_EQ(SecCodeCopySigningInformation(code, 1u << 30, &information), errSecCSInvalidFlags);
    EXPECT_EQ(information, nil);
    CFRelease(code);
    CFErrorRef error = nil;
    EXPECT_EQ(SecCertificateCopyShortDescription(nullptr, ns("no certificate"), &error), nullptr);
    ASSERT_TRUE(error);
    CFRelease(error);
}

} // namespace
} // namespace kivo::test
