#include "platform/rendo/ui/controls/PushButton.h"

#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QPushButton>
#include <QShortcut>

namespace rendo {

namespace {

// The shortcut belongs to the button, so it acts in the button's window only and goes with it.
QShortcut* makeDefaultKeyShortcut(QAbstractButton* button, Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(key), button);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setEnabled(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    return shortcut;
}

} // namespace

PushButton::PushButton()
    : ButtonControl(new QPushButton)
    , m_returnKey(makeDefaultKeyShortcut(button(), Qt::Key_Return))
    , m_enterKey(makeDefaultKeyShortcut(button(), Qt::Key_Enter))
    , m_escapeKey(makeDefaultKeyShortcut(button(), Qt::Key_Escape)) {
    pushButton()->setAutoDefault(false);
    whenSignalled(button(), &QAbstractButton::clicked, [this](bool) { onAction(); });
}

void PushButton::Press() {
    pushButton()->click();
}

QPushButton* PushButton::pushButton() const {
    return static_cast<QPushButton*>(button());
}

void PushButton::setDefault(bool isDefault) {
    m_default = isDefault;
    pushButton()->setDefault(isDefault);
    m_returnKey->setEnabled(isDefault);
    m_enterKey->setEnabled(isDefault);
}

void PushButton::setCancel(bool cancel) {
    m_cancel = cancel;
    m_escapeKey->setEnabled(cancel);
}

} // namespace rendo
