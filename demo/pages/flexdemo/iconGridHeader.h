#pragma once

// The heading of a group of flex-view items: a header row of its flex view with the group's title on
// the left and a small teal "Hide Items" / "Show Items" text on the right, which hides and shows the
// group's items. While it is its flex view's sticky header it shows a visual-effect background and a
// 1-point separator line along its bottom row. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "kit/native/NSVisualEffectView.h"
#include "platform/rendo/ui/controls/Label.h"

#include <vector>

class iconGridHeader : public VqFlexViewItem {
public:
    explicit iconGridHeader(const rendo::String& caption);

    rendo::String caption() const { return m_Label1->Text(); }

    // The items of the header's group, in order; whoever builds the group appends them, the header
    // only hides and shows them.
    std::vector<rendo::Ref<VqFlexViewItem>> items;

    bool itemsHidden() const { return m_itemsHidden; }
    // Hides or shows each item, then asks its flex view for one animated layout pass; only a change
    // touches the items, but the toggle text always follows the value.
    void setItemsHidden(bool value);

    bool drawBottomLine() const { return m_drawBottomLine; }
    // Marks the header as its flex view's sticky header, or no longer: the effect view and the line
    // show with the mark.
    void setDrawBottomLine(bool draw);

    // A flex view's headerChanged for groups of these headers: the new sticky header draws the line,
    // the old one no longer, unless it has closed already. Headers of other kinds are left alone.
    static void moveStickyLine(rendo::Ref<VqFlexViewItem> oldHeader, rendo::Ref<VqFlexViewItem> newHeader);

    const rendo::Ref<KIVO::NSVisualEffectView>& NSVisualEffectView1() const { return m_NSVisualEffectView1; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }
    const rendo::Ref<rendo::Label>& hideShowButton() const { return m_hideShowButton; }

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    void CreateControls();
    void NSVisualEffectView1_Open();
    void Label1_Open();
    bool hideShowButton_MouseDown();
    void hideShowButton_Open();

    rendo::Ref<KIVO::NSVisualEffectView> m_NSVisualEffectView1;
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<rendo::Label> m_hideShowButton;
    bool m_itemsHidden { false };
    bool m_drawBottomLine { false };
};
