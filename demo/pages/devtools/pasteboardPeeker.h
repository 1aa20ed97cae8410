#pragma once

// pasteboardPeeker: the Clipboard page (600 x 400 points). It lists the items of a pasteboard
// ("item 1", "item 2", ..., each row tagged with its item), the types of the selected item, and the
// raw bytes of the selected type in a hex viewer; for "public.file-url" it adds the file's path,
// type description and size in a text area that takes the dump's last 100 points, or "Failed to
// resolve file URL". It shows the general pasteboard, or after a drop of files the drop's pasteboard
// until "Show Clipboard" goes back. Assigning a pasteboard always rebuilds the lists; the page's
// window becoming active rebuilds them only when the pasteboard's changeCount moved.
//
// A north-south divider parts the lists from the dump. It keeps each of them at least
// kMinimumPaneHeight points high (the information area counted with the dump); its centre is
// stored under kSplitterKey when a move ends and read back, brought within those limits, when the
// page opens. The navigation keys typed in either list scroll the dump, and the list sees a key
// only when the dump could not follow it. Main thread only; the loops that fill the lists yield to
// the cooperative threads after each row.

#include "app/restoration/VqRestorableWindow.h"
#include "bridge/wrappers/OSObject.h"
#include "demo/pages/devtools/HEXViewer.h"
#include "kit/lists/VqListboxForAqua.h"
#include "kit/native/NSScroller.h"
#include "kit/windows/VqWindowSplitter.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class pasteboardPeeker : public rendo::ContainerControl, public VqRestorableWindow {
public:
    static constexpr const char* kSplitterKey = "NSPasteBoardPeeker_splitter";
    static constexpr int kMinimumPaneHeight = 20;
    static constexpr int kInformationHeight = 100;

    pasteboardPeeker();

    const rendo::Ref<bridge::OSObject>& pasteBoard() const { return mpasteBoard; }
    // Shows that pasteboard: Title from its name, and the lists rebuilt whatever its count.
    void setPasteBoard(const rendo::Ref<bridge::OSObject>& pasteboard);
    // Rebuilds the lists when the pasteboard's changeCount differs from lastChangeCount.
    void updateItemList();
    std::int64_t lastChangeCount = -1000;

    const rendo::Ref<rendo::GroupBox>& hexViewerBackground() const { return m_hexViewerBackground; }
    const rendo::Ref<rendo::PushButton>& resetButton() const { return m_resetButton; }
    const rendo::Ref<VqListboxForAqua>& typeList() const { return m_typeList; }
    const rendo::Ref<HEXViewer>& HEXViewer1() const { return m_HEXViewer1; }
    const rendo::Ref<KIVO::NSScroller>& vScroller() const { return m_vScroller; }
    const rendo::Ref<VqListboxForAqua>& itemList() const { return m_itemList; }
    const rendo::Ref<VqWindowSplitter>& VqWindowSplitter1() const { return m_VqWindowSplitter1; }
    const rendo::Ref<rendo::TextArea>& additionalInformation() const { return m_additionalInformation; }

    void hexViewerBackground_Open();
    void resetButton_Action();
    void itemList_Change();
    void typeList_Change();
    bool list_KeyDown(const rendo::String& key);
    void vScroller_styleChanged();
    void VqWindowSplitter1_moving();
    void VqWindowSplitter1_moveCompleted();

    // VqRestorableWindow: the page is never a window, so it is never recorded.
    rendo::Ref<rendo::JSONItem> storeData() override { return nullptr; }
    rendo::String classIdentifier() override { return "NSPasteboardPeeker"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>&, bool&) override {}
    bool doNotRestore() override { return false; }

protected:
    void onOpen() override;
    void onActivate() override;
    void onDropObject(rendo::Ref<rendo::DragItem> item, int action) override;
    void onResized() override;
    void onResizing() override;

private:
    void CreateControls();
    void showGeneralPasteboard();
    // The item of the selected item row; Nil for none.
    rendo::Ref<bridge::OSObject> selectedItem() const;
    // Shows the information text under the dump (hidden when empty) and sizes the dump to suit.
    void showInformation(const rendo::String& text);
    // The divider's centre within the limits that keep lists and dump kMinimumPaneHeight high.
    std::int64_t dividerCentreWithin(std::int64_t centre) const;

    rendo::Ref<bridge::OSObject> mpasteBoard;
    rendo::Ref<rendo::GroupBox> m_hexViewerBackground;
    rendo::Ref<rendo::PushButton> m_resetButton;
    rendo::Ref<VqListboxForAqua> m_typeList;
    rendo::Ref<HEXViewer> m_HEXViewer1;
    rendo::Ref<KIVO::NSScroller> m_vScroller;
    rendo::Ref<VqListboxForAqua> m_itemList;
    rendo::Ref<VqWindowSplitter> m_VqWindowSplitter1;
    rendo::Ref<rendo::TextArea> m_additionalInformation;
    rendo::Ref<rendo::Label> m_Label1;
};
