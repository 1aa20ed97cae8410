#include "demo/pages/information/simpleRowEditableText.h"

#include "kit/stackview/VqStackView.h"
#include "kit/util/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEditableRowWidth = 300;
constexpr int kRemoveButtonWidth = 72;
// Room above and below the text.
constexpr int kTextMargin = 4;

} // namespace

simpleRowEditableText::simpleRowEditableText()
    : m_value(rendo::New<rendo::TextArea>())
    , m_remove(rendo::New<rendo::PushButton>()) {
    setWidth(kEditableRowWidth);
    setHeight(kMinimumHeight);

    m_value->setLeft(8);
    m_value->setTop(kTextMargin);
    m_value->setWidth(kEditableRowWidth - 8 - kRemoveButtonWidth - 12);
    m_value->setHeight(kMinimumHeight - 2 * kTextMargin);
    m_value->setMultiline(true);
    m_value->setHasBorder(false);
    m_value->setHasVerticalScrollbar(false);
    m_value->setLockRight(true);
    m_value->setLockBottom(true);
    m_value->TextChange = [this] { fitToText(); };
    AddControl(m_value);

    m_remove->setCaption("Remove");
    m_remove->setLeft(kEditableRowWidth - kRemoveButtonWidth - 6);
    m_remove->setTop(3);
    m_remove->setWidth(kRemoveButtonWidth);
    m_remove->setHeight(22);
    m_remove->setLockLeft(false);
    m_remove->setLockRight(true);
    m_remove->Action = [this] { askToRemove(); };
    AddControl(m_remove);
}

int simpleRowEditableText::heightForText() const {
    const double text = KIVO::contentSize(m_value).height;
    return std::max(kMinimumHeight, int(std::ceil(text)) + 2 * kTextMargin);
}

void simpleRowEditableText::fitToText() {
    setHeight(heightForText(), true);
}

void simpleRowEditableText::askToRemove() {
    if (m_confirmation)
        return;
    m_confirmation = rendo::New<VqConfirmDeletePopover>();
    m_confirmation->setAutoClose(VqPopover::autoCloseValue::transient);
    m_confirmation->setMessage("Remove this row?");
    m_confirmation->setExplaination(VqConfirmDeletePopover::kCaptionCannotBeUndone());
    m_confirmation->deleteButton()->setCaption("Remove");
    m_confirmation->action = VqConfirmDeletePopover::confirmDeleteDelegate::WeakBind(
        std::static_pointer_cast<simpleRowEditableText>(shared_from_this()),
        &simpleRowEditableText::removeDecided);
    m_confirmation->showForControl(m_remove);
}

void simpleRowEditableText::removeDecided(rendo::Ref<VqConfirmDeletePopover>,
                                          rendo::Ref<rendo::PushButton> button) {
    const bool remove = m_confirmation && button == m_confirmation->deleteButton();
    m_confirmation = nullptr;
    // Later, as the popover is still closing.
    if (auto stack = stackView(); remove && stack)
        stack->remove(std::static_pointer_cast<VqStackViewItem>(shared_from_this()), false);
}

void simpleRowEditableText::onClose() {
    if (auto asking = std::exchange(m_confirmation, nullptr))
        asking->closePopover();
    VqStackViewItem::onClose();
}
