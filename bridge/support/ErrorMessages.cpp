#include "bridge/support/ErrorMessages.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/Captions.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/libc/xattr.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/system/System.h"

#include <cerrno>
#include <cstring>

namespace KIVO {

namespace {

rendo::String versionLines(const rendo::String& location) {
    auto app = rendo::App();
    rendo::String eol = rendo::EndOfLine();
    return eol + location + eol + eol + "App Version: " + infoVersionString(app) + eol +
           rendo::Replace(infoOSVersion(app), "Version", "macOS");
}

// Not permitted (EPERM) reads as a permissions problem too: Linux has no code signing and no privacy
// protection that a missing signature or a system refusal could explain.
rendo::String explanationForErrorNumber(std::int64_t errorNumber) {
    if (errorNumber == EPERM || errorNumber == EACCES)
        return kIOExceptionDialogExplainationIncorrectFilePermissions();
    return std::strerror(static_cast<int>(errorNumber));
}

} // namespace

void msgBoxError(const rendo::String& message, const rendo::String& explanation,
                 const rendo::String& location, const rendo::Ref<rendo::FolderItem>& file) {
    rendo::System::DebugLog(location + ": " + message + ". " + explanation);
    auto dialog = rendo::New<rendo::MessageDialog>();
    dialog->setTitle(infoLocalizedAppName(rendo::App()));
    dialog->setIconType(rendo::MessageDialog::IconTypes::Caution);
    dialog->setMessage(message);
    dialog->setExplanation(explanation + versionLines(location));
    auto shown = file && file->Exists() ? file : nullptr;
    if (shown) {
        dialog->ActionButton()->setCaption("Show \"" + shown->DisplayName() + "\"");
        dialog->CancelButton()->setVisible(true);
    } else {
        dialog->ActionButton()->setCaption("Darn It");
    }
    if (dialog->ShowModal() == dialog->ActionButton() && shown)
        showInFinder(shown);
}

void showInFinder(const rendo::Ref<rendo::FolderItem>& item) {
    if (!item) {
        msgBoxError(
            "Cannot show the file",
            "The file reference is null and broken, we don't even know what it is called at this point :(",
            "KIVO.showInFinder", nullptr);
        return;
    }
    id url = item->Exists() ? fileURL(item->NativePath(), item->IsFolder())
                            : fileURL(item->Parent()->NativePath(), true);
    if (!url) {
        rendo::System::DebugLog("KIVO.showInFinder failed to get a NSURL for the file at " +
                                item->NativePath());
        return;
    }
    id urls = objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel, NSUInteger(1));
    objc::send<void>(urls, "addObject:"_sel, url);
    objc::send<void>(AppKit::NSWorkspaceSharedWorkspace, "activateFileViewerSelectingURLs:"_sel, urls);
}

rendo::String IOExceptionMessageMake(const rendo::IOException& exception,
                                     const rendo::Ref<rendo::FolderItem>&) {
    rendo::String text = exception.Message();
    if (text.IsEmpty())
        text = explanationForErrorNumber(exception.ErrorNumber());
    return rendo::ReplaceAll(text, "<appName>", infoLocalizedAppName(rendo::App())) +
           " errorCode: " + rendo::Str(exception.ErrorNumber());
}

bool xattrSet(const rendo::String& path, const rendo::String& name,
              const rendo::Ref<rendo::MemoryBlock>& value) {
    if (!value)
        throw rendo::NilObjectException("KIVO.xattrSet was given a Nil value.");
    const std::string file = path.str();
    const std::string attribute = name.str();
    // An attribute of 0 bytes exists too, and is replaced rather than created again.
    bool exists = darwin::getxattr(file.c_str(), attribute.c_str(), nullptr, 0, 0, 0) >= 0;
    int options = darwin::XATTR_NOFOLLOW | (exists ? darwin::XATTR_REPLACE : darwin::XATTR_CREATE);
    return darwin::setxattr(file.c_str(), attribute.c_str(), value->Data(),
                            static_cast<std::size_t>(value->Size()), 0, options) == 0;
}

} // namespace KIVO
