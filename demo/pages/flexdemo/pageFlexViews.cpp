#include "demo/pages/flexdemo/pageFlexViews.h"

#include "bridge/core/CooperativeYield.h"
#include "demo/pages/flexdemo/iconGridHeader.h"
#include "demo/pages/text/labelColors.h"
#include "demo/pages/text/labelFontsAndSizes.h"
#include "demo/pages/text/labelWeights.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/Timer.h"

#include <algorithm>
#include <numeric>

namespace {

const rendo::String kIconFolder("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources");
constexpr std::int64_t kStartDelay = 1;
// Narrow enough for the page area of a main window at its default size: at 800 points the page
// scrolled sideways there, its grid's last column and the grouping box out of sight. The grouping
// box and the wheel sit under the segmented button, in a second row above the grid.
constexpr int kFlexPageWidth = 560;
constexpr int kFlexGridTop = 80;
constexpr int kFlexSecondRowTop = 52;

template <class Control> rendo::Ref<Control> placed(int left, int top, int width, int height) {
    auto control = KIVO::makeChild<Control>(left, top, width, height);
    KIVO::setLocks(*control, true, true, false, false);
    return control;
}

rendo::Ref<rendo::PopupMenu> popup(int left, int width, const std::vector<rendo::String>& rows) {
    auto menu = placed<rendo::PopupMenu>(left, 23, width, 20);
    menu->AddRows(rows);
    menu->setListIndex(0);
    return menu;
}

// Popup rows carry the flex view's values as their tags.
void tagRows(rendo::PopupMenu& menu) {
    for (std::int64_t row = 0; row < menu.ListCount(); ++row)
        menu.setRowTag(row, rendo::Variant(row));
}

// Sorted by name; String compares ignoring case, by the same folding that groups first characters.
std::vector<rendo::Ref<rendo::FolderItem>> sortedIcons() {
    auto items = rendo::FolderItem(kIconFolder).Children(true);
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& left, const auto& right) { return left->Name() < right->Name(); });
    return items;
}

} // namespace

pageFlexViews::pageFlexViews() {
    setWidth(kFlexPageWidth);
    setHeight(400);
    setTransparent(true);
    setLockLeft(true);
    setLockTop(true);
    CreateControls();
}

void pageFlexViews::CreateControls() {
    m_VqFlexView1 = placed<VqFlexView>(0, kFlexGridTop, kFlexPageWidth, 401 - kFlexGridTop);
    m_VqFlexView1->setLockRight(true);
    m_VqFlexView1->setLockBottom(true);
    m_VqFlexView1->setScrollingLineStep(30);
    m_VqFlexView1->cellSpacingVertical = 12;
    m_VqFlexView1->cellSpacingHorizontal = 20;
    m_VqFlexView1->setTransparent(true);
    m_VqFlexView1->headerChanged = &iconGridHeader::moveStickyLine;
    AddControl(m_VqFlexView1);

    m_justifyContent = popup(
        20, 137, { "flex-start", "flex-end", "center", "space-between", "space-around", "space-evenly" });
    m_justifyContent->Open = [this] { tagRows(*m_justifyContent); };
    m_justifyContent->Change = [this] { justifyContent_Change(); };
    AddControl(m_justifyContent);
    m_alignContent = popup(169, 137, { "flex-start", "flex-end", "center" });
    m_alignContent->Open = [this] { tagRows(*m_alignContent); };
    m_alignContent->Change = [this] { alignContent_Change(); };
    AddControl(m_alignContent);
    m_PopupMenu1 = popup(318, 80, { "Solid", "Transparent" });
    m_PopupMenu1->Change = [this] { PopupMenu1_Change(); };
    AddControl(m_PopupMenu1);

    m_SegmentedButton1 = placed<rendo::SegmentedButton>(410, 20, 120, 24);
    m_SegmentedButton1->setSelectionStyle(rendo::SegmentedButton::SelectionStyles::Single);
    for (const char* caption : { "Icons", "Labels" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(60);
        m_SegmentedButton1->AddSegment(segment);
    }
    m_SegmentedButton1->SegmentAt(0)->setSelected(true);
    m_SegmentedButton1->SizeToFit();
    m_SegmentedButton1->Pressed = [this](std::int64_t index) { SegmentedButton1_Pressed(index); };
    AddControl(m_SegmentedButton1);

    m_iconsGrouped = placed<rendo::CheckBox>(410, kFlexSecondRowTop, 100, 20);
    m_iconsGrouped->setCaption("Grouped");
    m_iconsGrouped->setValue(true);
    m_iconsGrouped->Action = [this] { iconsGrouped_Action(); };
    AddControl(m_iconsGrouped);

    m_ProgressWheel1 = placed<rendo::ProgressWheel>(520, kFlexSecondRowTop + 2, 16, 16);
    AddControl(m_ProgressWheel1);
    m_generator->onFinished = [this] { m_ProgressWheel1->setVisible(false); };
}

void pageFlexViews::onOpen() {
    rendo::ContainerControl::onOpen();
    showIcons();
}

void pageFlexViews::onClose() {
    m_generator->close();
    rendo::ContainerControl::onClose();
}

// One header per first character, titled with it, each cell queued for its image; the worker starts
// from the event loop once the grid is built.
void pageFlexViews::showIcons() {
    m_VqFlexView1->deleteAllItems();
    m_VqFlexView1->contentPadding = { 10, 10, 10, 10 };
    m_VqFlexView1->cellSpacingVertical = 12;
    m_VqFlexView1->cellSpacingHorizontal = 12;
    rendo::String letter;
    rendo::Ref<iconGridHeader> header;
    for (const auto& item : sortedIcons()) {
        const rendo::String first = rendo::Left(item->Name(), 1);
        if (!header || first != letter) {
            letter = first;
            header = rendo::New<iconGridHeader>(rendo::Titlecase(first));
            header->setVisible(m_iconsGrouped->Value());
            m_VqFlexView1->append(header);
        }
        auto cell = rendo::New<splashScreenIconButton>();
        m_VqFlexView1->append(cell);
        cell->setFile(item);
        header->items.push_back(cell);
        m_generator->append(cell);
        bridge::yieldToOtherThreads();
    }
    rendo::Timer::CallLater(kStartDelay, std::static_pointer_cast<pageFlexViews>(shared_from_this()),
                            &pageFlexViews::startThread);
}

void pageFlexViews::showLabels() {
    m_VqFlexView1->deleteAllItems();
    m_VqFlexView1->contentPadding = { 10, 20, 10, 20 };
    m_VqFlexView1->cellSpacingVertical = 20;
    m_VqFlexView1->cellSpacingHorizontal = 12;
    m_VqFlexView1->append(rendo::New<labelWeights>());
    m_VqFlexView1->append(rendo::New<labelColors>());
    m_VqFlexView1->append(rendo::New<labelFontsAndSizes>());
}

void pageFlexViews::startThread() {
    m_generator->startThread();
}

void pageFlexViews::SegmentedButton1_Pressed(std::int64_t segmentIndex) {
    if (segmentIndex == 0)
        showIcons();
    else if (segmentIndex == 1)
        showLabels();
    m_iconsGrouped->setEnabled(segmentIndex == 0);
}

void pageFlexViews::PopupMenu1_Change() {
    if (const std::int64_t row = m_PopupMenu1->ListIndex(); row == 0 || row == 1)
        m_VqFlexView1->setBackgroundStyle(VqFlexView::VqFlexViewStyleValue(row));
}

void pageFlexViews::iconsGrouped_Action() {
    const bool grouped = m_iconsGrouped->Value();
    for (const auto& item : m_VqFlexView1->items) {
        if (auto header = std::dynamic_pointer_cast<iconGridHeader>(item))
            header->setVisible(grouped);
        bridge::yieldToOtherThreads();
    }
    m_VqFlexView1->updateLayout(true);
}

void pageFlexViews::justifyContent_Change() {
    if (!m_justifyContent->Enabled() || m_justifyContent->ListIndex() < 0)
        return;
    m_VqFlexView1->setJustifyContent(VqFlexView::VqFlexViewJustifyValue(
        m_justifyContent->RowTag(m_justifyContent->ListIndex()).IntegerValue()));
    m_VqFlexView1->updateLayout(true);
}

void pageFlexViews::alignContent_Change() {
    if (!m_alignContent->Enabled() || m_alignContent->ListIndex() < 0)
        return;
    m_VqFlexView1->setAlignContent(VqFlexView::VqFlexViewAlignContentValue(
        m_alignContent->RowTag(m_alignContent->ListIndex()).IntegerValue()));
    m_VqFlexView1->updateLayout(true);
}
