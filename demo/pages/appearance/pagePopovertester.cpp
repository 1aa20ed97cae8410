#include "demo/pages/appearance/pagePopovertester.h"

#include "bridge/core/AppKitShared.h"
#include "demo/pages/appearance/colorOptions.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"

namespace {

constexpr int kTesterWidth = 300;
constexpr int kTesterHeight = 224;
constexpr int kRowHeight = 20;

// The accent colour, where NSColor has one (from 10.14).
id accentColor() {
    id colorClass = reinterpret_cast<id>(AppKit::NSColorClass);
    return objc::send<BOOL>(colorClass, "respondsToSelector:"_sel, "controlAccentColor"_sel)
               ? objc::send<id>(colorClass, "controlAccentColor"_sel)
               : nil;
}

void setRowTags(const rendo::Ref<rendo::PopupMenu>& menu, std::initializer_list<std::int64_t> tags) {
    std::int64_t row = 0;
    for (std::int64_t tag : tags)
        menu->setRowTag(row++, tag);
}

} // namespace

pagePopovertester::pagePopovertester() {
    setWidth(kTesterWidth);
    setHeight(kTesterHeight);
    setTransparent(true);
    CreateControls();
}

template <class C>
rendo::Ref<C> pagePopovertester::addInGroup(const char* name, int left, int top, int width, int tabIndex) {
    auto control = KIVO::makeNamedChild<C>(name, left, top, width, kRowHeight);
    control->setTabIndex(tabIndex);
    AddControl(control);
    control->setParent(m_GroupBox1);
    return control;
}

void pagePopovertester::CreateControls() {
    m_GroupBox1 = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kTesterWidth, kTesterHeight);
    m_GroupBox1->setCaption("Popover Options");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);
    const auto label = [this](const char* name, int top, int tabIndex, const char* text) {
        auto made = addInGroup<rendo::Label>(name, 20, top, 80, tabIndex);
        made->setText(text);
        made->setTextAlignment(rendo::TextAlignments::Right);
        return made;
    };
    m_animatePopover = addInGroup<rendo::CheckBox>("animatePopover", 110, 28, 100, 1);
    m_animatePopover->setCaption("Animates");
    m_animatePopover->setValue(true);
    m_Label1 = label("Label1", 59, 3, "Auto Close");
    m_autoClosePopover = addInGroup<rendo::PopupMenu>("autoClosePopover", 110, 61, 171, 2);
    m_autoClosePopover->AddRows({ "Other control selection", "Yes", "No" });
    m_autoClosePopover->setListIndex(0);
    m_autoClosePopover->Open = [this] { autoClosePopover_Open(); };
    m_Label2 = label("Label2", 91, 4, "Edge");
    m_edgeForPopover = addInGroup<rendo::PopupMenu>("edgeForPopover", 110, 93, 171, 5);
    m_edgeForPopover->AddRows({ "Top", "Left", "Right", "Bottom" });
    m_edgeForPopover->setListIndex(0);
    m_edgeForPopover->Open = [this] { edgeForPopover_Open(); };
    m_Label3 = label("Label3", 125, 6, "Vibrancy");
    m_vibrancy = addInGroup<rendo::CheckBox>("vibrancy", 110, 125, 170, 7);
    m_vibrancy->setCaption("Force for older systems");
    m_PushButton1 = addInGroup<rendo::PushButton>("PushButton1", 110, 162, 80, 0);
    m_PushButton1->setCaption("Show");
    m_PushButton1->Action = [this] { PushButton1_Action(); };
}

void pagePopovertester::autoClosePopover_Open() {
    setRowTags(m_autoClosePopover, { 2, 1, 0 });
}

void pagePopovertester::edgeForPopover_Open() {
    setRowTags(m_edgeForPopover, { 3, 0, 2, 1 });
}

// A new popover each time; the framework holds its window until it closes.
void pagePopovertester::PushButton1_Action() {
    auto popover = rendo::New<colorOptions>();
    popover->setAnimates(m_animatePopover->Value());
    popover->setAutoClose(VqPopover::autoCloseValue(
        m_autoClosePopover->RowTag(m_autoClosePopover->ListIndex()).IntegerValue()));
    popover->colorName()->setText("controlAccentColor");
    popover->OSVersion()->setText("Available in macOS 10.14");
    popover->setColor(accentColor());
    popover->forceVibrancy = m_vibrancy->Value();
    popover->showForControl(
        std::static_pointer_cast<rendo::RectControl>(m_PushButton1),
        VqPopover::displaySideValue(m_edgeForPopover->RowTag(m_edgeForPopover->ListIndex()).IntegerValue()));
}
