#include "bridge/panels/FilePanel.h"

#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/ObjCValues.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/system/System.h"

#include <string>

namespace bridge {

rendo::Ref<rendo::Window> FilePanel::sheetWindowFor(const rendo::Ref<rendo::ControlParent>& window,
                                                    bool hasCallback) const {
    const std::string name = panelClassName();
    if (!hasCallback)
        throw rendo::NilObjectException(name + ".showWithin needs a callback.");
    auto trueWindow = window ? window->TrueWindow() : nullptr;
    if (!trueWindow)
        throw rendo::NilObjectException(name + ".showWithin needs a window to show the sheet on.");
    return trueWindow;
}

void FilePanel::beginSheet(const rendo::Ref<rendo::Window>& window) {
    auto self = std::static_pointer_cast<FilePanel>(shared_from_this());
    // AppKit copies the block and keeps it until it has called it once; ours goes with this scope.
    const rendo::ObjCBlock completion(
        rendo::Delegate<void(NSInteger)>::Bind(self, &FilePanel::completionHandler));
    objc::send<void>(Handle(), "beginSheetModalForWindow:completionHandler:"_sel,
                     objc::toId(window->Handle()), completion.Handle());
}

bool FilePanel::flag(const char* getter) const {
    return objc::send<BOOL>(Handle(), getter) != NO;
}

void FilePanel::setFlag(const char* setter, bool value) {
    objc::send<void>(Handle(), setter, value ? YES : NO);
}

rendo::String FilePanel::text(const char* getter) const {
    return Foundation::textOf(objc::send<id>(Handle(), getter));
}

void FilePanel::setText(const char* setter, const rendo::String& value) {
    objc::send<void>(Handle(), setter, Foundation::NSString(value));
}

rendo::String FilePanel::ActionButtonCaption() const {
    return text("prompt");
}

void FilePanel::setActionButtonCaption(const rendo::String& caption) {
    setText("setPrompt:", caption);
}

rendo::String FilePanel::PromptText() const {
    return text("message");
}

void FilePanel::setPromptText(const rendo::String& text) {
    setText("setMessage:", text);
}

rendo::String FilePanel::Title() const {
    return text("title");
}

void FilePanel::setTitle(const rendo::String& title) {
    setText("setTitle:", title);
}

bool FilePanel::showsHiddenFiles() const {
    return flag("showsHiddenFiles");
}

void FilePanel::setShowsHiddenFiles(bool value) {
    setFlag("setShowsHiddenFiles:", value);
}

rendo::Ref<rendo::FolderItem> FilePanel::InitialDirectory() const {
    id url = objc::send<id>(Handle(), "directoryURL"_sel);
    return url ? rendo::Cast<rendo::FolderItem>(KIVO::RendoValue(url)) : nullptr;
}

void FilePanel::setInitialDirectory(const rendo::Ref<rendo::FolderItem>& folder) {
    if (!folder || !folder->Exists())
        return;
    try {
        objc::send<void>(Handle(), "setDirectoryURL:"_sel, KIVO::NSURL(folder));
    } catch (const rendo::NilObjectException&) {
        rendo::System::DebugLog(std::string(panelClassName()) +
                                ".InitialDirectory.Set failed to restore the initial directory. ");
    }
}

} // namespace bridge
