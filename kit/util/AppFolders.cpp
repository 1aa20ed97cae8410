#include "kit/util/AppFolders.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/support/UtilSupport.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

// NSAutosavedInformationDirectory in NSUserDomainMask.
constexpr NSUInteger kAutosavedInformationDirectory = 11;

rendo::Ref<rendo::FolderItem> s_resourcesFolder;
rendo::Ref<rendo::FolderItem> s_supportFolder;

rendo::Ref<rendo::FolderItem> nativeFolder(id path) {
    if (!path)
        return nullptr;
    return rendo::New<rendo::FolderItem>(Foundation::textOf(path), rendo::PathModes::Native);
}

} // namespace

rendo::Ref<rendo::FolderItem> folderResources(const rendo::Ref<rendo::Application>&) {
    if (!s_resourcesFolder) {
        id bundle = objc::send<id>(Foundation::NSBundleClass(), "mainBundle"_sel);
        s_resourcesFolder = nativeFolder(objc::send<id>(bundle, "resourcePath"_sel));
    }
    return s_resourcesFolder;
}

rendo::Ref<rendo::FolderItem> folderAppSupport(const rendo::Ref<rendo::Application>& application) {
    if (s_supportFolder)
        return s_supportFolder;
    // A program without a bundle identifier has no folder of its own to name.
    const rendo::String identifier = infoBundleIdentifier(application);
    if (!identifier.IsEmpty())
        s_supportFolder = rendo::SpecialFolder::ApplicationData()->Child(identifier, true);
    if (!s_supportFolder) {
        rendo::System::DebugLog("KIVO.folderAppSupport Application Support folder is NIL.");
        return nullptr;
    }
    try {
        s_supportFolder->CreateAsFolder();
    } catch (const rendo::IOException&) {
        // Reported below with the item's error code.
    }
    if (!s_supportFolder->Exists())
        rendo::System::DebugLog("KIVO.folderAppSupport Application Support folder, couldn't be created: " +
                                rendo::Str(s_supportFolder->LastErrorCode()));
    return s_supportFolder;
}

rendo::Ref<rendo::FolderItem> folderAutoSave(const rendo::Ref<rendo::Application>& application,
                                             rendo::String& reason) {
    id urls = objc::send<id>(Foundation::NSFileManagerDefaultManager(), "URLsForDirectory:inDomains:"_sel,
                             kAutosavedInformationDirectory, kUserDomain);
    if (Foundation::isKindOfClass(urls, Foundation::NSArrayClass()) &&
        objc::send<NSUInteger>(urls, "count"_sel) != 0) {
        id url = objc::send<id>(urls, "objectAtIndex:"_sel, NSUInteger(0));
        return nativeFolder(objc::send<id>(url, "path"_sel));
    }
    reason = "Not supported on macOS " + infoOSVersion(application);
    return nullptr;
}

void resetAppFoldersForTesting() {
    s_resourcesFolder = nullptr;
    s_supportFolder = nullptr;
}

} // namespace KIVO
