#include "demo/pages/files/FileInfoReport.h"

#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/support/SystemInfo.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "kit/util/FileProperties.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Formatting.h"
#include "kit/util/TextHelpers.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/TextCodecs.h"

#include <algorithm>
#include <array>

namespace demo {

namespace {

constexpr const char* kFileInfoReportTab = "\t";

constexpr std::array kItemKeys {
    "NSURLAddedToDirectoryDateKey",
    "NSURLContentAccessDateKey",
    "NSURLContentModificationDateKey",
    "NSURLDocumentIdentifierKey",
    "NSURLIsExcludedFromBackupKey",
    "NSURLLinkCountKey",
    "NSURLIsUbiquitousItemKey",
    "NSURLIsExecutableKey",
    "NSURLIsHiddenKey",
    "NSURLIsSystemImmutableKey",
    "NSURLIsUserImmutableKey",
    "NSURLIsReadableKey",
    "NSURLIsWritableKey",
    "NSURLVolumeIsReadOnlyKey",
    "NSURLFileSizeKey",
    "NSURLTotalFileAllocatedSizeKey",
    "NSURLTotalFileSizeKey",
};

constexpr std::array kVolumeKeys {
    "NSURLVolumeIsReadOnlyKey",
    "NSURLVolumeSupportsExtendedSecurityKey",
    "NSURLVolumeUUIDStringKey",
    "NSURLVolumeSupportsSymbolicLinksKey",
    "NSURLVolumeSupportsPersistentIDsKey",
    "NSURLVolumeSupportsJournalingKey",
    "NSURLVolumeSupportsRenamingKey",
    "NSURLVolumeSupportsHardLinksKey",
    "NSURLVolumeSupportsCaseSensitiveNamesKey",
    "NSURLVolumeSupportsCasePreservedNamesKey",
    "NSURLVolumeMaximumFileSizeKey",
    "NSURLVolumeLocalizedFormatDescriptionKey",
    "NSURLVolumeIsRemovableKey",
    "NSURLVolumeIsLocalKey",
    "NSURLVolumeIsJournalingKey",
    "NSURLVolumeIsInternalKey",
    "NSURLVolumeIsEjectableKey",
    "NSURLVolumeIsBrowsableKey",
    "NSURLVolumeTotalCapacityKey",
    "NSURLVolumeAvailableCapacityKey",
    "NSURLVolumeCreationDateKey",
    "NSURLVolumeIdentifierKey",
};

constexpr std::array kByteCountKeys {
    "NSURLVolumeTotalCapacityKey",    "NSURLVolumeAvailableCapacityKey",
    "NSURLVolumeMaximumFileSizeKey",  "NSURLFileSizeKey",
    "NSURLTotalFileAllocatedSizeKey", "NSURLTotalFileSizeKey",
};

template <std::size_t N> bool isOneOf(const rendo::String& key, const std::array<const char*, N>& keys) {
    return std::ranges::any_of(keys, [&](const char* listed) { return key == listed; });
}

rendo::String keyLabel(const rendo::String& key) {
    return KIVO::replaceMultiple(key, { rendo::New<rendo::Pair>(rendo::String("NSURL"), rendo::String("")),
                                        rendo::New<rendo::Pair>(rendo::String("Key"), rendo::String("")) });
}

rendo::String labelSuffix(const rendo::String& key) {
    if (key == "NSURLIsUbiquitousItemKey")
        return " (iCloud)";
    if (key == "NSURLVolumeSupportsExtendedSecurityKey")
        return " (ACLS)";
    return "";
}

rendo::String valueText(const rendo::String& key, id value) {
    if (!value)
        return "n/a";
    if (isOneOf(key, kByteCountKeys))
        return KIVO::formatBytes(objc::send<NSUInteger>(value, "unsignedIntegerValue"_sel));
    if (key == "NSURLVolumeIdentifierKey") {
        const auto bytes = KIVO::rendoMemoryBlock(value);
        return bytes ? rendo::EncodeHex(bytes->StringValue(0, bytes->Size())) : rendo::String("");
    }
    return KIVO::RendoValue(value).StringValue();
}

// Name, place, kind and alias target, then the start page's rows after its kind.
std::vector<rendo::String> itemRows(const rendo::Ref<rendo::FolderItem>& file, const FileReport& shared) {
    std::vector<rendo::String> rows {
        rendo::String("Name: ") + kFileInfoReportTab + file->Name(),
        rendo::String("Where: ") + kFileInfoReportTab + KIVO::shortpath(file->NativePath()),
        shared.lines.front(),
    };
    if (file->IsAlias())
        rows.push_back(rendo::String("Original:") + kFileInfoReportTab + KIVO::resolvedAliasPath(file));
    rows.insert(rows.end(), shared.lines.begin() + 1, shared.lines.end());
    return rows;
}

} // namespace

std::vector<rendo::String> fileInfoKeys(bool isVolume) {
    std::vector<rendo::String> keys(kItemKeys.begin(), kItemKeys.end());
    const bool sierra = KIVO::operatingSystemIsAtLeastVersion(10, 12, 0);
    if (KIVO::operatingSystemisAtLeastBigSur)
        keys.insert(keys.end(),
                    { "NSURLIsPurgeableKey", "NSURLFileProtectionKey", "NSURLMayHaveExtendedAttributesKey" });
    if (sierra)
        keys.insert(keys.end(), { "NSURLFileProtectionType", "NSURLCanonicalPathKey" });
    if (!isVolume)
        return keys;
    keys.insert(keys.end(), kVolumeKeys.begin(), kVolumeKeys.end());
    if (sierra)
        keys.insert(keys.end(), { "NSURLVolumeIsRootFileSystemKey", "NSURLVolumeIsEncryptedKey" });
    if (KIVO::operatingSystemIsAtLeastVersion(10, 13, 0))
        keys.push_back("NSURLVolumeSupportsAccessPermissionsKey");
    if (KIVO::operatingSystemisAtLeastBigSur)
        keys.push_back("NSURLVolumeSupportsFileProtectionKey");
    return keys;
}

rendo::String resourceRow(id url, const rendo::String& key) {
    id value = nil;
    id error = nil;
    const rendo::String label = keyLabel(key);
    if (!objc::send<BOOL>(url, "getResourceValue:forKey:error:"_sel, &value, Foundation::NSString(key),
                          &error))
        return label + kFileInfoReportTab + "Failed: " + Foundation::localizedDescription(error);
    return label + labelSuffix(key) + kFileInfoReportTab + valueText(key, value);
}

std::vector<rendo::String> fileInfoRows(const rendo::Ref<rendo::FolderItem>& file, rendo::String& copyright) {
    const FileReport shared = fileReport(file);
    copyright = shared.copyright;
    std::vector<rendo::String> rows = itemRows(file, shared);
    id url = KIVO::NSURL(file);
    for (const rendo::String& key :
         fileInfoKeys(KIVO::UTTypeConformsTo(KIVO::UTI(file), { "public.volume" })))
        rows.push_back(resourceRow(url, key));
    return rows;
}

void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& report) {
    FileReport whole;
    whole.lines = fileInfoRows(file, whole.copyright);
    if (id textView = KIVO::NSTextView(report))
        appendFileReport(objc::send<id>(textView, "textStorage"_sel), whole, kFilesPageReportLook);
}

} // namespace demo
