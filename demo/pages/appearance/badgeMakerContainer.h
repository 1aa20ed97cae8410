#pragma once

// The badge maker panel of the Source List page, a flex-view item of 500 x 230 points. Each change
// of the label, font, size, colours, style or paddings renders a badge (KIVO::VqMakeBadge), shows it
// with its size in the preview, puts it on the sidebar's first row and remembers the values (Bold
// aside) in `lastOptions`, shared for the run; a new panel restores them without rendering. A blank
// label renders nothing, which removes row 0's badge. A size or padding that is not finite, or
// that would make a badge over 2,000 points a side, renders nothing either: preview, row 0 and
// lastOptions keep the last render. Bold has no handler; it counts at the next render. Main thread
// only.

#include "kit/flexview/VqFlexViewItem.h"
#include "kit/native/NSColorWell.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ComboBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <map>

class badgeMakerContainer : public VqFlexViewItem {
public:
    badgeMakerContainer();

    // The values of the last render of any panel; Nil until the first.
    static rendo::Ref<rendo::Dictionary> lastOptions;
    // The last badge this panel rendered; the preview draws it.
    rendo::Ref<rendo::Picture> maBadge;

    const rendo::Ref<rendo::GroupBox>& badgeMakerOptionsGroup() const { return m_badgeMakerOptionsGroup; }
    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_tLabel.at(index); }
    const rendo::Ref<rendo::TextField>& badgeLabel() const { return m_badgeLabel; }
    const rendo::Ref<rendo::ComboBox>& badgeFontName() const { return m_badgeFontName; }
    const rendo::Ref<rendo::TextField>& badgeFontSize() const { return m_badgeFontSize; }
    const rendo::Ref<rendo::CheckBox>& badgeLabelBold() const { return m_badgeLabelBold; }
    const rendo::Ref<KIVO::NSColorWell>& badgeBackground() const { return m_badgeBackground; }
    const rendo::Ref<KIVO::NSColorWell>& badgeForeground() const { return m_badgeForeground; }
    const rendo::Ref<rendo::PopupMenu>& badgeStyle() const { return m_badgeStyle; }
    const rendo::Ref<rendo::Canvas>& badgePreview() const { return m_badgePreview; }
    const rendo::Ref<rendo::TextField>& badgePaddingVertical() const { return m_badgePaddingVertical; }
    const rendo::Ref<rendo::TextField>& badgePaddingHorizontal() const { return m_badgePaddingHorizontal; }

    // Renders from the controls and publishes the badge; nothing while the panel opens.
    void updateBadge();

protected:
    void onOpen() override;

private:
    void CreateControls();
    void createTextControls();
    void createColorAndStyleControls();
    void addLabel(std::size_t index, int left, int top, const char* text);
    template <class C> rendo::Ref<C> addInGroup(const char* name, int left, int top, int width, int height);
    void previewPaint(rendo::Graphics& g) const;
    rendo::Ref<rendo::Dictionary> optionsFromControls() const;

    rendo::Ref<rendo::GroupBox> m_badgeMakerOptionsGroup;
    std::map<std::size_t, rendo::Ref<rendo::Label>> m_tLabel;
    rendo::Ref<rendo::TextField> m_badgeLabel;
    rendo::Ref<rendo::ComboBox> m_badgeFontName;
    rendo::Ref<rendo::TextField> m_badgeFontSize;
    rendo::Ref<rendo::CheckBox> m_badgeLabelBold;
    rendo::Ref<KIVO::NSColorWell> m_badgeBackground;
    rendo::Ref<KIVO::NSColorWell> m_badgeForeground;
    rendo::Ref<rendo::PopupMenu> m_badgeStyle;
    rendo::Ref<rendo::Canvas> m_badgePreview;
    rendo::Ref<rendo::TextField> m_badgePaddingVertical;
    rendo::Ref<rendo::TextField> m_badgePaddingHorizontal;
};
