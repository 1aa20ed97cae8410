#pragma once

// Answering dialogs without a person. While a driver is set, every dialog (MessageDialog, MsgBox and
// the file dialogs) describes itself to the driver and takes its answer instead of showing anything.
// Tests set one; an automation harness could too. Main thread, like the dialogs themselves.
//
//     rendo::setDialogDriver([](const rendo::DialogRequest& request) {
//         EXPECT_EQ(request.title, "Save");
//         return rendo::DialogAnswer { .button = rendo::DialogButton::Alternate };
//     });

#include "platform/rendo/core/String.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace rendo {

enum class DialogKind { Message, OpenFile, SaveFile, SelectFolder };
// A message dialog's buttons; None stands for a dialog closed without one.
enum class DialogButton { None, Action, Cancel, Alternate };

struct DialogRequest {
    DialogKind kind { DialogKind::Message };
    String title {};
    // A message dialog's Message; a file dialog's PromptText.
    String message {};
    String explanation {};
    // MessageDialog::IconTypes as its number.
    int iconType { 0 };
    // The visible buttons of a message dialog with their captions: action, cancel, alternate.
    std::vector<std::pair<DialogButton, String>> buttons {};
    // File dialogs: the Filter text, the initial folder's path, the suggested name of a save dialog.
    String filter {};
    String initialFolder {};
    String suggestedFileName {};
    bool allowMultipleSelections { false };
    // Shown with ShowModalWithin, as a sheet of a window.
    bool withinWindow { false };
};

struct DialogAnswer {
    // Message dialogs: the button pressed; it must be one of the visible ones.
    DialogButton button { DialogButton::None };
    // File dialogs: the items chosen; none means cancelled.
    std::vector<std::filesystem::path> paths {};
};

using DialogDriver = std::function<DialogAnswer(const DialogRequest&)>;

// Installs `driver` (empty: dialogs show again) and answers the one it replaces.
DialogDriver setDialogDriver(DialogDriver driver);
// The installed driver (a copy, so a driver may replace itself); empty when dialogs show themselves.
DialogDriver dialogDriver();

} // namespace rendo
