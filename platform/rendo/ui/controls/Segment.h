#pragma once

// One segment of a SegmentedButton. Changes show at once in the button that holds it. A Width of
// 0 fits the segment to its caption and icon.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <memory>

namespace rendo {

class Picture;
class SegmentedButton;

class Segment : public Object {
public:
    Segment() = default;
    explicit Segment(String caption)
        : m_caption(std::move(caption)) {}

    const String& Caption() const { return m_caption; }
    void setCaption(String caption);
    Ref<rendo::Picture> Icon() const { return m_icon; }
    void setIcon(Ref<rendo::Picture> icon);
    bool Selected() const { return m_selected; }
    // In a button whose SelectionStyle is Single, selecting one segment clears the others.
    void setSelected(bool selected);
    // InvalidArgumentException for a negative width.
    int Width() const { return m_width; }
    void setWidth(int width);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Shown while the pointer rests on the segment.
    const String& Tooltip() const { return m_tooltip; }
    void setTooltip(String tooltip);

private:
    friend class SegmentedButton;

    void changed();

    String m_caption;
    String m_tooltip;
    Ref<rendo::Picture> m_icon;
    bool m_selected { false };
    int m_width { 0 };
    bool m_enabled { true };
    std::weak_ptr<SegmentedButton> m_owner;
};

} // namespace rendo
