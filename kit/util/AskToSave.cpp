#include "kit/util/AskToSave.h"

#include "bridge/support/Captions.h"
#include "bridge/support/UtilSupport.h"
#include "platform/rendo/core/TextFunctions.h"

namespace KIVO {

rendo::Ref<rendo::MessageDialog> askToSaveChangesPrepareDialog(const rendo::Ref<rendo::Window>& window,
                                                               bool untitled) {
    const rendo::String title = required(window).Title();
    auto dialog = rendo::New<rendo::MessageDialog>();
    if (untitled) {
        dialog->setMessage(
            rendo::Replace(kDialogCaptionAskToConfirmChangesUntitledTitle(), "<fileName/>", title));
        dialog->setExplanation(kDialogCaptionAskToConfirmChangesUntitled());
        dialog->AlternateActionButton()->setCaption(kCaptionDelete());
    } else {
        dialog->setMessage(
            rendo::Replace(kDialogCaptionDoYouWantToSaveChangesMessage(), "<fileName/>", title));
        dialog->setExplanation(kDialogCaptionDoYouWantToSaveChangesExplaination());
        dialog->AlternateActionButton()->setCaption(kDialogCaptionDontSave());
    }
    dialog->AlternateActionButton()->setVisible(true);
    dialog->ActionButton()->setCaption(kDialogCaptionSave());
    dialog->CancelButton()->setCaption(kDialogCaptionCancel());
    dialog->CancelButton()->setVisible(true);
    return dialog;
}

} // namespace KIVO
