#pragma once

// One item of a framework Toolbar: a button, a toggle button, or a space or separator between
// buttons. Its identifier in the native toolbar is its Name (a standard identifier for spaces and
// separators).

#include "platform/cocoa/foundation/Retained.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/graphics/Picture.h"

namespace rendo {

class ToolbarButton : public Object {
public:
    enum ButtonStyles : std::int64_t {
        PushButton = 0,
        Separator = 1,
        ToggleButton = 2,
        DropDown = 3,
        SeparateDropDown = 4,
        Space = 5,
        FlexibleSpace = 6,
    };

    const String& Name() const { return m_name; }
    void setName(String name) { m_name = std::move(name); }
    const String& Caption() const { return m_caption; }
    void setCaption(String caption);
    Ref<Picture> Icon() const { return m_icon; }
    void setIcon(Ref<Picture> icon);
    std::int64_t ButtonStyle() const { return m_style; }
    // Unknown styles are plain buttons.
    void setButtonStyle(std::int64_t style);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const String& Tooltip() const { return m_tooltip; }
    void setTooltip(String tooltip);
    // A pressed toggle button is its native toolbar's selected item.
    bool Pressed() const { return m_pressed; }
    void setPressed(bool pressed);

    // The identifier the native toolbar knows the item by.
    String identifier() const;
    // The NSToolbarItem showing the button, made when missing (nil for spaces and separators, which
    // the native toolbar makes itself). `target` receives its clicks as "toolbarButtonClicked:".
    id nativeItem(id target);
    // The target is going: clicks on the NSToolbarItem reach nobody.
    void dropTarget();

private:
    void updateNative();

    String m_name;
    String m_caption;
    Ref<Picture> m_icon;
    std::int64_t m_style { PushButton };
    bool m_enabled { true };
    bool m_pressed { false };
    String m_tooltip;
    cocoa::Retained m_native;
};

// The framework's name for the same class.
using ToolbarItem = ToolbarButton;

} // namespace rendo
