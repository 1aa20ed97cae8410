#pragma once

// VqFlexViewItem: the base of everything a VqFlexView shows, a container the flex view embeds in
// its document view and flows into rows by its size. It adds a selection flag the flex view
// reports, an accent highlight ring, the header-row flag, the header's place in the flow
// (topOffset) and the way back to its flex view.
//
// Paint is the container's own event, raised first in every redraw; the highlight ring is drawn
// after it, over what the subclass drew. Main thread only.

#include "platform/rendo/core/OnDemand.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <cstdint>

class VqFlexView;

class VqFlexViewItem : public rendo::ContainerControl {
public:
    // When `selected` changes, with the new value.
    rendo::Event<void(bool selected), VqFlexViewItem> selectionChanged { this, "selectionChanged" };

    VqFlexViewItem();

    // A name for the owner; the kit does not read it. Few items are named: stored apart once set.
    rendo::OnDemand<rendo::String> identifier;
    // A header's top relative to the document view's top, as laid out; written by every pass.
    std::int64_t topOffset { 0 };
    // Free for subclasses, set while they change themselves; the kit never reads it. Beside the
    // other flags, so that a flex view's thousands of items take no padding for it.
    bool updating { false };
    // Free for the owner.
    bool inView { false };

    // The flex view the item is embedded in (its owner); Nil when it is in none.
    virtual rendo::Ref<VqFlexView> flexView() const;

    bool highlighted() const { return m_highlighted; }
    // Stores and redraws, changed or not.
    void setHighlighted(bool value);
    bool selected() const { return m_selected; }
    // A change raises selectionChanged, redraws, then tells the flex view.
    void setSelected(bool value);
    bool isHeaderRow() const { return m_isHeaderRow; }
    // Stores; in a flex view the item takes the header geometry at once (updateHeader), but the rows
    // change only at the next layout pass.
    void setIsHeaderRow(bool value);

    // Asks the processor for the fields a layout pass reads of the item, its own and the control's;
    // its view's follow with prefetchView, a few items later (RectControl::prefetchFields).
    void prefetchForFlow() const {
        __builtin_prefetch(&m_isHeaderRow);
        prefetchFields();
    }

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    virtual void onSelectionChanged(bool value) { selectionChanged.raise(value); }

private:
    bool m_highlighted { false };
    bool m_selected { false };
    bool m_isHeaderRow { false };
};
// A flex view holds up to a hundred thousand items: the flags share words with the fields beside them,
// and a field added without looking for such room shows here.
static_assert(sizeof(VqFlexViewItem) <= 224);
