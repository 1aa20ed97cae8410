#include "kit/util/FileProperties.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/FileTypes.h"
#include "platform/cocoa/CoreServices.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

constexpr const char* kNilFile = "The file item is Nil.";

// Foundation's resource keys are strings holding their own names.
id resourceKey(const char* name) {
    return Foundation::NSString(name);
}

// A file URL made afresh from the native path, as the size and volume questions ask it.
struct ResourceAnswer {
    bool found { false };
    id value { nil };
    id error { nil };
};

ResourceAnswer resourceValue(id url, const char* keyName) {
    ResourceAnswer answer;
    answer.found = objc::send<BOOL>(url, "getResourceValue:forKey:error:"_sel, &answer.value,
                                    resourceKey(keyName), &answer.error);
    return answer;
}

std::uint64_t unsignedNumber(id value) {
    if (!Foundation::isKindOfClass(value, Foundation::NSNumberClass))
        return 0;
    return objc::send<NSUInteger>(value, "unsignedIntegerValue"_sel);
}

std::uint64_t sizeByKey(const rendo::FolderItem& item, id url, const char* keyName) {
    const ResourceAnswer answer = resourceValue(url, keyName);
    if (!answer.found) {
        rendo::System::DebugLog("KIVO.totalFileSize error getting file size \"" + item.DisplayName() +
                                "\" error: \"" + Foundation::localizedDescription(answer.error));
        return 0;
    }
    return unsignedNumber(answer.value);
}

std::uint64_t metadataSize(id url) {
    MDItemRef metadata = MDItemCreateWithURL(nil, url);
    if (!metadata)
        return 0;
    CFTypeRef value = MDItemCopyAttribute(metadata, kMDItemLogicalSize);
    const std::uint64_t size = unsignedNumber(static_cast<id>(const_cast<void*>(value)));
    if (value)
        CFRelease(value);
    CFRelease(metadata);
    return size;
}

} // namespace

rendo::String resolvedAliasPath(const rendo::Ref<rendo::FolderItem>& item) {
    const rendo::FolderItem& file = required(item, kNilFile);
    id* noError = nullptr;
    const rendo::String type =
        Foundation::textOf(objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "typeOfFile:error:"_sel,
                                          Foundation::NSString(file.NativePath()), noError));
    id resolved = nil;
    if (UTTypeConformsTo(type, { "public.symlink" }))
        resolved = objc::send<id>(NSURL(item), "URLByResolvingSymlinksInPath"_sel);
    else
        resolved = objc::send<id>(Foundation::NSURLClass, "URLByResolvingAliasFileAtURL:options:error:"_sel,
                                  NSURL(item), NSUInteger(0), noError);
    return Foundation::textOf(objc::send<id>(resolved, "path"_sel));
}

rendo::Ref<rendo::FolderItem> resolvedAlias(const rendo::Ref<rendo::FolderItem>& item) {
    return rendo::New<rendo::FolderItem>(required(item, kNilFile).NativePath(), rendo::PathModes::Native,
                                         true);
}

bool isExecutable(const rendo::Ref<rendo::FolderItem>& item) {
    required(item, kNilFile);
    const ResourceAnswer answer = resourceValue(NSURL(item), "NSURLIsExecutableKey");
    return answer.found && Foundation::isKindOfClass(answer.value, Foundation::NSNumberClass) &&
           objc::send<BOOL>(answer.value, "boolValue"_sel);
}

std::uint64_t totalFileSize(const rendo::Ref<rendo::FolderItem>& item) {
    const rendo::FolderItem& file = required(item, kNilFile);
    id url = fileURL(file.NativePath(), file.IsFolder());
    std::uint64_t size = sizeByKey(file, url, "NSURLTotalFileSizeKey");
    if (size == 0)
        size = sizeByKey(file, url, "NSURLFileSizeKey");
    if (size == 0)
        size = metadataSize(url);
    return size;
}

bool isRegularFile(const rendo::Ref<rendo::FolderItem>& item) {
    if (!item)
        throw rendo::NilObjectException(kNilFile);
    const ResourceAnswer answer = resourceValue(NSURL(item), "NSURLIsRegularFileKey");
    return answer.found && objc::send<BOOL>(answer.value, "boolValue"_sel);
}

bool isVolume(const rendo::Ref<rendo::FolderItem>& item) {
    const rendo::FolderItem& file = required(item, kNilFile);
    const ResourceAnswer answer =
        resourceValue(fileURL(file.NativePath(), file.IsFolder()), "NSURLVolumeURLKey");
    return answer.found && Foundation::textOf(objc::send<id>(answer.value, "path"_sel)) == file.NativePath();
}

bool tagsSet(const rendo::Ref<rendo::FolderItem>& item, const std::vector<rendo::String>& tags,
             rendo::String& reason) {
    required(item, kNilFile);
    id names = nil;
    if (!tags.empty()) {
        names = objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel,
                               NSUInteger(tags.size() - 1));
        for (const rendo::String& tag : tags)
            objc::send<void>(names, "addObject:"_sel, Foundation::NSString(tag));
    }
    id error = nil;
    if (objc::send<BOOL>(NSURL(item), "setResourceValue:forKey:error:"_sel, names,
                         resourceKey("NSURLTagNamesKey"), &error))
        return true;
    reason = Foundation::localizedDescription(error);
    return false;
}

} // namespace KIVO
