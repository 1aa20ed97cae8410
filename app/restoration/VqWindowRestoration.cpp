#include "app/restoration/VqWindowRestoration.h"

#include "app/restoration/VqRestorableWindow.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "kit/util/AppFolders.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/JSONFiles.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kSaveFailure = "Unable to store window restoration data";

struct SharedState {
    std::int64_t status { VqWindowRestoration::idle };
    rendo::Ref<rendo::Dictionary> storedWindowData;
    // Set by the first failed save of the run that was shown.
    bool failureTold { false };
};

SharedState& shared() {
    static SharedState s_state;
    return s_state;
}

// Whole points, the fraction dropped; a negative value keeps its sign.
std::string wholePoints(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

rendo::String dimensionsOf(const rendo::Window& window) {
    auto bounds = window.Bounds();
    return wholePoints(bounds->Left()) + " " + wholePoints(bounds->Top()) + " " +
           wholePoints(bounds->Width()) + " " + wholePoints(bounds->Height());
}

rendo::Ref<rendo::JSONItem> entryFor(const rendo::Ref<rendo::Window>& window,
                                     VqRestorableWindow& restorable) {
    auto entry = rendo::New<rendo::JSONItem>();
    if (auto file = KIVO::representedFolderitem(window))
        entry->setValue("fileURL", file->URLPath());
    entry->setValue("dimensions", dimensionsOf(*window));
    entry->setValue("title", window->Title());
    entry->setValue("classIdentifier", restorable.classIdentifier());
    entry->setValue("contents", rendo::Variant(restorable.storeData()));
    return entry;
}

} // namespace

std::int64_t VqWindowRestoration::status() {
    return shared().status;
}

void VqWindowRestoration::setStatus(std::int64_t status) {
    shared().status = status;
}

void VqWindowRestoration::resetForTesting() {
    shared() = SharedState();
}

bool VqWindowRestoration::takeRestored() {
    if (status() != windowsRestored)
        return false;
    setStatus(idle);
    return true;
}

rendo::Ref<rendo::Dictionary> VqWindowRestoration::storedWindowData() {
    return shared().storedWindowData;
}

void VqWindowRestoration::setStoredWindowData(rendo::Ref<rendo::Dictionary> data) {
    shared().storedWindowData = std::move(data);
}

void VqWindowRestoration::AutoSave() {
    saveWindows(Telling::Dialog);
}

void VqWindowRestoration::saveWindows(Telling telling) {
    auto application = rendo::App();
    const std::int64_t count = application->WindowCount();
    auto root = rendo::New<rendo::JSONItem>();
    for (std::int64_t i = 0; i < count; ++i) {
        auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(i));
        auto restorable = std::dynamic_pointer_cast<VqRestorableWindow>(window);
        if (!restorable || restorable->doNotRestore())
            continue;
        root->setValue(std::to_string(root->Count()), rendo::Variant(entryFor(window, *restorable)));
    }
    rendo::String error;
    auto file = windowDataFile(error);
    if (file && !KIVO::writeToFile(root, file, error, true))
        error = "Failed to write the data to the file: " + file->NativePath().str() + "\n" + error.str();
    if (error.IsEmpty())
        return;
    // A folder that cannot be written fails every save alike: the user hears of it once a run, later
    // failures go to the log, as does a failure at a quit.
    if (telling == Telling::Dialog && !std::exchange(shared().failureTold, true)) {
        KIVO::msgBoxError(kSaveFailure, error, "VqWindowRestoration.AutoSave", nullptr);
        return;
    }
    const char* location =
        telling == Telling::Dialog ? "VqWindowRestoration.AutoSave" : "VqWindowRestoration.storeOpenWindows";
    rendo::System::DebugLog(rendo::String(location) + ": " + kSaveFailure + ". " + error);
}

// A dialog at this point would hold the quit up with nobody to act on it, so a failure is logged.
void VqWindowRestoration::storeOpenWindows(bool) {
    if (AppKit::NSQuitAlwaysKeepsWindows()) {
        saveWindows(Telling::Log);
        objc::send<void>(AppKit::NSApplicationSharedApplication, "terminate:"_sel,
                         AppKit::NSApplicationSharedApplication);
        return;
    }
    rendo::String ignored;
    try {
        if (auto file = windowDataFile(ignored); file && file->Exists())
            file->Delete();
    } catch (const rendo::IOException& error) {
        rendo::System::DebugLog("VqWindowRestoration.storeOpenWindows: " + error.Message());
    }
}

rendo::Ref<rendo::FolderItem> VqWindowRestoration::windowDataFile(rendo::String& error) {
    auto folder = KIVO::folderAppSupport(rendo::App());
    if (!folder) {
        error = "The application support folder couldn't be accessed.";
        return nullptr;
    }
    try {
        if (!folder->Exists())
            folder->CreateAsFolder();
        return folder->Child(fileName, true);
    } catch (const rendo::IOException& failure) {
        error = KIVO::IOExceptionMessageMake(failure, folder);
        return nullptr;
    }
}
