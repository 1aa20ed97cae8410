#pragma once

// Security's code-signing queries, as far as a program asks about its own code. Linux programs carry
// no code signature: the running code is there to ask (SecCodeCopySelf succeeds), and its signing
// information is a dictionary with the main executable but no "certificates", which is what an
// unsigned program answers on macOS.

#include "platform/cocoa/corefoundation/CFBase.h"

#include <cstdint>
#include <string>
#include <vector>

using OSStatus = std::int32_t;
using SecCSFlags = std::uint32_t;
using SecCodeRef = id;
using SecStaticCodeRef = id;
using SecCertificateRef = id;
using CFErrorRef = id;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecCSInvalidFlags = -67070;
inline constexpr OSStatus errSecCSInvalidObjectRef = -67071;

inline constexpr SecCSFlags kSecCSDefaultFlags = 0;
inline constexpr SecCSFlags kSecCSInternalInformation = 1 << 0;
inline constexpr SecCSFlags kSecCSSigningInformation = 1 << 1;
inline constexpr SecCSFlags kSecCSRequirementInformation = 1 << 2;
inline constexpr SecCSFlags kSecCSDynamicInformation = 1 << 3;
inline constexpr SecCSFlags kSecCSContentInformation = 1 << 4;

inline constexpr cocoa::ConstantString kSecCodeInfoCertificates { "certificates" };
inline constexpr cocoa::ConstantString kSecCodeInfoMainExecutable { "main-executable" };

// The running process's code, owned by the caller. errSecCSInvalidFlags for flags other than 0,
// errSecParam for a NULL out-parameter.
OSStatus SecCodeCopySelf(SecCSFlags flags, SecCodeRef* self);
// A dictionary about the code, owned by the caller. errSecCSInvalidObjectRef for an object that is
// no code, errSecCSInvalidFlags for flags outside the information flags, errSecParam for a NULL
// out-parameter.
OSStatus SecCodeCopySigningInformation(SecStaticCodeRef code, SecCSFlags flags, CFDictionaryRef* information);
// The certificate's short description (its subject's common name), owned by the caller; NULL, with
// an NSError in *error when error is not NULL, for an object that is no certificate.
CFStringRef SecCertificateCopyShortDescription(CFAllocatorRef allocator, SecCertificateRef certificate,
                                               CFErrorRef* error);

namespace cocoa {

// Tests: the signing information of the running code carries certificates with these short
// descriptions, as a signed program's does; an empty list returns to the truth.
void setSigningCertificatesForTesting(std::vector<std::string> shortDescriptions);
// Tests: how many times SecCodeCopySigningInformation has been asked.
std::size_t signingInformationQueriesForTesting();

} // namespace cocoa
