#include "demo/pages/files/pageListboxDemo.h"

#include "bridge/appkit/AppKitImages.h"
#include "demo/mainwindow/titleLabel.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/lists/VqListBoxFileIcons.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/appkit/ListboxRows.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 11> kJobs { "Inital design", "Research",           "Lead designer",
                                              "Prototyper",    "Design adjustments", "Lead developer",
                                              "Lead QA",       "Documentation",      "Help Author",
                                              "Marketing",     "Customer Support" };

// The margins the lists' heights leave: 20 above, 12 under each heading, 20 between the first list
// and the second heading, 20 below.
constexpr int kVerticalMargins = 84;
constexpr int kHeadingGap = 12;
constexpr int kListGap = 20;
constexpr int kListboxDemoIconSize = 16;

// The option column's place on the page: its controls are given in page coordinates.
constexpr int kColumnLeft = 351;
constexpr int kColumnTop = 20;

// The square the kit's list shows in the "Lead designer" row: white with a black edge in a light
// list, as designed; a dark list shows it the other way round, the list's own dark with a white edge,
// where the white square shone out of it.
struct squareColours {
    rendo::Color fill;
    rendo::Color border;
};
const squareColours kLightSquare { rendo::RGB(255, 255, 255), rendo::RGB(0, 0, 0) };
const squareColours kDarkSquare { rendo::RGB(0x1E, 0x1E, 0x1E), rendo::RGB(255, 255, 255) };

// Each style pop-up's rows with the value each sets on the kit's list.
struct ListboxStyleRow {
    const char* caption;
    std::int64_t tag;
};
constexpr std::array<ListboxStyleRow, 3> kBackgroundRows {
    { { "Single Color", 0 }, { "Alternating Rows", 1 }, { "Transparent", 2 } }
};
constexpr std::array<ListboxStyleRow, 3> kRowStyleRows {
    { { "Automatic", 2 }, { "Wide", 0 }, { "Inset", 1 } }
};
constexpr std::array<ListboxStyleRow, 4> kScrollbarRows {
    { { "Automatic", 3 }, { "Legacy", 0 }, { "Overlay", 1 }, { "Hybrid", 2 } }
};

rendo::String initialValue() {
    rendo::String text = "Name\tJob";
    for (const char* job : kJobs)
        text += rendo::String("\r") + job + "\tTove Heskett";
    return text;
}

// What both lists are given by the layout.
void applyListSettings(rendo::Listbox& list) {
    KIVO::setLocks(list, true, true, true, false);
    list.setColumnCount(2);
    list.setHasHeader(true);
    list.setScrollBarVertical(true);
    list.setAllowAutoHideScrollbars(true);
    list.setDefaultRowHeight(24);
    list.setAllowExpandableRows(true);
    list.setSelectionType(rendo::Listbox::SelectionTypes::Single);
    list.setRequiresSelection(false);
    list.setUseFocusRing(true);
    list.setInitialValue(initialValue());
}

template <std::size_t N>
void addStyleRows(rendo::PopupMenu& popup, const std::array<ListboxStyleRow, N>& rows) {
    for (const ListboxStyleRow& row : rows)
        popup.AddRow(row.caption);
}

// The tags go on as the pop-up opens, before any Change of it is applied.
template <std::size_t N>
void tagStyleRows(rendo::PopupMenu& popup, const std::array<ListboxStyleRow, N>& rows) {
    for (std::size_t index = 0; index < N; ++index)
        popup.setRowTag(std::int64_t(index), rows[index].tag);
}

std::int64_t selectedTag(const rendo::PopupMenu& popup) {
    return popup.RowTag(popup.ListIndex()).IntegerValue();
}

void tagRowWithItem(rendo::Listbox& list, const rendo::Ref<rendo::FolderItem>& item) {
    const std::int64_t row = list.LastAddedRowIndex();
    list.setRowTagAt(row, item);
    list.setRowImageAt(row, VqListBoxFileIcons::iconForFile(item, kListboxDemoIconSize));
}

// Both lists open alike: the bundle's folder row, then the check-box row above it.
void addOpeningRows(rendo::Listbox& list) {
    const auto folder = bundleFolderOf(rendo::App()->ExecutableFile());
    list.AddExpandableRowAt(0, folder->Name(), 0);
    tagRowWithItem(list, folder);
    list.AddRowAt(0, "Checkbox test", 0);
    list.setCellTypeAt(0, 0, rendo::Listbox::CellTypes::CheckBox);
}

// The folder's items below its row, one level deeper, in the order the folder lists them; links
// are listed as themselves.
void listFolderItems(rendo::Listbox& list, std::int64_t row) {
    const std::int64_t depth = list.RowDepthAt(row);
    const auto folder = rendo::Cast<rendo::FolderItem>(list.RowTagAt(row));
    std::int64_t index = row + 1;
    for (const auto& item : folder->Children(false)) {
        if (item->IsFolder())
            list.AddExpandableRowAt(index, item->Name(), depth + 1);
        else
            list.AddRowAt(index, item->Name(), depth + 1);
        tagRowWithItem(list, item);
        ++index;
    }
}

} // namespace

// Three levels up, or the file system's root for a program that lies less deep (/opt/KIVO), whose
// root has no folder above it.
rendo::Ref<rendo::FolderItem> bundleFolderOf(const rendo::Ref<rendo::FolderItem>& executable) {
    auto folder = executable;
    for (int level = 0; level < 3; ++level)
        if (auto parent = folder->Parent())
            folder = parent;
    return folder;
}

pageListboxDemo::pageListboxDemo() {
    setWidth(600);
    setHeight(600);
    setLockLeft(true);
    setLockTop(true);
    setTransparent(true);
    createLists();
    createOptionColumn();
    createRowControls();
    connectHandlers();
}

void pageListboxDemo::createLists() {
    m_lbComparisonVq = KIVO::makeNamedChild<VqListboxForAqua>("lbComparisonVq", 20, 316, 319, 200);
    m_lbComparisonVq->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
    m_lbComparisonVq->setRowStyle(VqListboxForAqua::rowStyleValues::Automatic);
    m_lbComparisonVq->setScrollbarStyle(VqListboxForAqua::ScrollerStyle(3));
    m_lbComparisonVq->setScrollPosition(0);
    applyListSettings(*m_lbComparisonVq);
    m_lbComparisonVq->setLockBottom(true);
    m_lbComparisonVq->setHasBorder(true);
    AddControl(m_lbComparisonVq);

    m_lbComparisonRendo = KIVO::makeNamedChild<rendo::Listbox>("lbComparisonRendo", 20, 52, 319, 200);
    applyListSettings(*m_lbComparisonRendo);
    m_lbComparisonRendo->setHasBorder(true);
    AddControl(m_lbComparisonRendo);

    // Wider than the design's 100 and 146, which held the titles only in its own system font.
    for (const auto& [caption, top, width] :
         { std::tuple { "Rendo Listbox", 20, 120 }, std::tuple { "VqListboxForAqua", 284, 160 } }) {
        auto label = m_tLabel.add(KIVO::makeChild<titleLabel>(20, top, width, 20));
        label->setText(caption);
        label->setTextSize(15);
        AddControl(label);
    }
}

template <class C>
rendo::Ref<C> pageListboxDemo::inColumn(const char* name, int left, int top, int width, int height) {
    return KIVO::addNamedChildInside<C>(*this, m_Canvas1, name, left, top, width, height);
}

void pageListboxDemo::createOptionColumn() {
    m_Canvas1 = KIVO::makeNamedChild<rendo::Canvas>("Canvas1", kColumnLeft, kColumnTop, 229, 560);
    KIVO::setLocks(*m_Canvas1, false, true, true, false);
    m_Canvas1->setTransparent(true);
    AddControl(m_Canvas1);

    m_backgroundGroup = inColumn<rendo::GroupBox>("backgroundGroup", 371, 40, 189, 97);
    m_backgroundGroup->setCaption("Background Style");
    m_bgColorSelector = inColumn<KIVO::NSColorWell>("bgColorSelector", 490, 97, 50, 23);
    m_bgColor = inColumn<rendo::CheckBox>("bgColor", 391, 97, 64, 20);
    m_bgColor->setCaption("Color");
    m_bgColor->setEnabled(false);
    m_bgStyle = inColumn<rendo::PopupMenu>("bgStyle", 391, 68, 149, 20);
    addStyleRows(*m_bgStyle, kBackgroundRows);
    m_bgStyle->setListIndex(1);

    m_rowStyleGroup = inColumn<rendo::GroupBox>("rowStyleGroup", 371, 149, 189, 96);
    m_rowStyleGroup->setCaption("Row Style");
    m_rowCustomColor = inColumn<rendo::CheckBox>("rowCustomColor", 391, 204, 87, 20);
    m_rowCustomColor->setCaption("Color");
    m_rowCustomColorSelector = inColumn<KIVO::NSColorWell>("rowCustomColorSelector", 490, 204, 50, 23);
    m_rowStyle = inColumn<rendo::PopupMenu>("rowStyle", 391, 172, 149, 20);
    addStyleRows(*m_rowStyle, kRowStyleRows);
    m_rowStyle->setListIndex(0);

    m_GroupBox2 = inColumn<rendo::GroupBox>("GroupBox2", 371, 257, 189, 65);
    m_GroupBox2->setCaption("Scroll Bar Style");
    m_scrollbarSctyle = inColumn<rendo::PopupMenu>("scrollbarSctyle", 391, 283, 149, 20);
    addStyleRows(*m_scrollbarSctyle, kScrollbarRows);
    m_scrollbarSctyle->setListIndex(0);

    m_GroupBox1 = inColumn<rendo::GroupBox>("GroupBox1", 371, 334, 189, 87);
    m_GroupBox1->setCaption("Listbox Options");
    for (auto [box, name, left, top, width, caption] :
         { std::tuple { &m_CheckBox1, "CheckBox1", 391, 359, 74, "Border" },
           std::tuple { &m_CheckBox2, "CheckBox2", 477, 359, 74, "Header" },
           std::tuple { &m_CheckBox3, "CheckBox3", 391, 391, 149, "Expandable Rows" } }) {
        *box = inColumn<rendo::CheckBox>(name, left, top, width, 20);
        (*box)->setCaption(caption);
        (*box)->setValue(true);
    }
}

// Parked at the foot of the option column until the kit's list opens and takes them into rows.
void pageListboxDemo::createRowControls() {
    m_actionButton = inColumn<rendo::PushButton>("actionButton", 371, 489, 16, 16);
    m_actionButton->setVisible(false);
    m_ProgressBar1 = inColumn<rendo::ProgressBar>("ProgressBar1", 420, 433, 49, 20);
    m_ProgressBar1->setMaximum(100);
    m_ProgressBar1->setValue(50);
    m_ProgressBar1->setIndeterminate(true);
    m_ProgressWheel1 = inColumn<rendo::ProgressWheel>("ProgressWheel1", 371, 433, 16, 16);
    m_Rectangle1 = inColumn<rendo::Rectangle>("Rectangle1", 371, 461, 16, 16);
    m_Rectangle1->setFillColor(kLightSquare.fill);
    m_Rectangle1->setBorderThickness(1);
    m_Rectangle1->setBorderColor(kLightSquare.border);
}

// Compared first: a colour set invalidates the square, which paints the page again.
void pageListboxDemo::squareFollowsAppearance() {
    const squareColours& colours = KIVO::isDark(m_Rectangle1) ? kDarkSquare : kLightSquare;
    if (m_Rectangle1->FillColor() == colours.fill && m_Rectangle1->BorderColor() == colours.border)
        return;
    m_Rectangle1->setFillColor(colours.fill);
    m_Rectangle1->setBorderColor(colours.border);
}

void pageListboxDemo::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    squareFollowsAppearance();
    rootContainerControl::onPaint(std::move(g), std::move(areas));
}

void pageListboxDemo::connectHandlers() {
    m_lbComparisonVq->Open = [this] { lbComparisonVq_Open(); };
    m_lbComparisonVq->ExpandRow = [this](std::int64_t row) { listFolderItems(*m_lbComparisonVq, row); };
    m_lbComparisonVq->mouseEnteredRow = [this](std::int64_t row) { lbComparisonVq_mouseEnteredRow(row); };
    m_lbComparisonVq->MouseExit = [this] { lbComparisonVq_mouseExit(); };
    m_lbComparisonRendo->CellBackgroundPaint = [this](rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                                      std::int64_t column) {
        return lbComparisonRendo_CellBackgroundPaint(g, row, column);
    };
    m_lbComparisonRendo->Open = [this] { addOpeningRows(*m_lbComparisonRendo); };
    m_lbComparisonRendo->ExpandRow = [this](std::int64_t row) { listFolderItems(*m_lbComparisonRendo, row); };
    m_bgColorSelector->colorChanged = [this] { bgColorSelector_colorChanged(); };
    m_bgColorSelector->Open = [] { KIVO::NSColorWell::setShowsAlpha(true); };
    m_bgColor->Action = [this] { bgColor_Action(); };
    m_bgStyle->Change = [this] { bgStyle_Change(); };
    m_bgStyle->Open = [this] { tagStyleRows(*m_bgStyle, kBackgroundRows); };
    m_rowCustomColor->Action = [this] { rowCustomColor_Action(); };
    m_rowCustomColorSelector->colorChanged = [this] { rowCustomColorSelector_colorChanged(); };
    m_rowStyle->Change = [this] {
        m_lbComparisonVq->setRowStyle(VqListboxForAqua::rowStyleValues(selectedTag(*m_rowStyle)));
    };
    m_rowStyle->Open = [this] { tagStyleRows(*m_rowStyle, kRowStyleRows); };
    m_scrollbarSctyle->Change = [this] {
        m_lbComparisonVq->setScrollbarStyle(VqListboxForAqua::ScrollerStyle(selectedTag(*m_scrollbarSctyle)));
    };
    m_scrollbarSctyle->Open = [this] { tagStyleRows(*m_scrollbarSctyle, kScrollbarRows); };
    m_CheckBox1->Action = [this] { m_lbComparisonVq->setHasBorder(m_CheckBox1->Value()); };
    m_CheckBox2->Action = [this] { m_lbComparisonVq->setHasHeader(m_CheckBox2->Value()); };
    m_CheckBox3->Action = [this] { m_lbComparisonVq->setAllowExpandableRows(m_CheckBox3->Value()); };
    m_actionButton->Action = [] {};
    m_actionButton->Open = [this] { actionButton_Open(); };
}

void pageListboxDemo::onUpdateLayout() {
    const double margins = tLabel(0)->Height() + tLabel(1)->Height() + kVerticalMargins;
    // A page too short for both lists leaves them empty rather than of a negative height.
    const int height = std::max(int((Height() - margins) / 2), 0);
    m_lbComparisonRendo->setHeight(height);
    tLabel(1)->setTop(int(KIVO::bottom(m_lbComparisonRendo) + kListGap));
    m_lbComparisonVq->setHeight(height);
    m_lbComparisonVq->setTop(int(KIVO::bottom(tLabel(1)) + kHeadingGap));
    rootContainerControl::onUpdateLayout();
}

// The framework's list paints its own background after this event unless it is claimed, which would
// cover the alternating colours: every row but the selected one, which keeps the list's selection
// colour, is claimed.
bool pageListboxDemo::lbComparisonRendo_CellBackgroundPaint(const rendo::Ref<rendo::Graphics>& g,
                                                            std::int64_t row, std::int64_t column) {
    KIVO::drawAlternatingRows(m_lbComparisonRendo, g, row, column);
    return row >= m_lbComparisonRendo->ListCount() || !m_lbComparisonRendo->Selected(row);
}

void pageListboxDemo::lbComparisonVq_Open() {
    addOpeningRows(*m_lbComparisonVq);
    using Alignment = VqListboxForAqua::rowControlAlignmentValues;
    m_lbComparisonVq->rowControlAdd(3, m_ProgressWheel1, Alignment::Right);
    m_lbComparisonVq->rowControlAdd(4, m_Rectangle1, Alignment::Left);
    m_lbComparisonVq->rowControlAdd(0, m_actionButton, Alignment::Right);
    m_lbComparisonVq->rowControlAdd(1, m_ProgressBar1, Alignment::Right);
}

// The button moves to the entered row and fades in there; a row that has a control of its own, or a
// recorded row that no longer carries the button (rows came or went above it, or a collapse took
// it past the last row), hides it until a move succeeds.
void pageListboxDemo::lbComparisonVq_mouseEnteredRow(std::int64_t row) {
    if (row < 0 || row == controlOnRow)
        return;
    try {
        if (controlOnRow >= m_lbComparisonVq->ListCount())
            throw rendo::InvalidParentException("Row " + std::to_string(controlOnRow) +
                                                " doesn't have a control");
        m_lbComparisonVq->rowControlMoveToRow(controlOnRow, row);
    } catch (const rendo::InvalidParentException&) {
        m_actionButton->setVisible(false);
        return;
    }
    controlOnRow = row;
    m_actionButton->setVisible(true);
    rendo::Ref<VqControlAnimator> animator;
    if (KIVO::animationUse(rendo::App())) {
        KIVO::setAlphaValue(m_actionButton, 0.0);
        animator = rendo::New<VqControlAnimator>("pageListboxDemo.lbComparisonVq.mouseEnteredRow");
        animator->registerView(m_actionButton, 0);
    }
    KIVO::setAlphaValue(m_actionButton, 1.0);
}

void pageListboxDemo::lbComparisonVq_mouseExit() {
    rendo::Ref<VqControlAnimator> animator;
    if (KIVO::animationUse(rendo::App())) {
        animator = rendo::New<VqControlAnimator>("pageListboxDemo.lbComparisonVq.mouseExit");
        animator->registerView(m_actionButton, 0);
    }
    KIVO::setAlphaValue(m_actionButton, 0.0);
}

// "Single Color" alone shows the background colour: its box and well are enabled with it; the box
// keeps its tick.
void pageListboxDemo::bgStyle_Change() {
    m_lbComparisonVq->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues(selectedTag(*m_bgStyle)));
    m_bgColor->setEnabled(m_bgStyle->ListIndex() == 0);
    m_bgColorSelector->setEnabled(m_bgColor->Enabled());
}

void pageListboxDemo::bgColor_Action() {
    m_lbComparisonVq->setBackgroundColor(m_bgColor->Value() ? rendo::Variant(m_bgColorSelector->rendoColor())
                                                            : rendo::Variant());
}

void pageListboxDemo::bgColorSelector_colorChanged() {
    if (m_bgColor->Value())
        bgColor_Action();
}

void pageListboxDemo::rowCustomColor_Action() {
    m_lbComparisonVq->setSelectionColor(m_rowCustomColor->Value()
                                            ? rendo::Variant(m_rowCustomColorSelector->rendoColor())
                                            : rendo::Variant());
}

void pageListboxDemo::rowCustomColorSelector_colorChanged() {
    if (m_rowCustomColor->Value())
        rowCustomColor_Action();
}

// AppKit's action template image, without a border.
void pageListboxDemo::actionButton_Open() {
    id button = objc::toId(m_actionButton->Handle());
    objc::send<void>(button, "setBordered:"_sel, NO);
    objc::send<void>(button, "setImage:"_sel, AppKit::NSImageFromName("NSImageNameActionTemplate"));
}
