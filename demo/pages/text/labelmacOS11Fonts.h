#pragma once

// AppKit's eleven text styles, a flex-view item of 300 x 314 points. On Open each label shows its
// style's constant name and, where NSFont answers preferredFontForTextStyle:options:, is drawn in
// that style's font, which the item retains until Close; its contextual menu shows the font's name,
// size and family and copies the name. Without the call the labels show the names in the design font
// and their menus stay empty; a style without a font leaves its label so too. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"

#include <array>
#include <cstddef>
#include <vector>

class labelmacOS11Fonts : public VqFlexViewItem {
public:
    static constexpr std::size_t kStyleCount = 11;

    labelmacOS11Fonts();
    ~labelmacOS11Fonts() override;

    // Per label, the style constant's name and the system version that brought it; built by Open.
    std::vector<rendo::Ref<rendo::Pair>> fonttextStyle;
    // The height updateHeight applies.
    std::int64_t newHeight { 0 };

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    // std::out_of_range outside the set.
    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_labels.at(index); }
    // The font label `index` shows, retained by the item; nil when it has none.
    id NSFonts(std::size_t index) const { return m_fonts.at(index); }

    // Name, size and family, then "Copy Font Name"; nothing for a label without a font. True.
    bool tLabel_ConstructContextualMenu(rendo::Label& label, const rendo::Ref<rendo::MenuItem>& base);
    // "Copy Font Name" puts the font's name on the clipboard; False on every path.
    bool tLabel_ContextualMenuAction(rendo::Label& label, const rendo::Ref<rendo::MenuItem>& item);
    void updateHeight();

protected:
    void onOpen() override;
    // Releases each font once and forgets it, so no late menu or copy reaches a released font.
    void onClose() override;

private:
    void CreateControls();
    void releaseFonts();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    std::array<rendo::Ref<rendo::Label>, kStyleCount> m_labels;
    std::array<id, kStyleCount> m_fonts {};
};
