#include "bridge/support/SystemInfo.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/macOSSystem.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/corefoundation/CFCollections.h"
#include "platform/cocoa/foundation/system/NSProcessInfo.h"
#include "platform/cocoa/security/Security.h"
#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "platform/rendo/system/Declare.h"

namespace KIVO {

std::int64_t misCodeSigned = 0;

namespace {

constexpr std::int64_t kNotAsked = 0;
constexpr std::int64_t kNotSigned = 1;
constexpr std::int64_t kSigned = 2;

// The CPU type the program is built for, with the 64-bit flag.
#if defined(__aarch64__)
constexpr std::int64_t kBuiltArchitecture = 12 | macOSSystem::kCPUArch64Bit;
#elif defined(__x86_64__)
constexpr std::int64_t kBuiltArchitecture = 7 | macOSSystem::kCPUArch64Bit;
#else
#error "Name the CPU type of this architecture."
#endif

// Answers kept for the run.
enum class Answer { Unknown, No, Yes };
Answer s_sandboxed = Answer::Unknown;
Answer s_metal = Answer::Unknown;

// The running code's signing information, released with the query. A failed query is no error: it
// answers no certificates.
class SigningQuery {
public:
    SigningQuery() {
        if (SecCodeCopySelf(kSecCSDefaultFlags, &m_code) == errSecSuccess)
            SecCodeCopySigningInformation(m_code, kSecCSSigningInformation, &m_information);
    }
    ~SigningQuery() {
        if (m_information)
            CFRelease(m_information);
        if (m_code)
            CFRelease(m_code);
    }
    SigningQuery(const SigningQuery&) = delete;
    SigningQuery& operator=(const SigningQuery&) = delete;

    // The "certificates" array; nil when the information has none.
    id certificates() const {
        const void* value = nullptr;
        id key = kSecCodeInfoCertificates;
        if (!m_information || !CFDictionaryGetValueIfPresent(m_information, key, &value))
            return nil;
        return static_cast<id>(const_cast<void*>(value));
    }

private:
    SecCodeRef m_code { nil };
    CFDictionaryRef m_information { nil };
};

} // namespace

std::int64_t operatingSystemVersionNumber(std::int64_t major, std::int64_t minor, std::int64_t patch) {
    return major % 100 * 10000 + minor % 100 * 100 + patch % 100;
}

std::int64_t runningOperatingSystemVersionNumber() {
    auto version = objc::send<NSOperatingSystemVersion>(Foundation::NSProcessInfoCurrent(),
                                                        "operatingSystemVersion"_sel);
    return operatingSystemVersionNumber(version.majorVersion, version.minorVersion, version.patchVersion);
}

bool operatingSystemIsAtLeastVersion(std::int64_t major, std::int64_t minor, std::int64_t patch) {
    return runningOperatingSystemVersionNumber() >= operatingSystemVersionNumber(major, minor, patch);
}

rendo::String infoLocalizedAppName(const rendo::Ref<rendo::Application>&) {
    id running = objc::send<id>(NSClassFromString("NSRunningApplication"), "currentApplication"_sel);
    return rendo::Replace(Foundation::textOf(objc::send<id>(running, "localizedName"_sel)), ".debug", "");
}

rendo::String infoVersionString(const rendo::Ref<rendo::Application>& application) {
    const rendo::Application& app = required(application);
    if (!app.Version().IsEmpty())
        return app.Version() + " (" + rendo::Str(infoBuildVersion(application)) + ")";
    rendo::String text = rendo::Str(app.MajorVersion()) + "." + rendo::Str(app.MinorVersion());
    if (app.BugVersion() > 0)
        text += "." + rendo::Str(app.BugVersion());
    return text + " (" + rendo::Str(app.NonReleaseVersion()) + ")";
}

float infoBuildVersion(const rendo::Ref<rendo::Application>& application) {
    const rendo::Application& app = required(application);
    return static_cast<float>(app.NonReleaseVersion() > 0 ? app.NonReleaseVersion() : app.MajorVersion());
}

rendo::String infoOSVersion(const rendo::Ref<rendo::Application>&) {
    return Foundation::textOf(
        objc::send<id>(Foundation::NSProcessInfoCurrent(), "operatingSystemVersionString"_sel));
}

rendo::String infoBundleIdentifier(const rendo::Ref<rendo::Application>&) {
    return Foundation::textOf(objc::send<id>(objc::send<id>(Foundation::NSBundleClass(), "mainBundle"_sel),
                                             "bundleIdentifier"_sel));
}

rendo::String infoComputerName(const rendo::Ref<rendo::Application>&) {
    auto copyComputerName = rendo::SoftDeclare<CFStringRef(SCDynamicStoreRef, CFStringEncoding*)>(
        "SystemConfiguration", "SCDynamicStoreCopyComputerName");
    CFStringRef name = copyComputerName(nullptr, nullptr);
    rendo::String text = Foundation::textOf(name);
    if (name)
        CFRelease(name);
    return text;
}

bool infoIsSandboxed(const rendo::Ref<rendo::Application>& application) {
    if (s_sandboxed == Answer::Unknown) {
        rendo::String preferences = rendo::SpecialFolder::Preferences()->NativePath();
        s_sandboxed =
            rendo::InStr(preferences, infoBundleIdentifier(application)) > 0 ? Answer::Yes : Answer::No;
    }
    return s_sandboxed == Answer::Yes;
}

rendo::String infoSigningIdentity(const rendo::Ref<rendo::Application>&) {
    rendo::String identity = "Not code signed";
    misCodeSigned = kNotSigned;
    SigningQuery query;
    if (id certificates = query.certificates()) {
        if (CFArrayGetCount(certificates) > 0) {
            auto* certificate = static_cast<id>(const_cast<void*>(CFArrayGetValueAtIndex(certificates, 0)));
            CFStringRef description = SecCertificateCopyShortDescription(nullptr, certificate, nullptr);
            identity = Foundation::textOf(description);
            if (description)
                CFRelease(description);
            misCodeSigned = kSigned;
        }
    }
    return identity;
}

bool infoIsCodeSigned(const rendo::Ref<rendo::Application>&) {
    if (misCodeSigned == kNotAsked) {
        misCodeSigned = kNotSigned;
        if (SigningQuery().certificates())
            misCodeSigned = kSigned;
    }
    return misCodeSigned == kSigned;
}

rendo::String infoUserLanguage(const rendo::Ref<rendo::Application>&, const rendo::String& languageCode) {
    Class locales = NSClassFromString("NSLocale");
    id current = objc::send<id>(locales, "currentLocale"_sel);
    id display = languageCode.IsEmpty() ? current
                                        : objc::send<id>(locales, "localeWithLocaleIdentifier:"_sel,
                                                         Foundation::NSString(languageCode));
    id identifier = objc::send<id>(current, "localeIdentifier"_sel);
    rendo::String name = Foundation::textOf(objc::send<id>(
        display, "displayNameForKey:value:"_sel, Foundation::NSString("kCFLocaleIdentifierKey"), identifier));
    std::int64_t region = rendo::InStr(name, " (");
    return region > 0 ? rendo::Left(name, region - 1) : name;
}

rendo::String infoArchitecture(const rendo::Ref<rendo::Application>&, bool display) {
    rendo::String text = display ? macOSSystem::architectureDisplayName(kBuiltArchitecture)
                                 : macOSSystem::architectureShortName(kBuiltArchitecture);
    if (macOSSystem::processIsTranslated() == 1)
        text += "*t";
    return text;
}

bool metal_IsAvailable() {
    if (s_metal == Answer::Unknown) {
        s_metal = Answer::No;
        if (operatingSystemIsAtLeastVersion(10, 11, 0)) {
            id bundle = objc::send<id>(Foundation::NSBundleClass(), "bundleWithPath:"_sel,
                                       Foundation::NSString("/System/Library/Frameworks/Metal.framework"));
            id error = nil;
            if (objc::send<BOOL>(bundle, "loadAndReturnError:"_sel, &error))
                s_metal = Answer::Yes;
        }
    }
    return s_metal == Answer::Yes;
}

void resetSystemInfoForTesting() {
    s_sandboxed = Answer::Unknown;
    s_metal = Answer::Unknown;
    misCodeSigned = kNotAsked;
}

} // namespace KIVO
