#include "platform/cocoa/appkit/panels/AlertDialog.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/ImageLookup.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/appkit/panels/AccessoryView.h"
#include "platform/cocoa/appkit/panels/AlertButton.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/objc/ObjC.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <optional>

namespace cocoa::appkit {

namespace {

constexpr const char* kIndexProperty = "kivoAlertIndex";

constexpr int kAlertIconSize = 64;

// As AppKit's alerts: a critical one shows the caution triangle, the others the application's icon;
// an icon of the alert's own replaces either.
void showAlertIcon(QMessageBox& box, const AlertContent& content) {
    if (!content.icon && content.style == Critical)
        return box.setIcon(QMessageBox::Warning);
    id icon = content.icon ? content.icon : drawing::imageNamed("NSApplicationIcon");
    box.setIconPixmap(QPixmap::fromImage(toQImage(icon, QSize(kAlertIconSize, kAlertIconSize))));
}

// The key a key equivalent names, with AppKit's modifiers as Qt's (Command is Control, Control is
// Meta); an upper-case key takes Shift, as in AppKit. None for an empty key equivalent.
std::optional<QKeyCombination> keyCombinationOf(const std::string& key, NSUInteger mask) {
    const QString text = QString::fromStdString(key);
    if (text.size() != 1)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers = qtModifiersFrom(mask);
    const QChar character = text.front();
    if (character.isUpper())
        modifiers |= Qt::ShiftModifier;
    return QKeyCombination(modifiers, Qt::Key(character.toUpper().unicode()));
}

// Return and Escape are the box's own default and escape buttons; any other key equivalent is a
// shortcut of the box that presses its button.
void bindKeyEquivalent(QMessageBox& box, QPushButton& pushButton, id button) {
    const std::string key = alertButtonKeyEquivalent(button);
    const NSUInteger mask = alertButtonModifierMask(button);
    if (key == "\r" && mask == 0)
        box.setDefaultButton(&pushButton);
    else if (key == "\033" && mask == 0)
        box.setEscapeButton(&pushButton);
    else if (auto combination = keyCombinationOf(key, mask)) {
        auto* shortcut = new QShortcut(QKeySequence(*combination), &box);
        QObject::connect(shortcut, &QShortcut::activated, &pushButton, [&pushButton] {
            if (pushButton.isVisible() && pushButton.isEnabled())
                pushButton.click();
        });
    }
}

void showInSystemRed(QPushButton& pushButton) {
    QPalette palette = pushButton.palette();
    palette.setColor(
        QPalette::ButtonText,
        qColorOf(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSColor")), "systemRedColor"_sel)));
    pushButton.setPalette(palette);
}

void addButtons(QMessageBox& box, const AlertContent& content) {
    for (std::size_t index = 0; index < content.buttons.size(); ++index) {
        id button = content.buttons[index];
        const auto role =
            alertButtonIsDestructive(button) ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole;
        QPushButton* pushButton = box.addButton(QString::fromStdString(alertButtonTitle(button)), role);
        // The box orders its buttons by role, so each remembers its place in the alert.
        pushButton->setProperty(kIndexProperty, qlonglong(index));
        pushButton->setVisible(!alertButtonIsHidden(button));
        if (role == QMessageBox::DestructiveRole)
            showInSystemRed(*pushButton);
        bindKeyEquivalent(box, *pushButton, button);
    }
}

} // namespace

QMessageBox* makeAlertBox(const AlertContent& content, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    applyPanelAppearance(box, parent);
    box->setText(QString::fromStdString(content.message));
    box->setInformativeText(QString::fromStdString(content.informative));
    showAlertIcon(*box, content);
    if (content.suppression) {
        auto* checkBox = new QCheckBox(QString::fromStdString(alertButtonTitle(content.suppression)));
        checkBox->setChecked(alertButtonIsOn(content.suppression));
        box->setCheckBox(checkBox);
    }
    addButtons(*box, content);
    if (content.accessoryView)
        embedAccessoryView(*box, content.accessoryView);
    return box;
}

NSInteger alertResponse(const QMessageBox& box, const AlertContent& content) {
    if (content.suppression)
        setAlertButtonState(content.suppression, box.checkBox()->isChecked());
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked || !clicked->property(kIndexProperty).isValid())
        return NSModalResponseAbort;
    return NSAlertFirstButtonReturn + clicked->property(kIndexProperty).toLongLong();
}

} // namespace cocoa::appkit
