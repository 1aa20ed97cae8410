#include "kit/util/FileTypes.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "platform/cocoa/CoreServices.h"
#include "platform/rendo/core/Exceptions.h"

namespace KIVO {

namespace {

// The text of a string the caller owns, which is released.
rendo::String adoptedText(CFStringRef string) {
    rendo::String text = Foundation::textOf(string);
    if (string)
        CFRelease(string);
    return text;
}

} // namespace

bool UTTypeConformsTo(const rendo::String& uti, const std::vector<rendo::String>& candidates) {
    id type = Foundation::NSString(uti);
    for (const rendo::String& candidate : candidates)
        if (candidate == uti || ::UTTypeConformsTo(type, Foundation::NSString(candidate)))
            return true;
    return false;
}

rendo::String UTI(const rendo::Ref<rendo::FolderItem>& item) {
    if (!item)
        throw rendo::NilObjectException("KIVO.UTI was given a Nil item.");
    if (!item->Exists())
        return UTIForExtension(nameExtension(item));
    id* noError = nullptr;
    return Foundation::textOf(objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "typeOfFile:error:"_sel,
                                             Foundation::NSString(item->NativePath()), noError));
}

rendo::String UTIDescription(const rendo::Ref<rendo::FolderItem>& item) {
    return UTTypeDescription(UTI(item));
}

rendo::String UTTypeDescription(const rendo::String& uti) {
    return adoptedText(UTTypeCopyDescription(Foundation::NSString(uti)));
}

rendo::String UTIForExtension(const rendo::String& extensionOrName) {
    const rendo::String extension = extensionOrName.str().find('.') == std::string::npos
                                        ? extensionOrName
                                        : nameExtension(extensionOrName);
    return adoptedText(UTTypeCreatePreferredIdentifierForTag(kUTTagClassFilenameExtension,
                                                             Foundation::NSString(extension), nil));
}

rendo::String UTIPreferredExtension(const rendo::String& uti, bool shortForm) {
    rendo::String extension = Foundation::textOf(objc::send<id>(AppKit::NSWorkspaceSharedWorkspace,
                                                                "preferredFilenameExtensionForType:"_sel,
                                                                Foundation::NSString(uti)));
    if (shortForm && extension.str() == "jpeg")
        return "jpg";
    if (shortForm && extension.str() == "tiff")
        return "tif";
    return extension;
}

} // namespace KIVO
