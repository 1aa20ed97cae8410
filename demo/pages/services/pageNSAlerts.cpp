#include "demo/pages/services/pageNSAlerts.h"

#include "bridge/appkit/AppKitAlerts.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/LocalizedStrings.h"

namespace {

// Narrow enough for the flex view of a main window at its default size, beside its scroll bar: at
// 600 points the item scrolled sideways there and its right column was cut off.
constexpr int kAlertsWidth = 520;
constexpr int kAlertsHeight = 431;
constexpr int kFieldWidth = 134;
constexpr int kAlertsMargin = 20;
// The three button columns and the two option boxes, from the left margin.
constexpr int kAlertsColumnStep = 160;
constexpr int kAlertsBoxWidth = 150;
// NSEventModifierFlagCommand.
constexpr NSUInteger kNSAlertsCommandKeyMask = 1048576;

struct IconRow {
    const char* caption;
    rendo::MessageDialog::IconTypes type;
};
constexpr IconRow kIconRows[] = {
    { "None", rendo::MessageDialog::IconTypes::None },
    { "Caution", rendo::MessageDialog::IconTypes::Caution },
    { "Note", rendo::MessageDialog::IconTypes::Note },
    { "Question", rendo::MessageDialog::IconTypes::Question },
    { "Stop", rendo::MessageDialog::IconTypes::Stop },
};

rendo::String alertsConstant(const char* name, const char* english, const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString(rendo::String("pageNSAlerts.") + name, english, languageCode);
}

template <class C>
rendo::Ref<C> addAlertsControl(pageNSAlerts& page, const char* name, int left, int top, int width,
                               int height) {
    auto control = KIVO::makeNamedChild<C>(name, left, top, width, height);
    KIVO::setLocks(*control, true, true, false, false);
    page.AddControl(control);
    return control;
}

rendo::Ref<rendo::TextField> addField(pageNSAlerts& page, const char* name, int left, int top, int width,
                                      const rendo::String& text, const rendo::String& hint) {
    auto field = addAlertsControl<rendo::TextField>(page, name, left, top, width, 22);
    field->setText(text);
    field->setHint(hint);
    return field;
}

rendo::Ref<rendo::CheckBox> addBox(pageNSAlerts& page, const char* name, int left, int top, int width,
                                   const rendo::String& caption, bool on) {
    auto box = addAlertsControl<rendo::CheckBox>(page, name, left, top, width, 20);
    box->setCaption(caption);
    box->setValue(on);
    return box;
}

id buttonAt(id alert, NSUInteger index) {
    return objc::send<id>(objc::send<id>(alert, "buttons"_sel), "objectAtIndex:"_sel, index);
}

} // namespace

rendo::String pageNSAlerts::kCaptionDoYouWantToSaveChangesMessage(const rendo::String& languageCode) {
    return alertsConstant("kCaptionDoYouWantToSaveChangesMessage",
                          "Do you want to save the changes made to the document \"<name/>\"?", languageCode);
}

rendo::String pageNSAlerts::kCaptionDoYouWantToSaveChangesExplaination(const rendo::String& languageCode) {
    return alertsConstant("kCaptionDoYouWantToSaveChangesExplaination",
                          "If you click \"Don't Save\" these changes will be lost. This operation can not be "
                          "undone. Once they're gone, they're gone for good.",
                          languageCode);
}

rendo::String pageNSAlerts::kCaptionDontSave(const rendo::String& languageCode) {
    return alertsConstant("kCaptionDontSave", "Don't Save", languageCode);
}

rendo::String pageNSAlerts::kCaptionSave(const rendo::String& languageCode) {
    return alertsConstant("kCaptionSave", "Save", languageCode);
}

rendo::String pageNSAlerts::kCaptionCancel(const rendo::String& languageCode) {
    return alertsConstant("kCaptionCancel", "Cancel", languageCode);
}

pageNSAlerts::pageNSAlerts() {
    setWidth(kAlertsWidth);
    setHeight(kAlertsHeight);
    setTransparent(true);
    CreateControls();
}

void pageNSAlerts::CreateControls() {
    m_GroupBox3 = addAlertsControl<rendo::GroupBox>(*this, "GroupBox3", 0, 0, kAlertsWidth, kAlertsHeight);
    m_GroupBox3->setCaption("NSAlerts");
    KIVO::setLocks(*m_GroupBox3, true, true, true, true);

    m_dialogMessage = addField(*this, "dialogMessage", kAlertsMargin, 30, kAlertsWidth - 2 * kAlertsMargin,
                               "Quillpack has detected some required tools are not installed on this Mac",
                               "Dialog Message");
    m_DialogExplaination = addAlertsControl<rendo::TextArea>(*this, "DialogExplaination", kAlertsMargin, 60,
                                                             kAlertsWidth - 2 * kAlertsMargin, 100);
    m_DialogExplaination->setMultiline(true);
    m_DialogExplaination->setHasVerticalScrollbar(true);
    m_DialogExplaination->setSpellChecking(true);
    m_DialogExplaination->setText(
        "Please download either Apple's Xcode or Apple's command line tools to be able to "
        "codesign applications on this Mac.");

    m_alternativeButtonShow = addBox(*this, "alternativeButtonShow", 20, 171, 21, "", true);
    m_alternativeButton = addField(*this, "alternativeButton", 43, 170, kFieldWidth,
                                   "Download Command Line Tools", "Alternative Button");
    m_cancelBUttonShow =
        addBox(*this, "cancelBUttonShow", kAlertsMargin + kAlertsColumnStep, 171, 21, "", true);
    m_cancelButton =
        addField(*this, "cancelButton", 43 + kAlertsColumnStep, 170, kFieldWidth, "Cancel", "Cancel Button");
    m_ActionButtonShow =
        addBox(*this, "ActionButtonShow", kAlertsMargin + 2 * kAlertsColumnStep, 171, 21, "", true);
    m_ActionButton = addField(*this, "ActionButton", 43 + 2 * kAlertsColumnStep, 170, kFieldWidth,
                              "Download Xcode", "Action Button");

    m_alternativeButtonIsDestructive =
        addBox(*this, "alternativeButtonIsDestructive", 43, 202, kFieldWidth, "Destructive", true);
    m_suppressionButtonShow = addBox(*this, "suppressionButtonShow", 20, 231, 21, "", true);
    m_suppressionButton = addField(*this, "suppressionButton", 43, 230, kFieldWidth,
                                   "Don't talk to me or my kid again", "Suppersion Button");
    m_suppressionButtonChecked =
        addBox(*this, "suppressionButtonChecked", 43, 262, kFieldWidth, "Checked", false);
    m_PopupMenu2 = addAlertsControl<rendo::PopupMenu>(*this, "PopupMenu2", 43, 292, kFieldWidth, 20);
    for (const IconRow& row : kIconRows)
        m_PopupMenu2->AddRow(row.caption);
    m_PopupMenu2->setListIndex(1);

    m_GroupBox1 = addAlertsControl<rendo::GroupBox>(*this, "GroupBox1", kAlertsMargin + kAlertsColumnStep,
                                                    202, kAlertsBoxWidth, 94);
    m_GroupBox1->setCaption("Mechanism");
    m_GroupBox2 = addAlertsControl<rendo::GroupBox>(*this, "GroupBox2", kAlertsMargin + 2 * kAlertsColumnStep,
                                                    202, kAlertsBoxWidth, 94);
    m_GroupBox2->setCaption("Display As");
    const std::pair<const char*, const char*> mechanisms[] = { { "mechanism0", "MessageDialog" },
                                                               { "mechanism1", "NSAlert" } };
    const std::pair<const char*, const char*> displays[] = { { "display0", "Modal" },
                                                             { "display1", "ModalWithin" } };
    for (std::size_t index = 0; index < 2; ++index) {
        const int top = 230 + int(index) * 30;
        m_mechanism[index] = addAlertsControl<rendo::RadioButton>(*this, mechanisms[index].first,
                                                                  kAlertsMargin + kAlertsColumnStep + 15, top,
                                                                  kAlertsBoxWidth - 20, 20);
        m_mechanism[index]->setCaption(mechanisms[index].second);
        m_mechanism[index]->setParent(m_GroupBox1);
        m_display[index] = addAlertsControl<rendo::RadioButton>(*this, displays[index].first,
                                                                kAlertsMargin + 2 * kAlertsColumnStep + 15,
                                                                top, kAlertsBoxWidth - 20, 20);
        m_display[index]->setCaption(displays[index].second);
        m_display[index]->setParent(m_GroupBox2);
    }
    m_mechanism[1]->setValue(true);
    m_display[1]->setValue(true);

    m_messageDialogShow =
        addAlertsControl<rendo::PushButton>(*this, "messageDialogShow", 280, 308, kFieldWidth, 20);
    m_messageDialogShow->setCaption("Show");
    m_results = addAlertsControl<rendo::TextArea>(*this, "results", 195, 340, 305, 42);
    m_results->setMultiline(true);
    m_results->setHasVerticalScrollbar(true);

    m_messageDialogShow->Action = [this] { messageDialogShow_Action(); };
    m_alternativeButtonIsDestructive->Open = [this] { alternativeButtonIsDestructive_Open(); };
    m_PopupMenu2->Open = [this] { PopupMenu2_Open(); };
}

void pageNSAlerts::alternativeButtonIsDestructive_Open() {
    id button = objc::toId(m_alternativeButtonIsDestructive->Handle());
    m_alternativeButtonIsDestructive->setEnabled(
        objc::send<BOOL>(button, "respondsToSelector:"_sel, "setHasDestructiveAction:"_sel));
}

void pageNSAlerts::PopupMenu2_Open() {
    for (std::size_t row = 0; row < std::size(kIconRows); ++row)
        m_PopupMenu2->setRowTag(std::int64_t(row), std::int64_t(kIconRows[row].type));
}

rendo::Ref<rendo::MessageDialog> pageNSAlerts::composedDialog() const {
    auto dialog = rendo::New<rendo::MessageDialog>();
    dialog->setIconType(
        rendo::MessageDialog::IconTypes(m_PopupMenu2->RowTag(m_PopupMenu2->ListIndex()).IntegerValue()));
    dialog->setMessage(m_dialogMessage->Text());
    dialog->setExplanation(m_DialogExplaination->Text());
    const std::pair<const rendo::Ref<rendo::MessageDialogButton>&,
                    std::pair<rendo::CheckBox*, rendo::TextField*>>
        buttons[] = {
            { dialog->ActionButton(), { m_ActionButtonShow.get(), m_ActionButton.get() } },
            { dialog->CancelButton(), { m_cancelBUttonShow.get(), m_cancelButton.get() } },
            { dialog->AlternateActionButton(), { m_alternativeButtonShow.get(), m_alternativeButton.get() } },
        };
    for (const auto& [button, controls] : buttons) {
        button->setVisible(controls.first->Value());
        button->setCaption(controls.second->Text());
    }
    return dialog;
}

void pageNSAlerts::messageDialogShow_Action() {
    const auto dialog = composedDialog();
    rendo::Ref<rendo::MessageDialogButton> pressed;
    if (m_mechanism[0]->Value())
        pressed = m_display[0]->Value() ? dialog->ShowModal() : dialog->ShowModalWithin(shared_from_this());
    else
        pressed = showNative(dialog);
    if (pressed)
        m_results->setText(pressed->Caption());
}

// The native alert of the dialog, shown app-modal (answering the pressed button) or as a sheet
// (answering Nil: the completion handler reports).
rendo::Ref<rendo::MessageDialogButton>
pageNSAlerts::showNative(const rendo::Ref<rendo::MessageDialog>& dialog) {
    id alert = AppKit::NSAlert_fromMessageDialog(dialog);
    id alternate = buttonAt(alert, 2);
    if (objc::send<BOOL>(alternate, "respondsToSelector:"_sel, "setHasDestructiveAction:"_sel))
        objc::send<void>(alternate, "setHasDestructiveAction:"_sel,
                         BOOL(m_alternativeButtonIsDestructive->Value()));
    const rendo::String caption = dialog->AlternateActionButton()->Caption();
    if (caption != kCaptionDontSave("")) {
        objc::send<void>(alternate, "setKeyEquivalent:"_sel,
                         Foundation::NSString(rendo::Lowercase(rendo::Left(caption, 1))));
        objc::send<void>(alternate, "setKeyEquivalentModifierMask:"_sel, kNSAlertsCommandKeyMask);
    }
    objc::send<void>(alert, "setShowsSuppressionButton:"_sel, BOOL(m_suppressionButtonShow->Value()));
    id suppression = objc::send<id>(alert, "suppressionButton"_sel);
    objc::send<void>(suppression, "setTitle:"_sel, Foundation::NSString(m_suppressionButton->Text()));
    objc::send<void>(suppression, "setState:"_sel, NSInteger(m_suppressionButtonChecked->Value() ? 1 : 0));
    if (m_display[0]->Value()) {
        const auto response = AppKit::NSModalResponse(objc::send<NSInteger>(alert, "runModal"_sel));
        auto pressed = AppKit::buttonForNSModalResponse(dialog, response);
        readSuppression(alert);
        return pressed;
    }
    m_currentAlert = rendo::New<bridge::OSObject>(alert);
    AppKit::NSAlert_beginSheetModalForWindow(alert, m_messageDialogShow->TrueWindow(),
                                             AppKit::NSAlert_completionHandler::WeakBind(
                                                 std::static_pointer_cast<pageNSAlerts>(shared_from_this()),
                                                 &pageNSAlerts::alertCompletionHandler));
    return nullptr;
}

void pageNSAlerts::readSuppression(id alert) {
    if (objc::send<BOOL>(alert, "showsSuppressionButton"_sel))
        m_suppressionButtonChecked->setValue(
            objc::send<NSInteger>(objc::send<id>(alert, "suppressionButton"_sel), "state"_sel) == 1);
}

void pageNSAlerts::alertCompletionHandler(AppKit::NSModalResponse response) {
    const auto number = std::int64_t(response);
    if (number < 1000) {
        m_results->setText(rendo::Str(number));
    } else {
        id alert = m_currentAlert->Handle();
        m_results->setText(
            Foundation::textOf(objc::send<id>(buttonAt(alert, NSUInteger(number - 1000)), "title"_sel)));
        readSuppression(alert);
    }
    m_currentAlert = nullptr;
}
