#include "demo/pages/files/pageFiles.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/panels/NSOpenPanel.h"
#include "bridge/support/ErrorMessages.h"
#include "demo/pages/demoPageHost.h"
#include "demo/pages/files/FileInfoReport.h"
#include "kit/lists/VqListBoxFileIcons.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/ViewHelpers.h"
#include "kit/windows/VqConfirmDeletePopover.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <array>

namespace {

constexpr int kIconSize = 16;
// The notice lies 20 points inside the list on either side.
constexpr int kNoticeInset = 20;
constexpr double kDesignSegmentWidth = 45;
constexpr std::int64_t kSpaceCharacter = 32;

// The action bar's segments, in order.
struct BarSegment {
    const char* title;
    const char* symbol;
    const char* description;
    const char* fallback;
    const char* tooltip;
};
constexpr std::array<BarSegment, 6> kBarSegments { {
    { "+", "plus", "Add", "NSAddTemplate", "Add Files and Folders" },
    { "SIF", "magnifyingglass.circle", "Reveal", "NSImageNameRevealFreestandingTemplate", "Show In Finder" },
    { "QL", "eye", "QuickLook", "NSImageNameQuickLookTemplate", "QuickLook" },
    { "share", "square.and.arrow.up", "share", "NSImageNameShareTemplate", "Share" },
    { "export", "square.and.arrow.down", "download", "NSImageNameTouchBarDownloadTemplate", "Export" },
    { "-", "trash", "Bin", "NSImageNameRemoveTemplate", "Remove from list" },
} };

id fileURLWithPath(const rendo::String& path) {
    return objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, Foundation::NSString(path));
}

} // namespace

pageFiles::pageFiles() {
    setWidth(600);
    setHeight(600);
    setLockLeft(true);
    setLockTop(true);
    setTransparent(true);
    setAllowFocusRing(false);
    createControls();
    connectHandlers();
}

void pageFiles::createControls() {
    m_fileList = KIVO::makeNamedChild<VqListboxForAqua>("fileList", 20, 58, 244, 522);
    KIVO::setLocks(*m_fileList, true, true, true, true);
    m_fileList->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
    m_fileList->setRowStyle(VqListboxForAqua::rowStyleValues::Automatic);
    m_fileList->setScrollbarStyle(VqListboxForAqua::ScrollerStyle(3));
    m_fileList->setScrollPosition(0);
    m_fileList->setColumnCount(1);
    m_fileList->setHasHeader(false);
    m_fileList->setHasBorder(true);
    m_fileList->setScrollBarVertical(true);
    m_fileList->setAllowAutoHideScrollbars(true);
    m_fileList->setDefaultRowHeight(26);
    m_fileList->setSelectionType(rendo::Listbox::SelectionTypes::Multiple);
    m_fileList->setRequiresSelection(false);
    m_fileList->setAllowExpandableRows(true);
    m_fileList->setUseFocusRing(true);
    AddControl(m_fileList);

    // The report is 30 points wider and the list 30 narrower than first designed (306 and 274): in
    // the platform's small font the labels take 140 of its 274 points, so at the window's default
    // size a date wrapped. The list keeps the room of the notice's longest line (180 points).
    m_fileInfo = KIVO::makeNamedChild<rendo::TextArea>("fileInfo", 276, 58, 304, 522);
    KIVO::setLocks(*m_fileInfo, false, true, true, true);
    m_fileInfo->setText("File Information");
    m_fileInfo->setReadOnly(true);
    m_fileInfo->setStyled(true);
    m_fileInfo->setSpellChecking(true);
    m_fileInfo->setHasBorder(false);
    m_fileInfo->setHideSelection(true);
    m_fileInfo->setAllowTabs(false);
    AddControl(m_fileInfo);

    m_bundleAdditionsNotice = KIVO::makeNamedChild<rendo::Label>("bundleAdditionsNotice", 40, 264, 204, 72);
    KIVO::setLocks(*m_bundleAdditionsNotice, true, true, true, false);
    m_bundleAdditionsNotice->setText("Drag files & folders here,\rto poke at 'em, with a\rpointy stick");
    m_bundleAdditionsNotice->setFontSize(15);
    m_bundleAdditionsNotice->setBold(true);
    m_bundleAdditionsNotice->setTextAlignment(rendo::TextAlignments::Center);
    m_bundleAdditionsNotice->setMultiline(true);
    AddControl(m_bundleAdditionsNotice);

    createActionBar();

    m_VqWindowSplitter1 = KIVO::makeNamedChild<VqWindowSplitter>("VqWindowSplitter1", 262, 58, 16, 521);
    KIVO::setLocks(*m_VqWindowSplitter1, false, true, true, true);
    m_VqWindowSplitter1->setDirection(VqWindowSplitter::directionValue::eastWest);
    m_VqWindowSplitter1->edge = VqWindowSplitter::splitterEdgeValue::leading;
    m_VqWindowSplitter1->style = VqWindowSplitter::splitterStyle::dimple;
    m_VqWindowSplitter1->minValue = 150;
    m_VqWindowSplitter1->maxValue = 32000;
    AddControl(m_VqWindowSplitter1);

    m_QuickLookData = rendo::New<VqQLPreviewController::VqQLPreviewPanelDataSource>();
    m_QuickLookData->setName("QuickLookData");
    AddControl(m_QuickLookData);
}

// Six segments of the design's titles and widths, fitted; no segment stays selected after a press.
void pageFiles::createActionBar() {
    m_SegmentedButton1 = KIVO::makeNamedChild<rendo::SegmentedButton>("SegmentedButton1", 20, 20, 270, 24);
    m_SegmentedButton1->setSelectionStyle(rendo::SegmentedButton::SelectionStyles::None);
    m_SegmentedButton1->setTabStop(false);
    AddControl(m_SegmentedButton1);
    for (const BarSegment& segment : kBarSegments) {
        auto made = rendo::New<rendo::Segment>(segment.title);
        made->setWidth(int(kDesignSegmentWidth));
        m_SegmentedButton1->AddSegment(made);
    }
    m_SegmentedButton1->ResizeSegmentsToFit();
}

void pageFiles::connectHandlers() {
    m_fileList->CellTextPaint = [](rendo::Ref<rendo::Graphics>, std::int64_t, std::int64_t, int, int) {
        return false;
    };
    m_fileList->Change = [this] { fileList_Change(); };
    m_fileList->DropObject = [this](rendo::Ref<rendo::DragItem> drag, int) { fileList_DropObject(drag); };
    m_fileList->Open = [this] { m_fileList->AcceptFileDrop("????"); };
    m_fileList->KeyDown = [this](rendo::String key) { return fileList_KeyDown(key); };
    m_fileList->ConstructContextualMenu = [this](rendo::Ref<rendo::MenuItem> base, int, int) {
        return fileList_ConstructContextualMenu(base);
    };
    m_fileList->ContextualMenuAction = [this](rendo::Ref<rendo::MenuItem> hitItem) {
        return fileList_ContextualMenuAction(hitItem);
    };
    m_fileInfo->Open = [this] { fileInfo_Open(); };
    m_SegmentedButton1->Open = [this] { SegmentedButton1_Open(); };
    m_SegmentedButton1->Pressed = [this](std::int64_t segmentIndex) {
        SegmentedButton1_Pressed(segmentIndex);
    };
    m_VqWindowSplitter1->moving = [this] { VqWindowSplitter1_moving(); };
    m_QuickLookData->itemAtIndex = [this](std::int64_t, std::int64_t index) {
        return QuickLookData_itemAtIndex(index);
    };
    m_QuickLookData->numberOfItems = [this](std::int64_t) { return m_fileList->SelectedRowCount(); };
}

// Only where the panel's hooks are installed, as the application's start-up does.
void pageFiles::onOpen() {
    if (VqQLPreviewController::mHacked)
        VqQLPreviewController::registerWindow(std::static_pointer_cast<pageFiles>(shared_from_this()),
                                              std::static_pointer_cast<pageFiles>(shared_from_this()));
    rendo::ContainerControl::onOpen();
}

void pageFiles::onClose() {
    if (VqQLPreviewController::mHacked)
        VqQLPreviewController::unregisterWindow(std::static_pointer_cast<pageFiles>(shared_from_this()));
    rendo::ContainerControl::onClose();
}

void pageFiles::onResized() {
    keepNoticeCentred();
    rendo::ContainerControl::onResized();
}

void pageFiles::onResizing() {
    keepNoticeCentred();
    rendo::ContainerControl::onResizing();
}

void pageFiles::keepNoticeCentred() {
    m_bundleAdditionsNotice->setTop(
        int(m_fileList->Top() + (m_fileList->Height() - m_bundleAdditionsNotice->Height()) / 2.0));
}

void pageFiles::showNoticeWhenEmpty() {
    m_bundleAdditionsNotice->setVisible(m_fileList->ListCount() == 0);
}

std::vector<std::int64_t> pageFiles::selectedRows() const {
    std::vector<std::int64_t> rows;
    for (std::int64_t row = 0; row < m_fileList->ListCount(); ++row)
        if (m_fileList->Selected(row))
            rows.push_back(row);
    return rows;
}

// Autoreleased, as Foundation gives it.
id pageFiles::fileURLOfRow(std::int64_t row) const {
    return fileURLWithPath(m_fileList->CellTextAt(row, 1));
}

void pageFiles::addFile(const rendo::Ref<rendo::FolderItem>& file) {
    m_fileList->AddRow(std::vector<rendo::String> { file->DisplayName(), file->NativePath() });
    const std::int64_t row = m_fileList->LastAddedRowIndex();
    m_fileList->setRowImageAt(row, VqListBoxFileIcons::iconForFile(file, kIconSize));
    m_fileList->setRowTag(row, file);
}

void pageFiles::updateFileInfo(const rendo::Ref<rendo::FolderItem>& file,
                               const rendo::Ref<rendo::TextArea>& area) {
    demo::updateFileInfo(file, area);
}

void pageFiles::selectedFilesToImport(const std::vector<rendo::Ref<rendo::FolderItem>>& items,
                                      const rendo::Ref<bridge::NSOpenPanel>&) {
    for (const auto& item : items)
        addFile(item);
    showNoticeWhenEmpty();
}

void pageFiles::deleteConfirmed(rendo::Ref<VqConfirmDeletePopover> popover,
                                rendo::Ref<rendo::PushButton> button) {
    if (!popover || button != popover->deleteButton())
        return;
    for (std::int64_t row = m_fileList->ListCount() - 1; row >= 0; --row)
        if (m_fileList->Selected(row))
            m_fileList->RemoveRowAt(row);
    showNoticeWhenEmpty();
}

// The share segment's left edge is the widths of the segments before it.
void pageFiles::shareSelectedItems() {
    id items = objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel,
                              NSUInteger(m_fileList->SelectedRowCount()));
    for (std::int64_t row : selectedRows())
        objc::send<void>(items, "addObject:"_sel, fileURLOfRow(row));
    id picker = objc::send<id>(objc::send<id>(objc_getClass("NSSharingServicePicker"), "alloc"_sel),
                               "initWithItems:"_sel, items);
    double left = 0;
    for (std::int64_t index = 0; index < share; ++index)
        left += m_SegmentedButton1->SegmentAt(index)->Width();
    const Foundation::NSRect anchor { { left, 0 }, { 0, double(m_SegmentedButton1->Height()) } };
    objc::send<void>(picker, "showRelativeToRect:ofView:preferredEdge:"_sel, anchor,
                     objc::toId(m_SegmentedButton1->Handle()), NSUInteger(1));
    objc::send<id>(picker, "autorelease"_sel);
}

bool pageFiles::Quicklook_acceptsPanelControl(std::int64_t) {
    return true;
}

void pageFiles::Quicklook_beginPanelControl(std::int64_t) {
    VqQLPreviewController::setDataSource(m_QuickLookData);
}

void pageFiles::Quicklook_endPanelControl(std::int64_t) {
    VqQLPreviewController::setDataSource(nullptr);
}

void pageFiles::fileList_Change() {
    m_fileInfo->setText("");
    const std::int64_t selected = m_fileList->SelectedRowCount();
    if (selected == 1)
        updateFileInfo(rendo::Cast<rendo::FolderItem>(m_fileList->RowTag(m_fileList->ListIndex())),
                       m_fileInfo);
    if (VqQLPreviewController::visible())
        VqQLPreviewController::reloadData();
    m_SegmentedButton1->SegmentAt(reveal)->setEnabled(selected == 1);
    for (std::int64_t index = quickLook; index <= remove; ++index)
        m_SegmentedButton1->SegmentAt(index)->setEnabled(selected > 0);
}

void pageFiles::fileList_DropObject(const rendo::Ref<rendo::DragItem>& drag) {
    for (const auto& item : KIVO::folderitems(drag, false))
        addFile(item);
    showNoticeWhenEmpty();
}

// Space shows or hides the Quick Look panel and goes no further.
bool pageFiles::fileList_KeyDown(const rendo::String& key) {
    if (key.str().size() != 1 || key.str().front() != char(kSpaceCharacter))
        return false;
    VqQLPreviewController::togglePanel();
    return true;
}

void pageFiles::fileInfo_Open() {
    id scrollView = objc::toId(m_fileInfo->Handle());
    objc::send<void>(scrollView, "setDrawsBackground:"_sel, NO);
    objc::send<void>(scrollView, "setBorderType:"_sel, NSUInteger(0));
}

// Images without titles, tooltips, the menu mark on share; only add is enabled at first.
void pageFiles::SegmentedButton1_Open() {
    id bar = objc::toId(m_SegmentedButton1->Handle());
    for (std::size_t index = 0; index < kBarSegments.size(); ++index) {
        const BarSegment& segment = kBarSegments[index];
        objc::send<void>(
            bar, "setImage:forSegment:"_sel,
            AppKit::NSImageWithSymbolNameAndFallBack(segment.symbol, segment.description, segment.fallback),
            NSInteger(index));
    }
    for (std::int64_t index = 0; index < m_SegmentedButton1->SegmentCount(); ++index) {
        const auto segment = m_SegmentedButton1->SegmentAt(index);
        segment->setEnabled(index == add);
        segment->setCaption("");
        objc::send<void>(bar, "setImageScaling:forSegment:"_sel, NSInteger(0), NSInteger(index));
    }
    for (std::size_t index = 0; index < kBarSegments.size(); ++index)
        m_SegmentedButton1->SegmentAt(std::int64_t(index))->setTooltip(kBarSegments[index].tooltip);
    objc::send<void>(bar, "setShowsMenuIndicator:forSegment:"_sel, YES, NSInteger(share));
}

void pageFiles::SegmentedButton1_Pressed(std::int64_t segmentIndex) {
    switch (segmentIndex) {
    case add:
        return openImportPanel();
    case reveal:
        return KIVO::showInFinder(rendo::New<rendo::FolderItem>(
            m_fileList->CellTextAt(m_fileList->ListIndex(), 1), rendo::PathModes::Native, false));
    case quickLook:
        return VqQLPreviewController::togglePanel();
    case share:
        return shareSelectedItems();
    case exportIcon:
        if (auto* host = dynamic_cast<demoPageHost*>(m_SegmentedButton1->TrueWindow().get()))
            host->exportIconAsImage(AppKit::NSImage_withName("NSApplicationIcon"), "Application Icon");
        return;
    case remove:
        return confirmRemoval();
    default:
        return;
    }
}

void pageFiles::openImportPanel() {
    auto panel = rendo::New<bridge::NSOpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(true);
    panel->setAllowsMultipleSelection(true);
    panel->setPromptText("Select files or folders to import");
    panel->showWithin(
        std::static_pointer_cast<pageFiles>(shared_from_this()),
        bridge::NSOpenPanel::openPanelCallBack::WeakBind(
            std::static_pointer_cast<pageFiles>(shared_from_this()), &pageFiles::selectedFilesToImport));
}

void pageFiles::confirmRemoval() {
    auto popover = rendo::New<VqConfirmDeletePopover>();
    popover->setAnimates(KIVO::animationUse(rendo::App()));
    popover->setAutoClose(VqPopover::autoCloseValue::transient);
    popover->setMessage(rendo::String("Are you sure you wish to remove ") +
                        (m_fileList->SelectedRowCount() == 1 ? "this item" : "all of the selected items") +
                        "?");
    popover->setExplaination(VqConfirmDeletePopover::kCaptionCannotBeUndone(""));
    popover->tag = "removeFiles";
    popover->deleteButton()->setCaption("Remove");
    popover->action = VqConfirmDeletePopover::confirmDeleteDelegate::WeakBind(
        std::static_pointer_cast<pageFiles>(shared_from_this()), &pageFiles::deleteConfirmed);
    popover->showForControl(m_SegmentedButton1);
}

// Copy and Paste, each followed by a separator, where they would do something.
bool pageFiles::fileList_ConstructContextualMenu(const rendo::Ref<rendo::MenuItem>& base) {
    const auto addItem = [&](const char* text, const char* tag) {
        base->AddMenu(rendo::New<rendo::MenuItem>(text, tag));
        base->AddMenu(rendo::New<rendo::MenuItem>("-"));
    };
    if (m_fileList->SelectedRowCount() > 0)
        addItem("Copy", "copy");
    auto clipboard = rendo::New<rendo::Clipboard>();
    if (KIVO::folderitemAvailable(clipboard))
        addItem("Paste", "paste");
    clipboard->Close();
    return true;
}

bool pageFiles::fileList_ContextualMenuAction(const rendo::Ref<rendo::MenuItem>& hitItem) {
    if (!hitItem)
        return false;
    const rendo::String tag = hitItem->Tag().IsNull() ? rendo::String() : hitItem->Tag().StringValue();
    if (tag == "copy")
        copySelectedFiles();
    else if (tag == "paste")
        pasteFiles();
    showNoticeWhenEmpty();
    return true;
}

void pageFiles::copySelectedFiles() {
    std::vector<rendo::Ref<rendo::FolderItem>> files;
    for (std::int64_t row : selectedRows())
        files.push_back(rendo::Cast<rendo::FolderItem>(m_fileList->RowTag(row)));
    auto clipboard = rendo::New<rendo::Clipboard>();
    KIVO::setFolderitems(clipboard, files);
    clipboard->Close();
}

void pageFiles::pasteFiles() {
    auto clipboard = rendo::New<rendo::Clipboard>();
    const auto files = KIVO::folderitems(clipboard);
    clipboard->Close();
    for (const auto& file : files)
        addFile(file);
}

// The list ends at the splitter and the report starts after it, its right edge kept (a width never
// below 0); the notice stays 20 points inside the list.
void pageFiles::VqWindowSplitter1_moving() {
    m_fileList->setWidth(m_VqWindowSplitter1->Left() - m_fileList->Left());
    m_bundleAdditionsNotice->setWidth(m_fileList->Width() - 2 * kNoticeInset);
    const int right = int(KIVO::right(m_fileInfo));
    m_fileInfo->setLeft(int(KIVO::right(m_VqWindowSplitter1)));
    m_fileInfo->setWidth(std::max(right - m_fileInfo->Left(), 0));
}

// The selected row numbered `index`, counted from 0 in row order; 0 past the last.
std::int64_t pageFiles::QuickLookData_itemAtIndex(std::int64_t index) {
    const std::vector<std::int64_t> rows = selectedRows();
    if (index < 0 || index >= std::int64_t(rows.size()))
        return 0;
    return objc::toInteger(fileURLOfRow(rows[std::size_t(index)]));
}
