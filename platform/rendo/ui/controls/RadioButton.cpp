#include "platform/rendo/ui/controls/RadioButton.h"

#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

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

// The group is the buttons of one owner that lie in the same parent control: two group boxes of a
// container hold two groups.
void RadioButton::clearSiblings() {
    auto owner = Window();
    if (!owner)
        return;
    const Ref<RectControl> parent = Parent();
    for (std::int64_t i = 0; i < owner->ControlCount(); ++i) {
        auto sibling = std::dynamic_pointer_cast<RadioButton>(owner->Control(i));
        if (sibling && sibling.get() != this && sibling->Parent() == parent)
            sibling->setValue(false);
    }
}

} // namespace rendo
