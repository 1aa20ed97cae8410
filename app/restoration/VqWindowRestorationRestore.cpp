// The restoring half of window restoration: the pass at launch, setBounds and restoreWindowData.

#include "app/restoration/VqRestorableWindow.h"
#include "app/restoration/VqWindowRestoration.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "kit/util/AppFolders.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/JSONFiles.h"
#include "platform/cocoa/appkit/windows/SavedFrame.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kLocation = "VqWindowRestoration.constructor";

// Each restored window costs time and memory before the first one shows; a record of hundreds is
// damaged or hostile, so only the front-most ones come back.
constexpr std::int64_t kMostRestoredWindows = 20;

bool userDeclinesRestoring() {
    auto dialog = rendo::New<rendo::MessageDialog>();
    dialog->setMessage(
        "Would you like to re-open the windows that were open last time the application was used?");
    dialog->setExplanation(
        "This application features Window Restoration where it can automatically re-open the last "
        "open windows. If the application is having issues click on \"Don't Re-open\" to ignore "
        "them.");
    dialog->ActionButton()->setCaption("Re-open Windows");
    dialog->CancelButton()->setCaption("Don't Re-open");
    dialog->CancelButton()->setVisible(true);
    return dialog->ShowModal() == dialog->CancelButton();
}

// The file path of a stored file URL, as Foundation reads it.
rendo::String pathOfURL(const rendo::String& urlText) {
    id url = objc::send<id>(reinterpret_cast<id>(Foundation::NSURLClass), "URLWithString:"_sel,
                            Foundation::NSString(urlText));
    return url ? Foundation::textOf(objc::send<id>(url, "path"_sel)) : rendo::String();
}

// The item a stored file URL names, or Nil when it names no path at all ("" or null): such an entry is
// skipped as one whose file is gone, where it used to end the pass, and so every launch.
rendo::Ref<rendo::FolderItem> itemOfURL(const rendo::String& urlText) {
    try {
        return rendo::New<rendo::FolderItem>(pathOfURL(urlText), rendo::PathModes::Native, false);
    } catch (const rendo::InvalidArgumentException&) {
        return nullptr;
    }
}

// What reading an entry raises when the file lacks a key, a number of the run or a dimension, or holds
// a value of the wrong type (an object for a text).
bool isDamagedFileError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const rendo::KeyNotFoundException&) {
        return true;
    } catch (const rendo::TypeMismatchException&) {
        return true;
    } catch (const rendo::OutOfBoundsException&) {
        return true;
    } catch (const rendo::JSONException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A damaged file would fail again at every launch: it goes aside, replacing an older damaged one.
void moveAside(const rendo::Ref<rendo::FolderItem>& file) {
    const rendo::String damagedName = file->Name() + ".damaged";
    try {
        if (auto parent = file->Parent()) {
            if (auto old = parent->Child(damagedName); old && (old->Exists() || old->IsAlias()))
                old->Delete();
        }
        file->setName(damagedName);
        rendo::System::DebugLog("VqWindowRestoration.constructor moved the damaged file aside: " +
                                file->NativePath().str());
    } catch (const rendo::IOException& error) {
        rendo::System::DebugLog("VqWindowRestoration.constructor could not move the damaged file aside: " +
                                error.Message().str());
    }
}

rendo::Ref<rendo::JSONItem> contentsOf(const rendo::Ref<rendo::JSONItem>& entry) {
    auto contents = entry->Value("contents");
    return contents.IsNull() ? nullptr : rendo::Cast<rendo::JSONItem>(contents.ObjectValue());
}

// Applies a record to a window made for it; answers whether the window asked to be closed.
bool applyContents(const rendo::Ref<rendo::Window>& window, const rendo::Ref<rendo::JSONItem>& contents) {
    bool closeIt = false;
    if (auto restorable = std::dynamic_pointer_cast<VqRestorableWindow>(window))
        restorable->restoreData(contents, closeIt);
    return closeIt;
}

cocoa::SavedFrame parseDimensions(const rendo::String& dimensions) {
    std::vector<std::string> fields;
    std::stringstream text(dimensions.str());
    for (std::string field; std::getline(text, field, ' ');)
        fields.push_back(field);
    if (fields.size() < 4)
        throw rendo::OutOfBoundsException("The dimensions \"" + dimensions.str() +
                                          "\" hold fewer than four numbers.");
    auto number = [&](std::size_t i) {
        return cocoa::savedFrameNumber(std::strtod(fields[i].c_str(), nullptr));
    };
    return { number(0), number(1), number(2), number(3) };
}

} // namespace

void VqWindowRestoration::constructor() {
    if (rendo::Keyboard::AsyncOptionKey() && userDeclinesRestoring())
        return;
    auto folder = KIVO::folderAppSupport(rendo::App());
    if (!folder) {
        KIVO::msgBoxError("Unable to restore windows", "The Application Support folder cannot be accessed.",
                          kLocation, nullptr);
        return;
    }
    if (!folder->Exists())
        return;
    auto file = folder->Child(fileName, true);
    if (!file || !file->Exists())
        return;
    // What goes aside is the folder's entry: a link, never what it leads to.
    auto entry = folder->Child(fileName);
    rendo::String reason;
    auto root = KIVO::OpenAsJSONItem(file, reason);
    if (!root) {
        rendo::System::DebugLog("VqWindowRestoration.constructor cannot read the file: " + reason.str());
        moveAside(entry);
        KIVO::msgBoxError("Unable to restore windows", "Couldn't read the window restoration data.",
                          kLocation, nullptr);
        return;
    }
    setStatus(restoring);
    try {
        restoreEntries(root);
    } catch (...) {
        setStatus(m_restored ? windowsRestored : idle);
        if (isDamagedFileError(std::current_exception()))
            moveAside(entry);
        throw;
    }
    setStatus(m_restored ? windowsRestored : idle);
}

void VqWindowRestoration::restoreEntries(const rendo::Ref<rendo::JSONItem>& root) {
    const std::int64_t count = root->Count();
    const std::int64_t restored = std::min(count, kMostRestoredWindows);
    if (restored < count)
        rendo::System::DebugLog("VqWindowRestoration.constructor restores only the first " +
                                std::to_string(restored) + " of " + std::to_string(count) + " windows.");
    for (std::int64_t i = restored - 1; i >= 0; --i) {
        auto entry = root->Child(std::to_string(i));
        if (entry->HasName("fileURL"))
            restoreFileEntry(entry);
        else
            restoreClassEntry(entry);
    }
}

// The document is opened as one opened from the file manager would be; it counts as restored only
// when a window shows it afterwards.
void VqWindowRestoration::restoreFileEntry(const rendo::Ref<rendo::JSONItem>& entry) {
    const rendo::String urlText = entry->Value("fileURL").StringValue();
    auto file = itemOfURL(urlText);
    if (!file || !file->Exists()) {
        rendo::System::DebugLog("VqWindowRestoration.constructor failed to restore the file " +
                                urlText.str());
        return;
    }
    if (!storedWindowData())
        setStoredWindowData(rendo::New<rendo::Dictionary>());
    storedWindowData()->setValue(file->URLPath(), rendo::Variant(entry));
    auto application = rendo::App();
    application->openDocument(file);
    if (KIVO::findWindowForFile(application, file))
        m_restored = true;
}

void VqWindowRestoration::restoreClassEntry(const rendo::Ref<rendo::JSONItem>& entry) {
    const rendo::String classIdentifier = entry->Value("classIdentifier").StringValue();
    rendo::Ref<rendo::Window> window;
    if (windowByClassIdentifier.isHandled())
        window = onWindowByClassIdentifier(classIdentifier);
    if (!window) {
        rendo::System::DebugLog("VqWindowRestoration.constructor unable to create new window for class \"" +
                                classIdentifier.str() + "\".");
        return;
    }
    window->Hide();
    window->setTitle(entry->Value("title").StringValue());
    if (applyContents(window, contentsOf(entry))) {
        window->close();
        return;
    }
    setBounds(window, entry->Value("dimensions").StringValue());
    KIVO::showWhenReady(window);
    m_restored = true;
}

// Read as every saved frame is (SavedFrame.h), the defaults' "NSWindow Frame" entries too.
void VqWindowRestoration::setBounds(const rendo::Ref<rendo::Window>& window,
                                    const rendo::String& dimensions) {
    const cocoa::SavedFrame saved = parseDimensions(dimensions);
    auto screen = rendo::Screen(std::int64_t(cocoa::screenForSavedFrame(saved)));
    const cocoa::SavedFrame frame = cocoa::fittedSavedFrame(
        saved, std::max<std::int64_t>(window->MinimumWidth(), cocoa::kSmallestSavedSide),
        std::max<std::int64_t>(window->MinimumHeight(), cocoa::kSmallestSavedSide));
    window->setBounds(rendo::New<rendo::Rect>(frame.left, frame.top, frame.width, frame.height));
    window->setWidth(static_cast<int>(frame.width));
    window->setHeight(static_cast<int>(frame.height));
    const double chrome = window->Bounds()->Height() - frame.height;
    window->setHeight(static_cast<int>(frame.height - chrome));
    if (window->Height() > screen->AvailableHeight())
        window->setHeight(screen->AvailableHeight());
}

bool VqWindowRestoration::restoreWindowData(const rendo::Ref<rendo::Window>& window,
                                            const rendo::Ref<rendo::FolderItem>& file) {
    auto stored = storedWindowData();
    if (!stored)
        return false;
    auto item = file ? file : KIVO::representedFolderitem(window);
    const rendo::String key = item ? item->URLPath() : rendo::String();
    if (!stored->HasKey(key))
        return false;
    auto entry = rendo::Cast<rendo::JSONItem>(stored->Value(key).ObjectValue());
    if (entry->HasName("dimensions"))
        setBounds(window, entry->Value("dimensions").StringValue());
    bool closeIt = false;
    if (entry->HasName("contents"))
        closeIt = applyContents(window, contentsOf(entry));
    stored->Remove(key);
    if (stored->Count() == 0)
        setStoredWindowData(nullptr);
    return !closeIt;
}
