#pragma once

// Pages of controls, one shown at a time. A control added to a page lies inside the panel (its
// Parent) and shows only while its page is Value; a control added without a page shows on every
// page. The controls stay the panel's window's or container's, counting from it. Pages count from
// 0; a page outside 0 ..< PageCount raises OutOfBoundsException. Change follows every change of
// Value. Switching pages leaves each control's own Visible as its owner set it: a hidden control
// stays hidden when its page shows.

#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"

#include <memory>
#include <vector>

namespace rendo {

class PagePanel : public RectControl, public PagedControl {
public:
    Event<void(), PagePanel> Change { this, "Change" };

    PagePanel();

    std::int64_t PageCount() const { return std::int64_t(m_pages.size()); }
    // Fewer pages remove the controls of the pages that go.
    void setPageCount(std::int64_t count);
    std::int64_t Value() const { return m_value; }
    void setValue(std::int64_t page);

    void Append();
    // A page inserted before the shown one keeps that page shown.
    void Insert(std::int64_t page);
    // Removes the page with its controls; the page after it (or before, for the last) is shown.
    void Remove(std::int64_t page);

    // InvalidParentException while the panel is in no window or container.
    void AddControl(const Ref<RectControl>& control);
    void AddControl(const Ref<RectControl>& control, std::int64_t page);

    bool holdsControls() const override { return true; }

    // PagedControl
    void embedOnPage(const Ref<ContainerControl>& container, std::int64_t page, int left, int top, int width,
                     int height) override;

protected:
    virtual void onChange() { Change.raise(); }

private:
    using Page = std::vector<std::weak_ptr<RectControl>>;

    void requirePage(std::int64_t page) const;
    void showValue();
    void removePageControls(const Page& page);

    std::vector<Page> m_pages;
    std::int64_t m_value { 0 };
};

} // namespace rendo
