#pragma once

// The system font in AppKit's nine named weights and AppKit's three standard font sizes, a flex-view
// item of 300 x 370 points. Each weight label shows the name of its weight constant, drawn in the
// face that `fontName` answers for the system font of that weight; its contextual menu shows the
// font's name and family and copies the name. The size labels state `systemFontSize`,
// `smallSystemFontSize` and `labelFontSize`. Labels are filled once, when they open. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"

#include <array>
#include <cstddef>

class labelWeights : public VqFlexViewItem {
public:
    static constexpr std::size_t kWeightCount = 9;
    static constexpr std::size_t kSizeCount = 3;

    labelWeights();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::GroupBox>& GroupBox2() const { return m_GroupBox2; }
    // std::out_of_range outside the set.
    const rendo::Ref<rendo::Label>& labelWeightExamples(std::size_t index) const {
        return m_weights.at(index);
    }
    const rendo::Ref<rendo::Label>& labelSizeExamples(std::size_t index) const { return m_sizes.at(index); }

    // A label of another index keeps its text and gets the system font of weight 0.
    void labelWeightExamples_Open(rendo::Label& label);
    // Adds the font's name, its family and "Copy Font Name"; True shows the menu.
    bool labelWeightExamples_ConstructContextualMenu(rendo::Label& label,
                                                     const rendo::Ref<rendo::MenuItem>& base);
    // "Copy Font Name" puts the label's TextFont on the clipboard; False on every path.
    bool labelWeightExamples_ContextualMenuAction(rendo::Label& label,
                                                  const rendo::Ref<rendo::MenuItem>& hitItem);
    void labelSizeExamples_Open(rendo::Label& label);

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::GroupBox> m_GroupBox2;
    std::array<rendo::Ref<rendo::Label>, kWeightCount> m_weights;
    std::array<rendo::Ref<rendo::Label>, kSizeCount> m_sizes;
};
