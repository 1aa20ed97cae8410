#include "demo/pages/devtools/pasteboardPeeker.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Formatting.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/DragItem.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 400;
constexpr int kListTop = 52;
// The lists keep clear of the page's edges by a little more than a focus ring's width: at the edges
// their rings, and the type list's right side, were cut.
constexpr int kListMargin = 4;
constexpr std::int64_t kBoxTypeCustom = 4;
const rendo::String kFileURLType = "public.file-url";

template <class List>
rendo::Ref<List> makeList(const char* name, int left, int width, std::int64_t tabIndex) {
    auto list = KIVO::makeNamedChild<List>(name, left, kListTop, width, 148);
    list->setColumnCount(1);
    list->setHasHeader(false);
    list->setDefaultRowHeight(20);
    list->setHasBorder(true);
    list->setScrollBarVertical(true);
    list->setRequiresSelection(true);
    list->setSelectionType(rendo::Listbox::SelectionTypes::Single);
    list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
    list->setRowStyle(VqListboxForAqua::rowStyleValues::Wide);
    list->setScrollbarStyle(VqListboxForAqua::ScrollerStyle::Automatic);
    list->setTabIndex(tabIndex);
    return list;
}

// The selected row's text; empty for none.
rendo::String selectedText(const VqListboxForAqua& list) {
    return list.ListIndex() < 0 ? rendo::String() : list.CellTextAt(list.ListIndex(), 0);
}

// Path, type description and size of the file the item's "public.file-url" names.
rendo::String fileURLInformation(id item) {
    id text = objc::send<id>(item, "stringForType:"_sel, Foundation::NSString(kFileURLType));
    id url =
        text ? objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSURL")), "URLWithString:"_sel, text)
             : nil;
    if (!url)
        return "Failed to resolve file URL";
    auto file = rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel)),
                                              rendo::PathModes::Native, false);
    // The clipboard may name a file that has gone since it was copied: the reason shows in its place.
    try {
        return file->NativePath() + rendo::EndOfLine() + KIVO::UTIDescription(file) + rendo::EndOfLine() +
               KIVO::formatBytes(std::uint64_t(std::max<std::int64_t>(file->Length(), 0)), ".00");
    } catch (const rendo::IOException& error) {
        return file->NativePath() + rendo::EndOfLine() + error.Message();
    }
}

// A type's data as the dump reads it: the pasteboard's NSData itself, kept alive and read a row at a
// time. A copy for the viewer made a 100 MB text cost 450 MB at the peak.
class DataBytes final : public HEXViewer::Bytes {
public:
    explicit DataBytes(id data)
        : m_data(rendo::New<bridge::OSObject>(data))
        , m_size(std::int64_t(objc::send<NSUInteger>(data, "length"_sel))) {}

    std::int64_t size() const override { return m_size; }
    rendo::String read(std::int64_t offset, std::int64_t length) const override {
        const auto* bytes = static_cast<const char*>(objc::send<const void*>(m_data->Handle(), "bytes"_sel));
        return rendo::String(std::string(bytes + offset, std::size_t(length)), rendo::TextEncoding::None);
    }

private:
    rendo::Ref<bridge::OSObject> m_data;
    std::int64_t m_size;
};

} // namespace

pasteboardPeeker::pasteboardPeeker() {
    setWidth(kPageWidth);
    setHeight(kPageHeight);
    setTransparent(true);
    CreateControls();
}

void pasteboardPeeker::CreateControls() {
    m_hexViewerBackground = KIVO::makeNamedChild<rendo::GroupBox>("hexViewerBackground", 0, -153, 100, 100);
    m_hexViewerBackground->setCaption("Untitled");
    m_hexViewerBackground->setVisible(false);
    m_hexViewerBackground->setTabIndex(8);
    KIVO::setLocks(*m_hexViewerBackground, true, true, true, true);
    AddControl(m_hexViewerBackground);

    m_resetButton = KIVO::makeNamedChild<rendo::PushButton>("resetButton", 20, 22, 100, 18);
    m_resetButton->setCaption("Show Clipboard");
    m_resetButton->setEnabled(false);
    m_resetButton->setTabIndex(5);
    KIVO::setLocks(*m_resetButton, true, true, false, false);
    AddControl(m_resetButton);

    m_typeList = makeList<VqListboxForAqua>("typeList", 100, kPageWidth - kListMargin - 100, 0);
    KIVO::setLocks(*m_typeList, true, true, true, false);
    AddControl(m_typeList);

    m_HEXViewer1 = KIVO::makeNamedChild<HEXViewer>("HEXViewer1", 0, 201, 585, 199);
    m_HEXViewer1->setTransparent(true);
    m_HEXViewer1->setAllowFocus(false);
    m_HEXViewer1->setTabIndex(1);
    KIVO::setLocks(*m_HEXViewer1, true, true, true, true);
    AddControl(m_HEXViewer1);

    m_vScroller = KIVO::makeNamedChild<KIVO::NSScroller>("vScroller", 584, 201, 16, 199);
    m_vScroller->setMinimum(0);
    m_vScroller->setMaximum(100);
    m_vScroller->setLineStep(1);
    m_vScroller->setPageStep(20);
    m_vScroller->setLiveScroll(true);
    m_vScroller->setStyle(KIVO::NSScroller::Style::Automatic);
    m_vScroller->setTabIndex(2);
    KIVO::setLocks(*m_vScroller, false, true, true, true);
    AddControl(m_vScroller);

    m_itemList = makeList<VqListboxForAqua>("itemList", kListMargin, 102 - kListMargin, 3);
    KIVO::setLocks(*m_itemList, true, true, false, false);
    AddControl(m_itemList);

    m_VqWindowSplitter1 = KIVO::makeNamedChild<VqWindowSplitter>("VqWindowSplitter1", 0, 192, 585, 16);
    m_VqWindowSplitter1->setDirection(VqWindowSplitter::directionValue::northSouth);
    m_VqWindowSplitter1->minValue = 0;
    m_VqWindowSplitter1->maxValue = 32000;
    m_VqWindowSplitter1->style = VqWindowSplitter::splitterStyle::none;
    m_VqWindowSplitter1->edge = VqWindowSplitter::splitterEdgeValue::center;
    m_VqWindowSplitter1->setTabIndex(4);
    KIVO::setLocks(*m_VqWindowSplitter1, true, true, true, false);
    AddControl(m_VqWindowSplitter1);

    m_additionalInformation =
        KIVO::makeNamedChild<rendo::TextArea>("additionalInformation", 0, 400, 601, 100);
    m_additionalInformation->setVisible(false);
    m_additionalInformation->setReadOnly(true);
    m_additionalInformation->setMultiline(true);
    m_additionalInformation->setFontName("Menlo");
    m_additionalInformation->setFontSize(11);
    m_additionalInformation->setHasBorder(true);
    m_additionalInformation->setHasVerticalScrollbar(true);
    m_additionalInformation->setStyled(true);
    m_additionalInformation->setTabIndex(6);
    KIVO::setLocks(*m_additionalInformation, true, false, true, true);
    AddControl(m_additionalInformation);

    m_Label1 = KIVO::makeNamedChild<rendo::Label>("Label1", 132, 20, 336, 20);
    m_Label1->setText("Drag an item here to view it's contents");
    m_Label1->setTextAlignment(rendo::TextAlignments::Center);
    m_Label1->setTextFont("SmallSystem");
    m_Label1->setTabIndex(7);
    KIVO::setLocks(*m_Label1, true, true, true, false);
    AddControl(m_Label1);

    m_hexViewerBackground->Open = [this] { hexViewerBackground_Open(); };
    m_resetButton->Action = [this] { resetButton_Action(); };
    m_itemList->Change = [this] { itemList_Change(); };
    m_typeList->Change = [this] { typeList_Change(); };
    m_itemList->KeyDown = [this](rendo::String key) { return list_KeyDown(key); };
    m_typeList->KeyDown = [this](rendo::String key) { return list_KeyDown(key); };
    m_HEXViewer1->Open = [this] { m_HEXViewer1->setMyScrollbar(m_vScroller); };
    m_vScroller->ValueChanged = [this] { m_HEXViewer1->setScrollPosition(m_vScroller->value()); };
    m_vScroller->styleChanged = [this] { vScroller_styleChanged(); };
    m_VqWindowSplitter1->moving = [this] { VqWindowSplitter1_moving(); };
    m_VqWindowSplitter1->moveCompleted = [this] { VqWindowSplitter1_moveCompleted(); };
    m_VqWindowSplitter1->reset = [] {};
}

void pasteboardPeeker::onOpen() {
    showGeneralPasteboard();
    const std::int64_t stored = objc::send<NSInteger>(
        Foundation::NSUserDefaultsStandard(), "integerForKey:"_sel, Foundation::NSString(kSplitterKey));
    if (stored > 0 && stored < Height())
        m_VqWindowSplitter1->setCenterY(dividerCentreWithin(stored));
    AcceptFileDrop("????");
    ContainerControl::onOpen();
}

void pasteboardPeeker::onActivate() {
    updateItemList();
    ContainerControl::onActivate();
}

void pasteboardPeeker::showGeneralPasteboard() {
    id general =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSPasteboard")), "generalPasteboard"_sel);
    setPasteBoard(rendo::New<bridge::OSObject>(general));
}

void pasteboardPeeker::setPasteBoard(const rendo::Ref<bridge::OSObject>& pasteboard) {
    mpasteBoard = pasteboard;
    setTitle(Foundation::textOf(objc::send<id>(pasteboard->Handle(), "name"_sel)));
    lastChangeCount = -1000;
    updateItemList();
}

void pasteboardPeeker::updateItemList() {
    if (!mpasteBoard || objc::send<NSInteger>(mpasteBoard->Handle(), "changeCount"_sel) == lastChangeCount)
        return;
    auto self = weak_from_this();
    m_itemList->DeleteAllRows();
    m_typeList->DeleteAllRows();
    m_HEXViewer1->setData("");
    id items = objc::send<id>(mpasteBoard->Handle(), "pasteboardItems"_sel);
    const NSUInteger count = objc::send<NSUInteger>(items, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index) {
        m_itemList->AddRow("item " + rendo::Str(std::int64_t(index + 1)));
        m_itemList->setRowTagAt(m_itemList->LastAddedRowIndex(), rendo::New<bridge::OSObject>(objc::send<id>(
                                                                     items, "objectAtIndex:"_sel, index)));
        bridge::yieldToOtherThreads();
        if (self.expired())
            return;
    }
    if (m_itemList->ListCount() > 0)
        m_itemList->setListIndex(0);
    if (m_typeList->ListIndex() < 0)
        showInformation("");
    lastChangeCount = objc::send<NSInteger>(mpasteBoard->Handle(), "changeCount"_sel);
}

rendo::Ref<bridge::OSObject> pasteboardPeeker::selectedItem() const {
    if (m_itemList->ListIndex() < 0)
        return nullptr;
    return rendo::Cast<bridge::OSObject>(m_itemList->RowTagAt(m_itemList->ListIndex()));
}

void pasteboardPeeker::itemList_Change() {
    const auto item = selectedItem();
    if (!item)
        return;
    auto self = weak_from_this();
    m_typeList->DeleteAllRows();
    id types = objc::send<id>(item->Handle(), "types"_sel);
    const NSUInteger count = types ? objc::send<NSUInteger>(types, "count"_sel) : 0;
    for (NSUInteger index = 0; index < count; ++index) {
        m_typeList->AddRow(Foundation::textOf(objc::send<id>(types, "objectAtIndex:"_sel, index)));
        bridge::yieldToOtherThreads();
        if (self.expired())
            return;
    }
    if (m_typeList->ListCount() > 0)
        m_typeList->setListIndex(0);
}

void pasteboardPeeker::typeList_Change() {
    const auto item = selectedItem();
    if (m_typeList->ListIndex() < 0 || !item)
        return;
    const rendo::String type = selectedText(*m_typeList);
    id data = objc::send<id>(item->Handle(), "dataForType:"_sel, Foundation::NSString(type));
    if (data && objc::send<NSUInteger>(data, "length"_sel) > 0)
        m_HEXViewer1->setBytes(std::make_shared<DataBytes>(data));
    else
        m_HEXViewer1->setData(rendo::String());
    showInformation(type == kFileURLType ? fileURLInformation(item->Handle()) : rendo::String());
}

void pasteboardPeeker::showInformation(const rendo::String& text) {
    const bool shown = !text.IsEmpty();
    m_additionalInformation->setVisible(shown);
    const int height = Height() - m_HEXViewer1->Top() - (shown ? kInformationHeight : 0);
    m_HEXViewer1->setHeight(std::max(height, 0));
    m_vScroller->setHeight(m_HEXViewer1->Height());
    m_additionalInformation->setTop(int(KIVO::bottom(m_HEXViewer1)));
    m_additionalInformation->setText(text);
}

std::int64_t pasteboardPeeker::dividerCentreWithin(std::int64_t centre) const {
    const std::int64_t highest = kListTop + kMinimumPaneHeight;
    const std::int64_t information = m_additionalInformation->Visible() ? kInformationHeight : 0;
    const std::int64_t lowest = Height() - 1 - kMinimumPaneHeight - information;
    return std::max(highest, std::min(centre, lowest));
}

void pasteboardPeeker::VqWindowSplitter1_moving() {
    const std::int64_t centre = m_VqWindowSplitter1->centerY();
    if (const std::int64_t within = dividerCentreWithin(centre); within != centre) {
        m_VqWindowSplitter1->setCenterY(within);
        return;
    }
    m_itemList->setHeight(int(centre - m_itemList->Top()));
    m_typeList->setHeight(int(centre - m_typeList->Top()));
    const int bottom = int(KIVO::bottom(m_HEXViewer1));
    m_HEXViewer1->setTop(int(centre + 1));
    m_HEXViewer1->setHeight(bottom - m_HEXViewer1->Top());
    if (m_hexViewerBackground->Visible()) {
        m_hexViewerBackground->setTop(m_HEXViewer1->Top());
        m_hexViewerBackground->setHeight(m_HEXViewer1->Height());
    }
    m_vScroller->setTop(m_HEXViewer1->Top());
    m_vScroller->setHeight(m_HEXViewer1->Height());
}

void pasteboardPeeker::VqWindowSplitter1_moveCompleted() {
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setInteger:forKey:"_sel,
                     NSInteger(m_VqWindowSplitter1->centerY()), Foundation::NSString(kSplitterKey));
}

void pasteboardPeeker::vScroller_styleChanged() {
    const double edge = m_vScroller->overlaysContent() ? KIVO::right(m_vScroller) : m_vScroller->Left();
    m_HEXViewer1->setWidth(int(edge - m_HEXViewer1->Left()));
}

void pasteboardPeeker::hexViewerBackground_Open() {
    id box = objc::toId(m_hexViewerBackground->Handle());
    objc::send<void>(box, "setBoxType:"_sel, NSUInteger(kBoxTypeCustom));
    objc::send<void>(box, "setFillColor:"_sel,
                     objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "textBackgroundColor"_sel));
    objc::send<void>(box, "setBorderWidth:"_sel, CGFloat(0));
    m_hexViewerBackground->setLeft(m_HEXViewer1->Left());
    m_hexViewerBackground->setTop(m_HEXViewer1->Top());
    m_hexViewerBackground->setWidth(m_HEXViewer1->Width() + m_vScroller->Width());
    m_hexViewerBackground->setHeight(m_HEXViewer1->Height());
    m_hexViewerBackground->setVisible(true);
}

bool pasteboardPeeker::list_KeyDown(const rendo::String& key) {
    return m_HEXViewer1->handleKeyDown(key);
}

void pasteboardPeeker::onDropObject(rendo::Ref<rendo::DragItem> item, int action) {
    if (item && item->Handle() != 0) {
        id pasteboard = objc::send<id>(objc::toId(item->Handle()), "draggingPasteboard"_sel);
        if (pasteboard) {
            setPasteBoard(rendo::New<bridge::OSObject>(pasteboard));
            m_resetButton->setEnabled(true);
        }
    }
    ContainerControl::onDropObject(std::move(item), action);
}

void pasteboardPeeker::resetButton_Action() {
    showGeneralPasteboard();
    m_resetButton->setEnabled(false);
}

void pasteboardPeeker::onResized() {
    m_typeList->backgroundRebuild();
    m_itemList->backgroundRebuild();
    ContainerControl::onResized();
}

void pasteboardPeeker::onResizing() {
    m_typeList->backgroundRebuild();
    m_itemList->backgroundRebuild();
    ContainerControl::onResizing();
}
