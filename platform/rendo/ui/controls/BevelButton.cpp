#include "platform/rendo/ui/controls/BevelButton.h"

#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QToolButton>

namespace rendo {

namespace {

// A sticky button ignores the click that would raise it.
class BevelToolButton final : public QToolButton {
public:
    void setSticky(bool sticky) { m_sticky = sticky; }

protected:
    void nextCheckState() override {
        if (!(m_sticky && isChecked()))
            QToolButton::nextCheckState();
    }

private:
    bool m_sticky { false };
};

} // namespace

BevelButton::BevelButton()
    : ButtonControl(new BevelToolButton) {
    auto* tool = static_cast<QToolButton*>(button());
    tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    whenSignalled(button(), &QAbstractButton::clicked, [this](bool) { onAction(); });
}

void BevelButton::setIcon(Ref<rendo::Picture> icon) {
    m_icon = std::move(icon);
    button()->setIcon(detail::toQIcon(m_icon));
    if (m_icon)
        button()->setIconSize(QSize(m_icon->Width(), m_icon->Height()));
}

void BevelButton::setButtonType(ButtonTypes type) {
    m_type = type;
    button()->setCheckable(type != ButtonTypes::Button);
    static_cast<BevelToolButton*>(button())->setSticky(type == ButtonTypes::Sticky);
}

bool BevelButton::Value() const {
    return button()->isChecked();
}

void BevelButton::setValue(bool value) {
    button()->setChecked(value);
}

} // namespace rendo
