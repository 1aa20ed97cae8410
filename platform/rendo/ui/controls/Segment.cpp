#include "platform/rendo/ui/controls/Segment.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

namespace rendo {

void Segment::setCaption(String caption) {
    m_caption = std::move(caption);
    changed();
}

void Segment::setTooltip(String tooltip) {
    m_tooltip = std::move(tooltip);
    changed();
}

void Segment::setIcon(Ref<rendo::Picture> icon) {
    m_icon = std::move(icon);
    changed();
}

void Segment::setSelected(bool selected) {
    m_selected = selected;
    auto owner = m_owner.lock();
    if (!owner)
        return;
    if (selected)
        owner->segmentSelected(*this);
    // Selecting one may have cleared the others.
    owner->showSegments();
}

void Segment::setWidth(int width) {
    if (width < 0)
        throw InvalidArgumentException("A segment's width cannot be negative.");
    m_width = width;
    changed();
}

void Segment::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}

void Segment::changed() {
    if (auto owner = m_owner.lock())
        owner->showSegment(*this);
}

} // namespace rendo
