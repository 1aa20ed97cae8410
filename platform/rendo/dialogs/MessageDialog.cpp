#include "platform/rendo/dialogs/MessageDialog.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/Types.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"
#include "platform/rendo/system/MainThreadTimers.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <map>

namespace rendo {

namespace {

QMessageBox::Icon iconFor(MessageDialog::IconTypes type) {
    switch (type) {
    case MessageDialog::IconTypes::Note:
        return QMessageBox::Information;
    case MessageDialog::IconTypes::Caution:
        return QMessageBox::Warning;
    case MessageDialog::IconTypes::Stop:
        return QMessageBox::Critical;
    case MessageDialog::IconTypes::Question:
        return QMessageBox::Question;
    case MessageDialog::IconTypes::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPlace {
    DialogButton which;
    QMessageBox::ButtonRole role;
};

constexpr ButtonPlace kButtonPlaces[] = {
    { DialogButton::Action, QMessageBox::AcceptRole },
    { DialogButton::Cancel, QMessageBox::RejectRole },
    { DialogButton::Alternate, QMessageBox::DestructiveRole },
};

} // namespace

void MessageDialog::setIconType(IconTypes type) {
    const int value = static_cast<int>(type);
    if (value < static_cast<int>(IconTypes::None) || value > static_cast<int>(IconTypes::Question))
        throw InvalidArgumentException("A message dialog's icon type must be between -1 and 3, not " +
                                       std::to_string(value) + ".");
    m_iconType = type;
}

Ref<MessageDialogButton> MessageDialog::ShowModal() {
    detail::requireMainThread("MessageDialog");
    if (auto driver = dialogDriver())
        return answer(driver(request(false)));
    return show(nullptr);
}

Ref<MessageDialogButton> MessageDialog::ShowModalWithin(const Ref<Object>& parent) {
    detail::requireMainThread("MessageDialog");
    QWidget* window = sheetParentOf(parent);
    if (auto driver = dialogDriver())
        return answer(driver(request(true)));
    return show(window);
}

Ref<MessageDialogButton> MessageDialog::button(DialogButton which) const {
    switch (which) {
    case DialogButton::Action:
        return m_actionButton;
    case DialogButton::Cancel:
        return m_cancelButton;
    case DialogButton::Alternate:
        return m_alternateButton;
    case DialogButton::None:
        break;
    }
    return nullptr;
}

DialogRequest MessageDialog::request(bool withinWindow) const {
    DialogRequest request { .kind = DialogKind::Message,
                            .title = m_title,
                            .message = m_message,
                            .explanation = m_explanation,
                            .iconType = static_cast<int>(m_iconType),
                            .withinWindow = withinWindow };
    for (const auto& place : kButtonPlaces)
        if (auto shown = button(place.which); shown->Visible())
            request.buttons.emplace_back(place.which, shown->Caption());
    return request;
}

Ref<MessageDialogButton> MessageDialog::answer(const DialogAnswer& answer) const {
    auto pressed = button(answer.button);
    if (pressed && !pressed->Visible())
        throw InvalidArgumentException("The dialog driver pressed the hidden button \"" +
                                       pressed->Caption().str() + "\".");
    return pressed;
}

Ref<MessageDialogButton> MessageDialog::show(QWidget* parent) {
    QMessageBox box(parent);
    cocoa::appkit::applyPanelAppearance(&box, parent);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.setWindowTitle(detail::toQString(m_title));
    box.setIcon(iconFor(m_iconType));
    box.setTextFormat(Qt::PlainText);
    box.setText(detail::toQString(m_message));
    // The informative text has no format of its own and would take markup as such.
    if (!m_explanation.IsEmpty())
        box.setInformativeText(Qt::convertFromPlainText(detail::toQString(m_explanation)));
    std::map<const QAbstractButton*, DialogButton> pressable;
    for (const auto& place : kButtonPlaces) {
        auto shown = button(place.which);
        if (!shown->Visible())
            continue;
        QPushButton* added = box.addButton(detail::toQString(shown->Caption()), place.role);
        pressable.emplace(added, place.which);
        if (place.which == DialogButton::Action)
            box.setDefaultButton(added);
        if (place.which == DialogButton::Cancel)
            box.setEscapeButton(added);
    }
    if (parent)
        cocoa::placeAsSheet(box, cocoa::windowOfWidget(parent), nil);
    box.exec();
    auto pressed = pressable.find(box.clickedButton());
    return pressed == pressable.end() ? nullptr : button(pressed->second);
}

void MsgBox(const String& text) {
    auto dialog = New<MessageDialog>();
    dialog->setMessage(text);
    dialog->ShowModal();
}

} // namespace rendo
