#include "platform/rendo/ui/controls/CheckBox.h"

#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QCheckBox>

namespace rendo {

namespace {

// As on the desktop the framework comes from, the whole control takes clicks, and a click goes
// from Indeterminate or Unchecked to Checked instead of cycling through Indeterminate.
class FrameworkCheckBox final : public QCheckBox {
protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

CheckBox::CheckBox()
    : ButtonControl(new FrameworkCheckBox) {
    whenSignalled(checkBox(), &QCheckBox::stateChanged, [this](int) { onAction(); });
}

QCheckBox* CheckBox::checkBox() const {
    return static_cast<QCheckBox*>(button());
}

void CheckBox::setValue(bool value) {
    setState(value ? VisualStates::Checked : VisualStates::Unchecked);
}

CheckBox::VisualStates CheckBox::State() const {
    switch (checkBox()->checkState()) {
    case Qt::Checked:
        return VisualStates::Checked;
    case Qt::PartiallyChecked:
        return VisualStates::Indeterminate;
    default:
        return VisualStates::Unchecked;
    }
}

void CheckBox::setState(VisualStates state) {
    static constexpr Qt::CheckState kQtStates[] = { Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked };
    checkBox()->setCheckState(kQtStates[static_cast<int>(state)]);
}

} // namespace rendo
