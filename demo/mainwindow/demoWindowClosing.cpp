// How the main window closes with its document: CancelClose and the ask-to-save sheet it shows.
//
// | NSCloseAlwaysConfirmsChanges | file | state  | CancelClose                                          |
// |------------------------------|------|--------|------------------------------------------------------|
// | on                           | any  | 1 or 2 | the sheet; the window stays open                     |
// | off                          | Nil  | 1 or 2 | the sheet; the window stays open                     |
// | off                          | set  | 1      | autosave; when it fails, its message and the window  |
// |                              |      |        | stays open (a quit stops there); else the close end  |
// | any                          | any  | 0      | the close end                                        |
// | off                          | set  | 2      | the close end                                        |
//
// The close end: unless the application quits, a window that should fade goes to state 0 and fades
// out for 0.3 s, and the fade closes it; otherwise it closes at once. A quit stops at a window that
// shows the sheet; the sheet's closing answer closes the window and asks the application to quit
// again.

#include "demo/mainwindow/demoWindow.h"

#include "bridge/appkit/AppKitAlerts.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/Captions.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/wrappers/OSObject.h"
#include "kit/util/AskToSave.h"
#include "kit/windows/NSWindowCloseAnimation.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/TextFunctions.h"

#include <utility>

namespace {

// The tag of the sheet's alert: what asked for the close.
constexpr std::int64_t kClosingWindow = 1;
constexpr std::int64_t kQuittingApplication = 2;
constexpr NSUInteger kCommandKeyMask = 0x100000;
constexpr NSUInteger kAlternateButtonIndex = 2;

} // namespace

bool demoWindow::onCancelClose(bool appQuitting) {
    // A request while the sheet shows waits for its answer, which then resumes a quit.
    if (m_currentAlert) {
        if (appQuitting)
            m_currentAlert->setTag(kQuittingApplication);
        return true;
    }
    const bool ask = AppKit::NSCloseAlwaysConfirmsChanges() || !file();
    if (ask && m_state != documentState::saved) {
        showAskToSaveSheet(appQuitting);
        return true;
    }
    // Closing after a failed autosave would lose the changes: the window stays for a manual save.
    if (!ask && m_state == documentState::modified) {
        rendo::String error;
        if (!autoSave(error)) {
            KIVO::msgBoxError("Please manually save this file, there is a problem with autosave", error,
                              "demoWindow.CancelClose", nullptr);
            return true;
        }
    }
    if (appQuitting || !m_closeAnimation->shouldAnimate())
        return false;
    setState(documentState::saved);
    m_closeAnimation->animate();
    return true;
}

void demoWindow::showAskToSaveSheet(bool appQuitting) {
    auto self = std::static_pointer_cast<demoWindow>(shared_from_this());
    auto dialog = KIVO::askToSaveChangesPrepareDialog(self, !file());
    id alert = AppKit::NSAlert_fromMessageDialog(dialog);
    m_currentAlert = rendo::New<bridge::OSObject>(alert);
    m_currentAlert->setTag(appQuitting ? kQuittingApplication : kClosingWindow);

    id alternate =
        objc::send<id>(objc::send<id>(alert, "buttons"_sel), "objectAtIndex:"_sel, kAlternateButtonIndex);
    if (objc::send<BOOL>(alternate, "respondsToSelector:"_sel, "setHasDestructiveAction:"_sel))
        objc::send<void>(alternate, "setHasDestructiveAction:"_sel, BOOL(YES));
    // AppKit gives "Don't Save" Command-D itself; "Delete" answers Command and its first letter.
    const rendo::String caption = dialog->AlternateActionButton()->Caption();
    if (caption != KIVO::kDialogCaptionDontSave()) {
        objc::send<void>(alternate, "setKeyEquivalent:"_sel,
                         Foundation::NSString(rendo::Lowercase(rendo::Left(caption, 1))));
        objc::send<void>(alternate, "setKeyEquivalentModifierMask:"_sel, kCommandKeyMask);
    }
    AppKit::NSAlert_beginSheetModalForWindow(
        alert, self, AppKit::NSAlert_completionHandler::Bind(self, &demoWindow::askToSaveCompletionHandler));
}

void demoWindow::askToSaveCompletionHandler(AppKit::NSModalResponse response) {
    const bool closes = static_cast<std::int64_t>(response) >= 1000 && askToSaveAnswerCloses(response);
    // Cleared before the close below, which comes back to CancelClose.
    auto alert = std::exchange(m_currentAlert, nullptr);
    if (!closes)
        return;
    removeAutoSaveFile();
    setState(documentState::saved);
    close();
    if (alert->tag().IntegerValue() == kQuittingApplication)
        rendo::App()->Quit();
}

bool demoWindow::askToSaveAnswerCloses(AppKit::NSModalResponse response) {
    switch (response) {
    case AppKit::NSModalResponse::FirstButton:
        objc::send<void>(objc::send<id>(m_currentAlert->Handle(), "window"_sel), "orderOut:"_sel,
                         objc::toId(Handle()));
        return performSaveWithDialog(file());
    case AppKit::NSModalResponse::ThirdButton:
        return true;
    default:
        return false;
    }
}
