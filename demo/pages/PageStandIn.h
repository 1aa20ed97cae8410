#pragma once

// Pages whose own work is still to come show their name, so that page switching can create, show and
// replace them; each page's own work replaces its stand-in. A stand-in is a page container (sized by
// whoever embeds it) or a flex-view item (of a fixed design size, which the flex view keeps).

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/Label.h"

namespace demo {

// The design size of a stand-in flex-view item.
inline constexpr int kStandInItemWidth = 300;
inline constexpr int kStandInItemHeight = 160;
// The design size of a stand-in page container, until its embedding sizes it.
inline constexpr int kStandInPageWidth = 578;
inline constexpr int kStandInPageHeight = 520;

// Adds a label with `caption` across the top of a page (or window) `width` points wide, following its
// width; answers the label.
rendo::Ref<rendo::Label> showStandInCaption(rendo::ControlParent& page, int width,
                                            const rendo::String& caption);

// A page container that shows only its caption.
class containerPageStandIn : public rendo::ContainerControl {
public:
    explicit containerPageStandIn(const rendo::String& caption);
};

// A flex-view item that shows only its caption, at its design size.
class itemPageStandIn : public VqFlexViewItem {
public:
    explicit itemPageStandIn(const rendo::String& caption, int width = kStandInItemWidth,
                             int height = kStandInItemHeight);

protected:
    const rendo::Ref<rendo::Label>& captionLabel() const { return m_caption; }

private:
    rendo::Ref<rendo::Label> m_caption;
};

} // namespace demo
