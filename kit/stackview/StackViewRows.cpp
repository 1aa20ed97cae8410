// VqStackView: appending, inserting, moving and removing rows.

#include "kit/native/NSScroller.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>
#include <string>

namespace {

void requireRow(const rendo::Ref<VqStackViewItem>& item) {
    if (!item)
        throw rendo::NilObjectException("A stack view cannot take a Nil row.");
}

rendo::OutOfBoundsException rowIndexOutOfBounds(std::int64_t index, std::int64_t count) {
    return rendo::OutOfBoundsException("Row " + std::to_string(index) + " is out of bounds (" +
                                       std::to_string(count) + " rows).");
}

} // namespace

void VqStackView::mPrepareForInsert(double& left, double& top, double& width, bool animate,
                                    const VqStackViewItem& item) {
    width = m_content->Width() - (insets.left + insets.right + 2 * hPadding);
    left = rowLeft();
    if (!animate || !animationWillUse())
        return;
    switch (animationInsert) {
    case VqStackViewAnimationValue::slideFromLeft:
        left = -width;
        break;
    case VqStackViewAnimationValue::slideFromRight:
        left = m_content->Width();
        break;
    case VqStackViewAnimationValue::dropDown:
    case VqStackViewAnimationValue::slideFromTop:
        top -= item.Height();
        break;
    case VqStackViewAnimationValue::throwUp:
        top = Height();
        break;
    default:
        break;
    }
}

// Embeds the row at its start frame with updating held, then takes the row's locks. A row that fails
// to embed is taken out again, so the view stays as it was.
void VqStackView::embedRow(const rendo::Ref<VqStackViewItem>& item, double top, bool animate) {
    double left = 0;
    double width = 0;
    mPrepareForInsert(left, top, width, animate, *item);
    try {
        item->EmbedWithin(m_content, int(left), int(top), int(width), item->Height());
        item->raiseEmbedded();
        item->setLockLeft(true);
        item->setLockRight(true);
    } catch (...) {
        if (item->Window().get() == static_cast<rendo::ControlParent*>(this))
            RemoveControl(item);
        throw;
    }
}

void VqStackView::append(const rendo::Ref<VqStackViewItem>& item, bool animate) {
    requireRow(item);
    const double top = count == 0 ? 0 : KIVO::bottom(rendo::Ref<rendo::ContainerControl>(items.back()));
    items.push_back(item);
    try {
        stackview::TemporaryValue hold(updating, true);
        embedRow(item, top, animate);
        onItemAdded(item);
        restoreCollapsedState(item);
    } catch (...) {
        items.erase(std::ranges::find(items, item));
        throw;
    }
    lastIndex = count++;
    updating = false;
    updateLayout("VqStackView.append", false, animate);
}

void VqStackView::insert(std::int64_t index, const rendo::Ref<VqStackViewItem>& item, bool animate) {
    if (index < 0 || index > count)
        throw rowIndexOutOfBounds(index, count);
    requireRow(item);
    const double top = index < count ? items[std::size_t(index)]->Top()
                       : count >= 1  ? KIVO::bottom(rendo::Ref<rendo::ContainerControl>(items.back()))
                                     : 0;
    items.insert(items.begin() + index, item);
    try {
        {
            stackview::TemporaryValue hold(updating, true);
            embedRow(item, top, animate);
        }
        updating = false;
        onItemAdded(item);
        restoreCollapsedState(item);
    } catch (...) {
        items.erase(std::ranges::find(items, item));
        throw;
    }
    lastIndex = index;
    ++count;
    updateLayout("VqStackView.insert", false, true);
}

// The row arrives in its recorded state; with its own updating held it does not write the state back.
void VqStackView::restoreCollapsedState(const rendo::Ref<VqStackViewItem>& item) {
    if (item->identifier.IsEmpty() || !m_collapsed || !m_collapsed->HasName(item->identifier))
        return;
    const bool value = m_collapsed->Value(item->identifier).BooleanValue();
    stackview::TemporaryValue hold(item->updating, true);
    item->setCollapsed(value);
}

void VqStackView::remove(const rendo::Ref<VqStackViewItem>& item, bool immediately) {
    if (immediately)
        return mRemove(item);
    auto self = std::static_pointer_cast<VqStackView>(shared_from_this());
    rendo::Timer::CallLater(1, [self, item] { self->mRemove(item); });
}

void VqStackView::mRemove(const rendo::Ref<VqStackViewItem>& item) {
    const auto found = std::ranges::find(items.rbegin(), items.rend(), item);
    if (!item || found == items.rend())
        return;
    auto self = weak_from_this();
    onItemRemoved(item);
    if (self.expired())
        return;
    if (animationWillUse())
        KIVO::showPoofAtCentre(*item);
    item->close();
    if (auto still = std::ranges::find(items, item); still != items.end()) {
        items.erase(still);
        --count;
    }
    updateLayout("VqStackView.mRemove", false, true);
}

void VqStackView::deleteAllItems() {
    auto self = weak_from_this();
    for (auto index = items.size(); index-- > 0;) {
        const auto row = items[index];
        onItemRemoved(row);
        if (self.expired())
            return;
        row->close();
    }
    items.clear();
    count = 0;
    {
        stackview::TemporaryValue hold(updating, true);
        m_vScrollbar->setValue(0);
        m_scrollPosition = 0;
    }
    updateLayout("VqStackView.deleteAllItems", false, false);
}

rendo::Ref<VqStackViewItem> VqStackView::item(std::int64_t index) const {
    if (index < 0 || index >= std::int64_t(items.size()))
        throw rowIndexOutOfBounds(index, std::int64_t(items.size()));
    return items[std::size_t(index)];
}

std::int64_t VqStackView::itemIndex(const rendo::Ref<VqStackViewItem>& item) const {
    const auto found = std::ranges::find(items, item);
    return found == items.end() ? -1 : std::int64_t(found - items.begin());
}

void VqStackView::move(const rendo::Ref<VqStackViewItem>& item, std::int64_t index, bool animate) {
    const std::int64_t from = itemIndex(item);
    if (from == -1 || from == index)
        return;
    if (index < 0 || index >= count)
        throw rowIndexOutOfBounds(index, count);
    items.erase(items.begin() + from);
    items.insert(items.begin() + index, item);
    updateLayout("VqStackView.move", false, animate);
}
