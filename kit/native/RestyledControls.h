#pragma once

// Framework controls restyled through their native views when they open: a pop-up menu that may
// pull down, with a bezel style, border behaviour and control size; a check box with a control
// size; a push button with border behaviour, control size and the destructive flag; and an icon
// well that shows an NSImage without frame, scaled to fit, taking no drops. A layout sets the
// properties before Open, which applies them once; later changes do not reach the native view.
//
// Events: Open on each (after the restyling), Close on the icon well.

#include "bridge/core/AppKitTypes.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"

namespace KIVO {

// How a control's border shows.
enum class VqControlBorder : std::int64_t { unchanged = 0, whileMouseInside = 1, none = 2 };

} // namespace KIVO

class VqPopupMenu : public rendo::PopupMenu {
public:
    bool isDropDown { false };
    // An AppKit bezel style; only values above 1 are applied.
    std::int64_t controlStyle { 0 };
    AppKit::NSControlSizeValue controlSize {};
    KIVO::VqControlBorder border { KIVO::VqControlBorder::unchanged };
    rendo::Variant tag;

protected:
    void onOpen() override;
};

class VqCheckBox : public rendo::CheckBox {
public:
    AppKit::NSControlSizeValue controlSize {};
    rendo::Variant tag;

protected:
    void onOpen() override;
};

class VqPushButton : public rendo::PushButton {
public:
    rendo::Variant tag;
    KIVO::VqControlBorder border { KIVO::VqControlBorder::unchanged };
    AppKit::NSControlSizeValue controlSize {};
    // Marks the action destructive where the system has the flag (macOS 11 on).
    bool destructive { false };

protected:
    void onOpen() override;
};

class VqIconWell : public rendo::ImageWell {
public:
    // The image shown; the well holds its own reference from assignment until it is replaced or the
    // well closes.
    id NSImage() const { return m_image; }
    void setNSImage(id image);

protected:
    void onOpen() override;
    void onClose() override;

private:
    id m_image { nil };
};
