#include "kit/windows/VqConfirmDeletePopover.h"

#include "bridge/core/OSVersionFlags.h"
#include "kit/native/VqDestructiveButton.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"

namespace {

constexpr const char* kCannotBeUndone = "This operation cannot be undone.";
constexpr NSInteger kLargeControlSize = 3;

rendo::Ref<rendo::Label> designedLabel(int top, bool bold, double size, const rendo::String& text) {
    auto label = KIVO::makeChild<rendo::Label>(20, top, 260, 20);
    label->setBold(bold);
    label->setFontSize(size);
    label->setMultiline(true);
    label->setTextAlignment(rendo::TextAlignments::Center);
    label->setText(text);
    return label;
}

int bottomOf(const rendo::Ref<rendo::RectControl>& control) {
    return control->Top() + control->Height();
}

} // namespace

rendo::String VqConfirmDeletePopover::kCaptionCannotBeUndone(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("VqConfirmDeletePopover.kCaptionCannotBeUndone", kCannotBeUndone,
                                             languageCode);
}

VqConfirmDeletePopover::VqConfirmDeletePopover()
    : Label1(designedLabel(20, true, 0, "Are you sure you want to delete this item?"))
    , Label2(designedLabel(46, false, 11, kCannotBeUndone))
    , m_deleteButton(KIVO::makeChild<rendo::PushButton>(200, 92, 80, 20))
    , m_cancelButton(KIVO::makeChild<rendo::PushButton>(108, 92, 80, 20))
    , m_destructiveButton(KIVO::makeChild<VqDestructiveButton>(200, -71, 32, 32)) {
    setWidth(300);
    setHeight(126);
    m_deleteButton->setCaption("Delete");
    m_deleteButton->setDefault(true);
    m_cancelButton->setCaption("Cancel");
    m_cancelButton->setCancel(true);
    for (const rendo::Ref<rendo::RectControl>& control :
         std::initializer_list<rendo::Ref<rendo::RectControl>> { Label1, Label2, m_deleteButton,
                                                                 m_cancelButton, m_destructiveButton })
        AddControl(control);
    m_deleteButton->Action = [this] { decide(m_deleteButton); };
    m_destructiveButton->Action = [this] { decide(m_deleteButton); };
    m_cancelButton->Action = [this] { decide(m_cancelButton); };
}

rendo::String VqConfirmDeletePopover::message() const {
    return Label1->Text();
}

void VqConfirmDeletePopover::setMessage(const rendo::String& text) {
    Label1->setText(text);
    updateLayout();
}

rendo::String VqConfirmDeletePopover::explaination() const {
    return Label2->Text();
}

void VqConfirmDeletePopover::setExplaination(const rendo::String& text) {
    Label2->setText(text);
    updateLayout();
}

// Measured gaps keep the design's proportions; from 11 on every run adds 5 points below the buttons,
// as the design's margin is measured from the height the last run left.
void VqConfirmDeletePopover::updateLayout() {
    ensureOpen();
    const int labelGap = Label2->Top() - bottomOf(Label1);
    const int buttonGap = m_deleteButton->Top() - bottomOf(Label2);
    const int bottomMargin = Height() - bottomOf(m_deleteButton);
    Label1->setHeight(int(KIVO::contentHeight(Label1)));
    Label2->setTop(bottomOf(Label1) + labelGap);
    Label2->setHeight(int(KIVO::contentHeight(Label2)));
    m_deleteButton->setTop(bottomOf(Label2) + buttonGap);
    m_cancelButton->setTop(m_deleteButton->Top());
    if (!KIVO::operatingSystemisAtLeastBigSur) {
        setHeight(bottomOf(m_deleteButton) + bottomMargin);
        return;
    }
    setHeight(bottomOf(m_deleteButton) + bottomMargin + 5);
    const double buttonWidth = (Width() - 52) / 2.0;
    m_cancelButton->setLeft(20);
    m_cancelButton->setWidth(int(buttonWidth));
    m_deleteButton->setLeft(m_cancelButton->Left() + m_cancelButton->Width() + 12);
    m_deleteButton->setWidth(int(buttonWidth));
    KIVO::setControlSize(m_cancelButton, AppKit::NSControlSizeValue(kLargeControlSize));
    objc::send<void>(m_destructiveButton->NSButtonHandle(), "setControlSize:"_sel, kLargeControlSize);
    m_destructiveButton->setLeft(m_deleteButton->Left());
    m_destructiveButton->setTop(m_deleteButton->Top() - 3);
    m_destructiveButton->setWidth(m_deleteButton->Width());
    m_destructiveButton->setHeight(40);
    m_destructiveButton->setCaption(m_deleteButton->Caption());
    m_deleteButton->setVisible(false);
}

void VqConfirmDeletePopover::onOpen() {
    setAnimates(KIVO::animationUse(rendo::App()));
    setAutoClose(autoCloseValue::transient);
    VqPopover::onOpen();
}

// The window's content goes into a view of its own, which the popover shows.
void VqConfirmDeletePopover::showForControl(const rendo::Ref<rendo::RectControl>& anchor) {
    ensureOpen();
    if (!maWindowContentViewInstance && NSPopoverHandle) {
        id content = objc::send<id>(objc::toId(Handle()), "contentView"_sel);
        originalView = objc::toInteger(content);
        id wrapper =
            objc::send<id>(objc::send<id>(NSClassFromString("NSView"), "alloc"_sel), "initWithFrame:"_sel,
                           objc::send<Foundation::NSRect>(content, "frame"_sel));
        maWindowContentViewInstance = objc::toInteger(wrapper);
        objc::send<void>(wrapper, "addSubview:"_sel, content);
        objc::send<void>(objc::toId(NSPopoverViewController), "setView:"_sel, wrapper);
        objc::send<void>(wrapper, "release"_sel);
    }
    if (KIVO::operatingSystemisAtLeastBigSur)
        m_destructiveButton->setCaption(m_deleteButton->Caption());
    VqPopover::showForControl(anchor, displaySideValue::top);
}

void VqConfirmDeletePopover::decide(const rendo::Ref<rendo::PushButton>& button) {
    if (action) {
        confirmDeleteDelegate handler = std::exchange(action, {});
        auto self = std::static_pointer_cast<VqConfirmDeletePopover>(shared_from_this());
        handler(self, button);
    }
    closePopover();
}

bool VqConfirmDeletePopover::onPopoverCancelClose(bool appQuitting) {
    // A quit lets the handler go unheard.
    confirmDeleteDelegate handler = std::exchange(action, {});
    if (!appQuitting && handler)
        handler(std::static_pointer_cast<VqConfirmDeletePopover>(shared_from_this()), m_cancelButton);
    return false;
}
