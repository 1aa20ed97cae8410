#pragma once

// Uniform type identifiers: the C functions, and the UTType class (a runtime class answering
// typeWithIdentifier:, typeWithFilenameExtension:, typeWithMIMEType:, identifier,
// preferredFilenameExtension, preferredMIMEType, localizedDescription and conformsToType:). Which
// identifiers exist and how they relate is said in TypeIdentifiers.h.

#include "platform/cocoa/corefoundation/CFBase.h"

inline constexpr cocoa::ConstantString kUTTagClassFilenameExtension { "public.filename-extension" };
inline constexpr cocoa::ConstantString kUTTagClassMIMEType { "public.mime-type" };

inline constexpr cocoa::ConstantString kUTTypeItem { "public.item" };
inline constexpr cocoa::ConstantString kUTTypeContent { "public.content" };
inline constexpr cocoa::ConstantString kUTTypeData { "public.data" };
inline constexpr cocoa::ConstantString kUTTypeText { "public.text" };
inline constexpr cocoa::ConstantString kUTTypePlainText { "public.plain-text" };
inline constexpr cocoa::ConstantString kUTTypeImage { "public.image" };
inline constexpr cocoa::ConstantString kUTTypePNG { "public.png" };
inline constexpr cocoa::ConstantString kUTTypeJPEG { "public.jpeg" };
inline constexpr cocoa::ConstantString kUTTypeMovie { "public.movie" };
inline constexpr cocoa::ConstantString kUTTypeFolder { "public.folder" };
inline constexpr cocoa::ConstantString kUTTypeDirectory { "public.directory" };
inline constexpr cocoa::ConstantString kUTTypeSymLink { "public.symlink" };
inline constexpr cocoa::ConstantString kUTTypeBundle { "com.apple.bundle" };
inline constexpr cocoa::ConstantString kUTTypeApplicationBundle { "com.apple.application-bundle" };

// Whether `identifier` is `other` or conforms to it; false when either is NULL.
Boolean UTTypeConformsTo(CFStringRef identifier, CFStringRef other);
Boolean UTTypeEqual(CFStringRef first, CFStringRef second);
Boolean UTTypeIsDeclared(CFStringRef identifier);
Boolean UTTypeIsDynamic(CFStringRef identifier);
// Owned by the caller; NULL for an identifier that is neither declared nor dynamic.
CFStringRef UTTypeCopyDescription(CFStringRef identifier);
// The type of a tag of class kUTTagClassFilenameExtension or kUTTagClassMIMEType; owned by the
// caller. A tag nothing declares gets a dynamic identifier, also when it does not conform to
// `conformingTo`. NULL for another tag class or a NULL tag.
CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag,
                                                  CFStringRef conformingTo);
// Owned by the caller; NULL when the type has no tag of that class.
CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef identifier, CFStringRef tagClass);
