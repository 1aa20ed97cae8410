#include "kit/util/PreferenceReset.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/support/Captions.h"
#include "bridge/support/SystemInfo.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/Shell.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

bool resetIsConfirmed() {
    auto application = rendo::App();
    const rendo::String name = infoLocalizedAppName(application);
    auto dialog = rendo::New<rendo::MessageDialog>();
    dialog->setTitle(name);
    dialog->setMessage(rendo::Replace(prefsResetConfirmTitle(), "<appName>", name));
    dialog->setExplanation(prefsResetExplaination());
    dialog->CancelButton()->setVisible(true);
    dialog->ActionButton()->setCaption(prefsReset());
    return dialog->ShowModal() == dialog->ActionButton();
}

void deletePreferences() {
    auto shell = rendo::New<rendo::Shell>();
    shell->Execute("/usr/bin/defaults delete " + infoBundleIdentifier(rendo::App()));
    if (shell->ErrorCode() != 0)
        rendo::System::DebugLog("KIVO.checkForHardReset unable to delete the preferences plist file " +
                                shell->Result());
}

} // namespace

void checkForHardReset() {
    if (rendo::Keyboard::AsyncCommandKey() && rendo::Keyboard::AsyncOptionKey() && resetIsConfirmed())
        deletePreferences();
    objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "synchronize"_sel);
}

} // namespace KIVO
