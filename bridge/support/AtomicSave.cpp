#include "bridge/support/AtomicSave.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/UtilSupport.h"
#include "platform/rendo/core/Exceptions.h"

namespace KIVO {

namespace {

constexpr NSUInteger kDesktopDirectory = 12;
constexpr NSUInteger kItemReplacementDirectory = 99;

id directoryURL(NSUInteger directory, id appropriateFor, bool create, id& error) {
    return objc::send<id>(Foundation::NSFileManagerDefaultManager(),
                          "URLForDirectory:inDomain:appropriateForURL:create:error:"_sel, directory,
                          kUserDomain, appropriateFor, BOOL(create), &error);
}

rendo::String quotedPath(const rendo::Ref<rendo::FolderItem>& item) {
    return "\"" + item->NativePath() + "\".";
}

} // namespace

rendo::Ref<rendo::FolderItem> atomicSaveLocation(const rendo::Ref<rendo::FolderItem>& destination,
                                                 bool create, rendo::String& reason) {
    id error = nil;
    id destinationURL = destination ? NSURL(destination) : directoryURL(kDesktopDirectory, nil, false, error);
    if (!destinationURL) {
        reason = "Destination: " + Foundation::localizedDescription(error);
        return nullptr;
    }
    id folderURL = directoryURL(kItemReplacementDirectory, destinationURL, create, error);
    if (!folderURL) {
        reason = "Temp: " + Foundation::localizedDescription(error);
        return nullptr;
    }
    return rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(folderURL, "path"_sel)));
}

bool atomicSaveReplace(const rendo::Ref<rendo::FolderItem>& destination,
                       const rendo::Ref<rendo::FolderItem>& replacement, rendo::String& reason,
                       bool removeTemporaryFolder) {
    if (!destination || !replacement)
        throw rendo::NilObjectException();
    auto temporaryFolder = replacement->Parent();
    id replacementURL = NSURL(replacement);
    if (!replacementURL) {
        reason = "Can't resolve withItem " + quotedPath(replacement);
        return false;
    }
    id destinationURL = NSURL(destination);
    if (!destinationURL) {
        reason = "Can't resolve destination " + quotedPath(destination);
        return false;
    }
    rendo::String backupName = nameWithoutExtension(replacement) + "(backup)." + nameExtension(replacement);
    id resultingURL = nil;
    id error = nil;
    bool swapped = true;
    if (!objc::send<BOOL>(Foundation::NSFileManagerDefaultManager(),
                          "replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:"_sel,
                          destinationURL, replacementURL, Foundation::NSString(backupName), NSUInteger(0),
                          &resultingURL, &error)) {
        reason = Foundation::localizedDescription(error);
        // A failed swap leaves the finished temporary behind where the kit's own version did; removing
        // it (and its folder, below) means no save leaves a hidden folder in the user's.
        if (replacement->Exists())
            replacement->Remove();
        swapped = false;
    }
    if (removeTemporaryFolder)
        removeAtomicSaveFolder(temporaryFolder);
    return swapped;
}

void removeAtomicSaveFolder(const rendo::Ref<rendo::FolderItem>& temporaryFolder) {
    if (temporaryFolder && temporaryFolder->Exists() && temporaryFolder->Count() == 0)
        temporaryFolder->Delete();
}

} // namespace KIVO
