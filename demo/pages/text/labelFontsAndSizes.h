#pragma once

// AppKit's ten user-interface fonts at their standard sizes, a flex-view item of 300 x 283 points.
// Each label shows the selector of its NSFont class method, drawn in the font that method returns
// for size 0; its contextual menu, built anew on each request, shows the font's name and size and
// copies the name. Labels are filled once, when they open. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"

#include <array>
#include <cstddef>

class labelFontsAndSizes : public VqFlexViewItem {
public:
    static constexpr std::size_t kSampleCount = 10;

    labelFontsAndSizes();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    // std::out_of_range outside the set.
    const rendo::Ref<rendo::Label>& labelExamplesUIElement(std::size_t index) const {
        return m_samples.at(index);
    }

    // Without a font from AppKit the label keeps its design font; it shows its selector either way.
    void labelExamplesUIElement_Open(rendo::Label& label);
    // Adds "name size" and "Copy Font Name"; True shows the menu.
    bool labelExamplesUIElement_ConstructContextualMenu(rendo::Label& label,
                                                        const rendo::Ref<rendo::MenuItem>& base);
    // "Copy Font Name" puts the label's TextFont on the clipboard; False on every path.
    bool labelExamplesUIElement_ContextualMenuAction(rendo::Label& label,
                                                     const rendo::Ref<rendo::MenuItem>& hitItem);

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    std::array<rendo::Ref<rendo::Label>, kSampleCount> m_samples;
};
