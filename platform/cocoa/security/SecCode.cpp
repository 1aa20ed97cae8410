// The code object of the running process, its signing information and certificates.

#include "platform/cocoa/security/Security.h"

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace cocoa::security {

namespace {

struct CertificateStorage {
    std::string shortDescription;
};

objc::Ivars<CertificateStorage> s_certificate;

void registerSecurityClasses() {
    objc::ClassBuilder("SecCode", "NSObject").registerClass();
    objc::ClassBuilder("SecCertificate", "NSObject").storage(s_certificate).registerClass();
}

objc::ClassLoader s_secCodeLoader { objc::LoadOrder::Late, &registerSecurityClasses };

constexpr SecCSFlags kInformationFlags = kSecCSInternalInformation | kSecCSSigningInformation |
                                         kSecCSRequirementInformation | kSecCSDynamicInformation |
                                         kSecCSContentInformation;

std::mutex s_testingLock;
std::vector<std::string> s_testCertificates;
std::atomic<std::size_t> s_signingQueries { 0 };

bool isKindOf(id object, const char* className) {
    return object && objc::send<BOOL>(object, "isKindOfClass:"_sel, objc_lookUpClass(className));
}

id newObject(const char* className) {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass(className)), "new"_sel);
}

// An autoreleased array of certificates, or nil when the code is not signed.
id certificates() {
    std::lock_guard guard(s_testingLock);
    if (s_testCertificates.empty())
        return nil;
    std::vector<id> made;
    for (const std::string& description : s_testCertificates) {
        id certificate = newObject("SecCertificate");
        s_certificate(certificate).shortDescription = description;
        made.push_back(objc_autorelease(certificate));
    }
    return makeNSArray(made);
}

id signingInformation() {
    id information =
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "dictionary"_sel);
    id executable =
        detail::makeFileURL(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), false);
    objc::send<void>(information, "setObject:forKey:"_sel, executable, id(kSecCodeInfoMainExecutable));
    if (id signers = certificates())
        objc::send<void>(information, "setObject:forKey:"_sel, signers, id(kSecCodeInfoCertificates));
    return objc::send<id>(information, "copy"_sel);
}

} // namespace

} // namespace cocoa::security

OSStatus SecCodeCopySelf(SecCSFlags flags, SecCodeRef* self) {
    if (!self)
        return errSecParam;
    if (flags != kSecCSDefaultFlags)
        return errSecCSInvalidFlags;
    *self = cocoa::security::newObject("SecCode");
    return errSecSuccess;
}

OSStatus SecCodeCopySigningInformation(SecStaticCodeRef code, SecCSFlags flags,
                                       CFDictionaryRef* information) {
    ++cocoa::security::s_signingQueries;
    if (!information)
        return errSecParam;
    if (!cocoa::security::isKindOf(code, "SecCode"))
        return errSecCSInvalidObjectRef;
    if (flags & ~cocoa::security::kInformationFlags)
        return errSecCSInvalidFlags;
    objc::AutoreleasePool pool;
    *information = cocoa::security::signingInformation();
    return errSecSuccess;
}

CFStringRef SecCertificateCopyShortDescription(CFAllocatorRef, SecCertificateRef certificate,
                                               CFErrorRef* error) {
    if (!cocoa::security::isKindOf(certificate, "SecCertificate")) {
        if (error)
            *error = objc_retain(objc::send<id>(
                reinterpret_cast<id>(objc_lookUpClass("NSError")), "errorWithDomain:code:userInfo:"_sel,
                cocoa::makeNSString("NSOSStatusErrorDomain"), NSInteger(errSecParam), nil));
        return nullptr;
    }
    return objc_retain(cocoa::makeNSString(cocoa::security::s_certificate(certificate).shortDescription));
}

namespace cocoa {

void setSigningCertificatesForTesting(std::vector<std::string> shortDescriptions) {
    std::lock_guard guard(security::s_testingLock);
    security::s_testCertificates = std::move(shortDescriptions);
}

std::size_t signingInformationQueriesForTesting() {
    return security::s_signingQueries;
}

} // namespace cocoa
