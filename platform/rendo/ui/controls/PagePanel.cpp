#include "platform/rendo/ui/controls/PagePanel.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>

namespace rendo {

PagePanel::PagePanel()
    : m_pages(1) {}

void PagePanel::requirePage(std::int64_t page) const {
    if (page < 0 || page >= PageCount())
        throw OutOfBoundsException("Page " + std::to_string(page) + " is not among the panel's " +
                                   std::to_string(PageCount()) + " pages.");
}

void PagePanel::setPageCount(std::int64_t count) {
    if (count < 0)
        throw InvalidArgumentException("A page panel cannot have a negative number of pages.");
    while (PageCount() > count)
        Remove(PageCount() - 1);
    while (PageCount() < count)
        Append();
}

void PagePanel::setValue(std::int64_t page) {
    requirePage(page);
    if (page == m_value)
        return;
    m_value = page;
    showValue();
    onChange();
}

void PagePanel::Append() {
    m_pages.emplace_back();
}

void PagePanel::Insert(std::int64_t page) {
    if (page != PageCount())
        requirePage(page);
    m_pages.insert(m_pages.begin() + page, Page());
    if (page <= m_value && PageCount() > 1)
        ++m_value;
}

void PagePanel::Remove(std::int64_t page) {
    requirePage(page);
    const Page removed = std::move(m_pages[std::size_t(page)]);
    m_pages.erase(m_pages.begin() + page);
    removePageControls(removed);
    const std::int64_t shown =
        page < m_value ? m_value - 1 : std::min(m_value, std::max<std::int64_t>(PageCount() - 1, 0));
    const bool changed = page == m_value;
    m_value = shown;
    showValue();
    if (changed && PageCount() > 0)
        onChange();
}

void PagePanel::AddControl(const Ref<RectControl>& control) {
    if (!control)
        throw NilObjectException("A Nil control cannot be added.");
    control->setParent(std::static_pointer_cast<RectControl>(shared_from_this()));
}

void PagePanel::AddControl(const Ref<RectControl>& control, std::int64_t page) {
    requirePage(page);
    if (!control)
        throw NilObjectException("A Nil control cannot be added.");
    // Out of sight before it joins the panel, so a control for another page never shows.
    control->setOnShownPage(page == m_value);
    AddControl(control);
    m_pages[std::size_t(page)].push_back(control);
}

void PagePanel::embedOnPage(const Ref<ContainerControl>& container, std::int64_t page, int left, int top,
                            int width, int height) {
    requirePage(page);
    container->setOnShownPage(page == m_value);
    container->EmbedWithin(shared_from_this(), left, top, width, height);
    m_pages[std::size_t(page)].push_back(container);
}

void PagePanel::showValue() {
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        for (const auto& weak : m_pages[page])
            if (auto control = weak.lock())
                control->setOnShownPage(std::int64_t(page) == m_value);
}

void PagePanel::removePageControls(const Page& page) {
    for (const auto& weak : page)
        if (auto control = weak.lock(); control && control->Parent().get() == this)
            if (Ref<ControlParent> owner = control->Window())
                owner->RemoveControl(control);
}

} // namespace rendo
