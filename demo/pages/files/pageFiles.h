#pragma once

// pageFiles: the files page. Files and folders dropped on the list, chosen in the open panel or
// pasted are listed one row each (cell 0 the display name, cell 1 the native path, never shown; the
// row image the 16-point icon; the row tag the FolderItem), duplicates kept, in the order they came.
// Beside the list a report on the one selected row; above it an action bar of six segments: add,
// show in the file manager, Quick Look, share, export the application's icon and remove (after a
// confirmation). The list's contextual menu copies and pastes file URLs.
//
// The notice over the list shows exactly while the list is empty, set after every batch added and
// every removal. The page takes control of the Quick Look panel when the panel asks it (the page is
// registered from Open to Close), feeding it the selected rows' file URLs in row order; Space in the
// list shows or hides the panel.

#include "bridge/quicklook/VqQLPreviewController.h"
#include "bridge/quicklook/VqQLPreviewPanelDataSource.h"
#include "kit/lists/VqListboxForAqua.h"
#include "kit/windows/VqWindowSplitter.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <vector>

class VqConfirmDeletePopover;

namespace bridge {
class NSOpenPanel;
}

namespace rendo {
class MenuItem;
class PushButton;
} // namespace rendo

class pageFiles : public rendo::ContainerControl,
                  public VqQLPreviewController::VqQLPreviewControllerDelegate {
public:
    // The action bar's segments.
    enum Segment : std::int64_t { add = 0, reveal = 1, quickLook = 2, share = 3, exportIcon = 4, remove = 5 };

    pageFiles();

    const rendo::Ref<VqListboxForAqua>& fileList() const { return m_fileList; }
    const rendo::Ref<rendo::TextArea>& fileInfo() const { return m_fileInfo; }
    const rendo::Ref<rendo::Label>& bundleAdditionsNotice() const { return m_bundleAdditionsNotice; }
    const rendo::Ref<rendo::SegmentedButton>& SegmentedButton1() const { return m_SegmentedButton1; }
    const rendo::Ref<VqWindowSplitter>& VqWindowSplitter1() const { return m_VqWindowSplitter1; }
    const rendo::Ref<VqQLPreviewController::VqQLPreviewPanelDataSource>& QuickLookData() const {
        return m_QuickLookData;
    }

    // Appends one row for the file; touches neither the selection, the notice nor the report.
    void addFile(const rendo::Ref<rendo::FolderItem>& file);
    // Appends the report on the file to the area's text (FileInfoReport.h); never clears it.
    void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& area);
    // The open panel's answer: every item in order, then the notice.
    void selectedFilesToImport(const std::vector<rendo::Ref<rendo::FolderItem>>& items,
                               const rendo::Ref<bridge::NSOpenPanel>& panel);
    // The confirmation's answer: for its delete button alone, removes the selected rows from the last
    // up, then the notice.
    void deleteConfirmed(rendo::Ref<VqConfirmDeletePopover> popover, rendo::Ref<rendo::PushButton> button);
    // The sharing picker for the selected rows' file URLs, in row order, at the share segment.
    void shareSelectedItems();

    // The list's contextual menu: Copy and Paste where they would do something; the chosen item.
    bool fileList_ConstructContextualMenu(const rendo::Ref<rendo::MenuItem>& base);
    bool fileList_ContextualMenuAction(const rendo::Ref<rendo::MenuItem>& hitItem);

    bool Quicklook_acceptsPanelControl(std::int64_t panel) override;
    void Quicklook_beginPanelControl(std::int64_t panel) override;
    void Quicklook_endPanelControl(std::int64_t panel) override;

protected:
    void onOpen() override;
    void onClose() override;
    void onResized() override;
    void onResizing() override;

private:
    void createControls();
    void createActionBar();
    void connectHandlers();
    // The notice shows exactly while the list is empty.
    void showNoticeWhenEmpty();
    void keepNoticeCentred();
    std::vector<std::int64_t> selectedRows() const;
    id fileURLOfRow(std::int64_t row) const;

    void fileList_Change();
    void fileList_DropObject(const rendo::Ref<rendo::DragItem>& drag);
    bool fileList_KeyDown(const rendo::String& key);
    void fileInfo_Open();
    void SegmentedButton1_Open();
    void SegmentedButton1_Pressed(std::int64_t segmentIndex);
    void VqWindowSplitter1_moving();
    std::int64_t QuickLookData_itemAtIndex(std::int64_t index);
    void openImportPanel();
    void confirmRemoval();
    void copySelectedFiles();
    void pasteFiles();

    rendo::Ref<VqListboxForAqua> m_fileList;
    rendo::Ref<rendo::TextArea> m_fileInfo;
    rendo::Ref<rendo::Label> m_bundleAdditionsNotice;
    rendo::Ref<rendo::SegmentedButton> m_SegmentedButton1;
    rendo::Ref<VqWindowSplitter> m_VqWindowSplitter1;
    rendo::Ref<VqQLPreviewController::VqQLPreviewPanelDataSource> m_QuickLookData;
};
