#include "demo/pages/appearance/sourceListOptionsContainer.h"

#include "demo/mainwindow/demoWindow.h"
#include "kit/lists/VqSourceList.h"
#include "kit/native/VqScrollView.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/PopupMenus.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"

namespace {

constexpr int kSourceListOptionsWidth = 270;
constexpr int kSourceListOptionsHeight = 219;
constexpr int kPopupLeft = 95;
constexpr int kPopupWidth = 152;

} // namespace

sourceListOptionsContainer::sourceListOptionsContainer() {
    setWidth(kSourceListOptionsWidth);
    setHeight(kSourceListOptionsHeight);
    setTransparent(true);
    CreateControls();
}

void sourceListOptionsContainer::CreateControls() {
    m_sourceListOptionGroup = KIVO::makeNamedChild<rendo::GroupBox>(
        "sourceListOptionGroup", 0, 0, kSourceListOptionsWidth, kSourceListOptionsHeight);
    m_sourceListOptionGroup->setCaption("Source List");
    KIVO::setLocks(*m_sourceListOptionGroup, true, true, true, true);
    AddControl(m_sourceListOptionGroup);
    const std::array<std::pair<const char*, int>, 4> labels {
        { { "Size", 27 }, { "Style", 60 }, { "Selection", 92 }, { "Progress", 126 } }
    };
    const int labelTabs[] = { 3, 4, 5, 7 };
    for (std::size_t index = 0; index < labels.size(); ++index) {
        auto label = KIVO::makeNamedChild<rendo::Label>("tLabel", 13, labels[index].second, 70, 20);
        label->setText(labels[index].first);
        label->setTextAlignment(rendo::TextAlignments::Right);
        label->setTabIndex(labelTabs[index]);
        AddControl(label);
        label->setParent(m_sourceListOptionGroup);
        m_tLabel[index] = label;
    }
    createPopups();
    createWheelControls();
}

rendo::Ref<rendo::PopupMenu>
sourceListOptionsContainer::addPopup(const char* name, int top, int tabIndex,
                                     const std::vector<rendo::String>& rows,
                                     std::initializer_list<std::pair<std::int64_t, std::int64_t>> tags) {
    auto popup = KIVO::makeNamedChild<rendo::PopupMenu>(name, kPopupLeft, top, kPopupWidth, 20);
    popup->setTabIndex(tabIndex);
    for (const rendo::String& row : rows)
        row == "-" ? popup->AddSeparator() : popup->AddRow(row);
    popup->setListIndex(0);
    const std::vector<std::pair<std::int64_t, std::int64_t>> rowTags(tags);
    popup->Open = [popup = popup.get(), rowTags] {
        for (const auto& [row, tag] : rowTags)
            popup->setRowTag(row, tag);
    };
    AddControl(popup);
    popup->setParent(m_sourceListOptionGroup);
    return popup;
}

// Separator rows carry no tag; the row a value names is found by its tag alone.
void sourceListOptionsContainer::createPopups() {
    m_sourceListSize =
        addPopup("sourceListSize", 30, 2, { "System", "-", "Small", "Medium", "Large", "App Store" },
                 { { 0, 4 }, { 2, 1 }, { 3, 0 }, { 4, 2 }, { 5, 3 } });
    m_sourceListStyle = addPopup("sourceListStyle", 62, 1, { "Auto", "-", "Wide", "Inset" },
                                 { { 0, 0 }, { 2, 1 }, { 3, 2 } });
    m_sourceListSelectionStyle =
        addPopup("sourceListSelectionStyle", 94, 0, { "Solid", "Vibrant", "Emphasized" },
                 { { 0, 0 }, { 1, 1 }, { 2, 2 } });
    m_sourceListSize->Change = [this] { sourceListSize_Change(); };
    m_sourceListStyle->Change = [this] { sourceListStyle_Change(); };
    m_sourceListSelectionStyle->Change = [this] { sourceListSelectionStyle_Change(); };
}

void sourceListOptionsContainer::createWheelControls() {
    m_CheckBox1 = KIVO::makeNamedChild<rendo::CheckBox>("CheckBox1", kPopupLeft, 126, kPopupWidth, 20);
    m_CheckBox1->setCaption("Show ProgressWheel");
    m_CheckBox1->setTabIndex(6);
    m_CheckBox2 = KIVO::makeNamedChild<rendo::CheckBox>("CheckBox2", kPopupLeft, 149, kPopupWidth, 20);
    m_CheckBox2->setCaption("Indetermined");
    m_CheckBox2->setValue(true);
    m_CheckBox2->setEnabled(false);
    m_CheckBox2->setTabIndex(8);
    m_Slider1 = KIVO::makeNamedChild<rendo::Slider>("Slider1", kPopupLeft, 174, kPopupWidth, 28);
    m_Slider1->setMinimum(0);
    m_Slider1->setMaximum(100);
    m_Slider1->setValue(50);
    m_Slider1->setLineStep(1);
    m_Slider1->setPageStep(20);
    m_Slider1->setLiveScroll(true);
    m_Slider1->setTickMarkStyle(rendo::Slider::TickMarkStyles::TopLeft);
    m_Slider1->setEnabled(false);
    m_Slider1->setTabIndex(9);
    for (const rendo::Ref<rendo::RectControl>& control :
         std::initializer_list<rendo::Ref<rendo::RectControl>> { m_CheckBox1, m_CheckBox2, m_Slider1 }) {
        AddControl(control);
        control->setParent(m_sourceListOptionGroup);
    }
    m_CheckBox1->Action = [this] { CheckBox1_Action(); };
    m_CheckBox2->Action = [this] { CheckBox2_Action(); };
    m_Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };
}

rendo::Ref<demoWindow> sourceListOptionsContainer::mainWindow() const {
    return rendo::Cast<demoWindow>(m_sourceListSize->TrueWindow());
}

id sourceListOptionsContainer::wheelView() const {
    return objc::toId(mainWindow()->ProgressWheel1()->Handle());
}

// The popups show the window's values as they are; choosing them here writes nothing back.
void sourceListOptionsContainer::onOpen() {
    updating = true;
    if (auto window = mainWindow()) {
        KIVO::selectViaTag(m_sourceListSize, std::int64_t(window->sourceList()->size()));
        KIVO::selectViaTag(m_sourceListStyle, std::int64_t(window->sourceBarScrollView()->selectionStyle()));
        KIVO::selectViaTag(m_sourceListSelectionStyle,
                           std::int64_t(window->sourceBarScrollView()->selectionBackground()));
    }
    updating = false;
    VqFlexViewItem::onOpen();
}

std::optional<std::int64_t>
sourceListOptionsContainer::chosenTag(const rendo::Ref<rendo::PopupMenu>& popup) const {
    if (updating || popup->ListIndex() < 0)
        return std::nullopt;
    return popup->RowTag(popup->ListIndex()).IntegerValue();
}

void sourceListOptionsContainer::sourceListSize_Change() {
    if (const auto tag = chosenTag(m_sourceListSize))
        mainWindow()->sourceList()->setSize(VqSourceList::listsizeValues(*tag));
}

void sourceListOptionsContainer::sourceListStyle_Change() {
    if (const auto tag = chosenTag(m_sourceListStyle))
        mainWindow()->sourceBarScrollView()->setSelectionStyle(VqScrollView::selectionStyleValue(*tag));
}

void sourceListOptionsContainer::sourceListSelectionStyle_Change() {
    if (const auto tag = chosenTag(m_sourceListSelectionStyle))
        mainWindow()->sourceBarScrollView()->setSelectionBackground(
            VqScrollView::selectionBackgroundValue(*tag));
}

// With animation the wheel fades in from transparent, and out while it stays visible.
void sourceListOptionsContainer::CheckBox1_Action() {
    const auto& wheel = mainWindow()->ProgressWheel1();
    const bool show = m_CheckBox1->Value();
    if (KIVO::animationUse(rendo::App())) {
        if (!wheel->Visible())
            wheel->setVisible(true);
        if (show)
            KIVO::setAlphaValue(wheel, 0.0);
        objc::send<void>(objc::send<id>(wheelView(), "animator"_sel), "setAlphaValue:"_sel, show ? 1.0 : 0.0);
    } else {
        wheel->setVisible(show);
        KIVO::setAlphaValue(wheel, 1.0);
    }
    m_CheckBox2->setEnabled(show);
    m_Slider1->setEnabled(m_CheckBox2->Value() ? false : m_CheckBox2->Enabled());
}

// The range is set once: a second switch to a value finds it and only starts the animation.
void sourceListOptionsContainer::CheckBox2_Action() {
    id wheel = wheelView();
    const bool indeterminate = m_CheckBox2->Value();
    id sender = objc::toId(m_CheckBox2->Handle());
    objc::send<void>(wheel, "setIndeterminate:"_sel, BOOL(indeterminate));
    if (!indeterminate && objc::send<double>(wheel, "maxValue"_sel) != 1.0) {
        objc::send<void>(wheel, "setMinValue:"_sel, 0.0);
        objc::send<void>(wheel, "setMaxValue:"_sel, 1.0);
        objc::send<void>(wheel, "setDoubleValue:"_sel, double(m_Slider1->Value()) / 100.0);
        objc::send<void>(wheel, "stopAnimation:"_sel, sender);
    } else {
        objc::send<void>(wheel, "startAnimation:"_sel, sender);
    }
    m_Slider1->setEnabled(!indeterminate);
}

void sourceListOptionsContainer::Slider1_ValueChanged() {
    objc::send<void>(wheelView(), "setDoubleValue:"_sel, double(m_Slider1->Value()) / 100.0);
}
