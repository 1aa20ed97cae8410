// VqStackView: the collapse map, row identifier to collapsed Boolean.

#include "bridge/core/CooperativeYield.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"

// A Nil map reads as empty; the first store makes one.
void VqStackView::storeCollapsedValueForItem(const rendo::Ref<VqStackViewItem>& row, bool value) {
    if (!m_collapsed)
        m_collapsed = rendo::New<rendo::JSONItem>();
    m_collapsed->setValue(row->identifier, value);
    onItemCollapsedChanged(row);
}

void VqStackView::setCollapsed(const rendo::Ref<rendo::JSONItem>& map) {
    m_collapsed = map;
    bool changed = false;
    bool couldAnimate = false;
    {
        stackview::TemporaryValue holdUpdating(updating, true);
        stackview::TemporaryValue holdAnimation(animationShouldUse, false);
        couldAnimate = holdAnimation.saved();
        // The handlers may replace the rows; the loop walks the rows present when it began.
        for (const auto& row : std::vector(items)) {
            if (map && !row->identifier.IsEmpty() && map->HasName(row->identifier)) {
                const bool value = map->Value(row->identifier).BooleanValue();
                if (value != row->collapsed()) {
                    row->setCollapsed(value);
                    changed = true;
                }
            }
            bridge::yieldToOtherThreads();
        }
    }
    if (changed)
        updateLayout("VqStackView.collapsed.Set", false, couldAnimate);
}

void VqStackView::setCollapsedForAll(bool value, bool immediately) {
    {
        stackview::TemporaryValue hold(updating, true);
        for (const auto& row : std::vector(items)) {
            row->setCollapsed(value);
            bridge::yieldToOtherThreads();
        }
    }
    updateLayout("VqStackView.setCollapsedForAll", immediately, true);
}
