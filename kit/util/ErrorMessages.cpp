#include "kit/util/ErrorMessages.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/Captions.h"
#include "kit/util/SystemInfo.h"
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

id fileURL(const rendo::String& path, bool isFolder) {
    return objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                          Foundation::NSString(path), BOOL(isFolder));
}

rendo::String explanationForErrorNumber(std::int64_t errorNumber) {
    // FIXME: error 1 (EPERM) is to tell a missing code signature from a privacy refusal of the system;
    // that needs the Security framework's code-signing queries in the platform. Until then it reads as
    // the C library's text, like any other number.
    if (errorNumber == EACCES)
        return kIOExceptionDialogExplainationIncorrectFilePermissions("");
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

} // namespace KIVO
