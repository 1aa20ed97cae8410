#pragma once

// The heading of a group of flex-view items: a header row of its flex view, showing its caption. It
// keeps the items of its group, and while it is its flex view's sticky header it draws a 1-point line
// along its bottom. Until the header's own work comes it has no hide and show toggle and no
// visual-effect background.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/Label.h"

#include <vector>

class iconGridHeader : public VqFlexViewItem {
public:
    explicit iconGridHeader(const rendo::String& caption);

    rendo::String caption() const { return m_title->Text(); }

    // The items of the header's group; whoever builds the group appends them.
    std::vector<rendo::Ref<VqFlexViewItem>> items;

    bool drawBottomLine() const { return m_drawBottomLine; }
    // Marks the header as its flex view's sticky header, or no longer; redraws when it changes.
    void setDrawBottomLine(bool draw);

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    rendo::Ref<rendo::Label> m_title;
    bool m_drawBottomLine { false };
};
