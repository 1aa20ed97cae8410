#include "kit/flexview/VqFlexViewItem.h"

#include "bridge/appkit/ThemeColors.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/rendo/graphics/Graphics.h"

VqFlexViewItem::VqFlexViewItem() = default;

rendo::Ref<VqFlexView> VqFlexViewItem::flexView() const {
    return std::dynamic_pointer_cast<VqFlexView>(Window());
}

void VqFlexViewItem::setHighlighted(bool value) {
    m_highlighted = value;
    Invalidate(true);
}

void VqFlexViewItem::setSelected(bool value) {
    if (value == m_selected)
        return;
    m_selected = value;
    auto self = weak_from_this();
    onSelectionChanged(value);
    if (self.expired())
        return;
    Invalidate(true);
    if (auto owner = flexView())
        owner->forwardSelectionChanged();
}

void VqFlexViewItem::setIsHeaderRow(bool value) {
    m_isHeaderRow = value;
    if (auto owner = flexView())
        owner->updateHeader(std::static_pointer_cast<VqFlexViewItem>(shared_from_this()));
}

void VqFlexViewItem::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    rendo::ContainerControl::onPaint(g, std::move(areas));
    if (!m_highlighted)
        return;
    g->setDrawingColor(macOSThemeColors::controlAccentColor);
    g->setPenWidth(2);
    g->setPenHeight(2);
    g->DrawRoundRectangle(1, 1, g->Width() - 2, g->Height() - 2, 8, 8);
}
