#include "platform/rendo/ui/controls/RadioButton.h"

#include "platform/rendo/ui/ControlParent.h"

#include <QRadioButton>

namespace rendo {

namespace {

// The group is the framework's (the parent), not Qt's: each button sits alone in its own view, so
// Qt's auto-exclusivity would refuse to ever clear one. The whole control takes clicks.
class GroupedRadioButton final : public QRadioButton {
public:
    GroupedRadioButton() { setAutoExclusive(false); }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void nextCheckState() override { setChecked(true); }
};

} // namespace

RadioButton::RadioButton()
    : ButtonControl(new GroupedRadioButton) {
    whenSignalled(button(), &QAbstractButton::toggled, [this](bool checked) {
        if (!checked)
            return;
        clearSiblings();
        onAction();
    });
}

bool RadioButton::Value() const {
    return button()->isChecked();
}

void RadioButton::setValue(bool value) {
    button()->setChecked(value);
}

void RadioButton::clearSiblings() {
    auto parent = Window();
    if (!parent)
        return;
    for (std::int64_t i = 0; i < parent->ControlCount(); ++i) {
        auto sibling = std::dynamic_pointer_cast<RadioButton>(parent->Control(i));
        if (sibling && sibling.get() != this)
            sibling->setValue(false);
    }
}

} // namespace rendo
