#pragma once

// A radio button. The radio buttons of one parent (the window or a container) form a group:
// selecting one, by a click or by code, clears the others. A click never clears a selected one.
// Action follows each selection.

#include "platform/rendo/ui/controls/ButtonControl.h"

namespace rendo {

class RadioButton : public ButtonControl {
public:
    RadioButton();

    bool Value() const;
    void setValue(bool value);

private:
    void clearSiblings();
};

} // namespace rendo
