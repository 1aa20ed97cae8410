#pragma once

// A bevel button: a caption and an icon. A Toggles button flips Value at each click; a Sticky one
// stays down once pressed until code sets Value to False.

#include "platform/rendo/ui/controls/ButtonControl.h"

namespace rendo {

class Picture;

class BevelButton : public ButtonControl {
public:
    enum class ButtonTypes { Button, Toggles, Sticky };

    BevelButton();

    Ref<rendo::Picture> Icon() const { return m_icon; }
    void setIcon(Ref<rendo::Picture> icon);
    // The framework's older name for Icon.
    Ref<rendo::Picture> Picture() const { return m_icon; }
    void setPicture(Ref<rendo::Picture> picture) { setIcon(std::move(picture)); }
    ButtonTypes ButtonType() const { return m_type; }
    void setButtonType(ButtonTypes type);
    // Down; always False for a plain Button.
    bool Value() const;
    void setValue(bool value);

private:
    Ref<rendo::Picture> m_icon;
    ButtonTypes m_type { ButtonTypes::Button };
};

} // namespace rendo
