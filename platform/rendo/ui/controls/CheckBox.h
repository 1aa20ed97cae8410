#pragma once

// A check box. Action follows every change of State, whether a click or code made it. A click
// never makes a box Indeterminate: it goes from Indeterminate or Unchecked to Checked.

#include "platform/rendo/ui/controls/ButtonControl.h"

class QCheckBox;

namespace rendo {

class CheckBox : public ButtonControl {
public:
    enum class VisualStates { Unchecked, Checked, Indeterminate };

    CheckBox();

    // True when Checked.
    bool Value() const { return State() == VisualStates::Checked; }
    void setValue(bool value);
    VisualStates State() const;
    void setState(VisualStates state);

private:
    QCheckBox* checkBox() const;
};

} // namespace rendo
