#pragma once

// A push button. Return (or Enter) presses the window's Default button and Escape its Cancel
// button, while the window is the active one.

#include "platform/rendo/ui/controls/ButtonControl.h"

class QPushButton;
class QShortcut;

namespace rendo {

class PushButton : public ButtonControl {
public:
    PushButton();

    bool Default() const { return m_default; }
    void setDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool cancel);
    // Presses the button as a click does: Action follows, unless the button is disabled.
    void Press();

private:
    QPushButton* pushButton() const;

    bool m_default { false };
    bool m_cancel { false };
    QShortcut* m_returnKey;
    QShortcut* m_enterKey;
    QShortcut* m_escapeKey;
};

} // namespace rendo
