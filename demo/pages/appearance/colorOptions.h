#pragma once

// colorOptions: a popover (VqPopover, 350 x 248 points) showing one AppKit colour: its name, a swatch
// of the colour and one of each of AppKit's four system effects on it (from 10.14; before, those
// swatches are disabled and empty), and the red, green, blue and alpha of the selected swatch as
// text, as "float", "int" or "#" (the choice kept in "coloroptions.format"). A press on an enabled
// swatch selects it. From setColor until it closes it listens to "app.appearanceChanged" and then
// re-applies the caption colours, which follow the appearance. Main thread only.
//
// A caller creates it, sets animates, autoClose and the two texts, calls setColor, sets
// forceVibrancy, then shows it.

#include "kit/notifications/vqNotificationCenter.h"
#include "kit/windows/VqPopover.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <array>
#include <map>

class colorOptions : public VqPopover, public vqNotificationListener {
public:
    colorOptions();

    // The swatch at that index shows the effect of that number (0: the colour itself).
    std::int64_t selectedColorIndex { 0 };

    const rendo::Ref<rendo::Label>& colorName() const { return m_colorName; }
    const rendo::Ref<rendo::Label>& OSVersion() const { return m_OSVersion; }
    const rendo::Ref<rendo::Label>& hasAlpha() const { return m_hasAlpha; }
    const rendo::Ref<rendo::Canvas>& Canvas1() const { return m_Canvas1; }
    const rendo::Ref<rendo::GroupBox>& gBox(std::size_t index) const { return m_gBox.at(index); }
    // Captions 0 to 9, 3 excepted.
    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_tLabel.at(index); }
    const rendo::Ref<rendo::TextField>& TextField1() const { return m_TextField1; }
    const rendo::Ref<rendo::PopupMenu>& format() const { return m_format; }

    // An NSColor, or nil for none: fills the swatches, listens, shows the values.
    void setColor(id color);
    // The selected swatch's values in the chosen format, into TextField1.
    void showRGB();
    void updateLabelColors();
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

    void gBox_Open(std::size_t index);
    bool gBox_MouseDown(std::size_t index);
    void hasAlpha_Open();
    void format_Open();
    void format_Change();

protected:
    // Stops listening; never keeps the popover open.
    bool onPopoverCancelClose(bool appQuitting) override;

private:
    void CreateControls();
    void createSwatches();
    void createCaptions();
    void createValueControls();
    rendo::Ref<rendo::Label> addLabel(const char* name, int left, int top, int width,
                                      const rendo::String& text);
    void ringSwatch(std::size_t index, double width, id color);

    rendo::Ref<rendo::Label> m_colorName;
    rendo::Ref<rendo::Label> m_OSVersion;
    rendo::Ref<rendo::Label> m_hasAlpha;
    rendo::Ref<rendo::Canvas> m_Canvas1;
    std::array<rendo::Ref<rendo::GroupBox>, 5> m_gBox;
    std::map<std::size_t, rendo::Ref<rendo::Label>> m_tLabel;
    rendo::Ref<rendo::TextField> m_TextField1;
    rendo::Ref<rendo::PopupMenu> m_format;
};
