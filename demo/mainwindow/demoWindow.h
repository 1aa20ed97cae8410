#pragma once

// demoWindow: the application's document window and its page browser, a shell around its parts. Left
// lies a 222-point sidebar (a search field over the source list of demo pages); over the title bar the
// toolbar and the partial toolbar; right of the sidebar the page panel PagePanel1 fills the content
// area, one panel per kind of page:
//
// | panel | shows                                                      | kept by            |
// |-------|------------------------------------------------------------|--------------------|
// | 0     | the start page: drop target, caption, icon, file report    | demoStartPage      |
// | 1     | (empty: the page containers lie in panel 4's scroller)     |                    |
// | 2     | the information rows (VqStackView1)                        | the window         |
// | 3     | the stack-view demo (VqStackView2 and its option controls) | demoStackViewPanel |
// | 4     | the page containers and the controls gallery, scrolled     | the window         |
// | 5     | the flex-view pages (VqFlexView1)                          | the window         |
//
// Every page larger than the page area scrolls: the fixed panels 0 and 3 lie in documents of scroll
// views of their own, the page containers in panel 4's, the items in the flex view.
//
// The sidebar is demoSidebarPanel's, the toolbars demoToolbarPanel's and the export options
// demoExportPanel's. Each part makes its controls, keeps them and handles their events; the window
// keeps the page area, page switching, the document, the restoration record, closing, the menus and
// its native window's callbacks, and answers for its parts: each control has an accessor of its name
// here, and the calls others make of a part (displayPage, updateLayout, toolbarConfigure,
// exportIconAsImage, ...) are the window's too.
//
// The window is built hidden: settings (Layout), then 38 controls in a fixed order with their
// initial values, each part making its run of them in turn, then every part's handlers; opening
// raises the controls' Open events, then the window's. Controls designed out of sight (the partial
// toolbar and its children, scrollDocument, ProgressWheel1) are moved or embedded later by the code
// that uses them. What the first window does not show waits until it is needed, so that the window
// shows sooner: the export options (the 39th control) until first asked for, the stack-view demo's
// rows until their panel first shows.
//
// Handlers of control events are members of the control's keeper named control_Event that take the
// event's own arguments, attached with one line each in its attachHandlers:
//
//     handle(m_sourceList->Change, this, &demoSidebarPanel::sourceList_Change);

#include "app/restoration/VqRestorableWindow.h"
#include "bridge/core/AppKitTypes.h"
#include "bridge/hooks/NSWindowDelegates.h"
#include "demo/mainwindow/demoPageID.h"
#include "demo/mainwindow/documentState.h"
#include "demo/pages/demoPageHost.h"
#include "platform/rendo/ui/Window.h"

#include <memory>
#include <vector>

class NSSavePanel;
namespace KIVO {
class NSSearchField;
class NSWindowCloseAnimation;
} // namespace KIVO
class VqFakeWindowTitle;
class VqFlexView;
class VqFlexViewItem;
class VqPartialToolbar;
class VqScrollView;
class VqSidebar;
class VqSourceList;
class VqSplashScreenDragHelper;
class VqStackView;
class VqStackViewItem;
class VqSwitch;
class VqWallpaperConcealer;
class demoExportPanel;
class demoSidebarPanel;
class demoStackViewPanel;
class demoStartPage;
class demoToolbarPanel;
class demoWindowToolbar;
class iconExporterPanel;
namespace bridge {
class OSObject;
class RendoToolbarDelegate;
class folderitemReference;
} // namespace bridge
namespace rendo {
class ApplicationMenuItem;
class Canvas;
class CheckBox;
class ContainerControl;
class FolderItem;
class ImageWell;
class JSONItem;
class Label;
class MenuItem;
class PagePanel;
class PopupMenu;
class PrefsMenuItem;
class ProgressWheel;
class QuitMenuItem;
class SegmentedButton;
class TextArea;
} // namespace rendo

class demoWindow : public rendo::Window,
                   public VqRestorableWindow,
                   public NSWindowDelegates::NSWindowDelegate,
                   public demoPageHost {
public:
    demoWindow();
    ~demoWindow() override;

    // Controls, in the order the window creates them.
    const rendo::Ref<KIVO::NSWindowCloseAnimation>& closeAnimation() const { return m_closeAnimation; }
    const rendo::Ref<VqSidebar>& sidebar() const;
    const rendo::Ref<KIVO::NSSearchField>& sidebarSearch() const;
    const rendo::Ref<VqScrollView>& sourceBarScrollView() const;
    const rendo::Ref<VqSourceList>& sourceList() const;
    const rendo::Ref<demoWindowToolbar>& demoWindowToolbar1() const;
    const rendo::Ref<VqPartialToolbar>& partialToolie() const;
    const rendo::Ref<VqFakeWindowTitle>& fakeWindowTitle() const;
    const rendo::Ref<KIVO::NSSearchField>& NSSearchField1() const;
    const rendo::Ref<rendo::SegmentedButton>& editView() const;
    const rendo::Ref<rendo::PopupMenu>& tbThemeSelector() const;
    const rendo::Ref<bridge::RendoToolbarDelegate>& toolbarDelegate() const;
    const rendo::Ref<VqSplashScreenDragHelper>& VqSplashScreenDragHelper1() const;
    const rendo::Ref<rendo::Label>& splashLabel() const;
    const rendo::Ref<rendo::ImageWell>& splashIcon() const;
    const rendo::Ref<rendo::TextArea>& splashInfo() const;
    const rendo::Ref<VqStackView>& VqStackView1() const { return m_VqStackView1; }
    const rendo::Ref<rendo::CheckBox>& SVBorder() const;
    const rendo::Ref<VqStackView>& VqStackView2() const;
    const rendo::Ref<rendo::PopupMenu>& SVBackground() const;
    const rendo::Ref<rendo::PopupMenu>& SVAnimation() const;
    const rendo::Ref<rendo::CheckBox>& SVAnimates() const;
    const rendo::Ref<rendo::PopupMenu>& SVAnimationTiming() const;
    const rendo::Ref<rendo::PopupMenu>& SVInsertAnimation() const;
    const rendo::Ref<rendo::Label>& Label1() const;
    const rendo::Ref<VqSwitch>& solidWindow() const { return m_solidWindow; }
    const rendo::Ref<VqScrollView>& scrollViewOnPagePanel() const { return m_scrollViewOnPagePanel; }
    const rendo::Ref<rendo::Canvas>& scrollDocument() const { return m_scrollDocument; }
    const rendo::Ref<rendo::ProgressWheel>& ProgressWheel1() const { return m_ProgressWheel1; }
    const rendo::Ref<iconExporterPanel>& iconExporterPanel1() const;

    // The window's parts, each keeping its controls and their handlers.
    demoStartPage& startPage() const { return *m_startPage; }
    demoExportPanel& exportPanel() const { return *m_exportPanel; }
    demoSidebarPanel& sidebarPanel() const { return *m_sidebarPanel; }
    demoToolbarPanel& toolbarPanel() const { return *m_toolbarPanel; }
    demoStackViewPanel& stackViewPanel() const { return *m_stackViewPanel; }

    // Lays the start page out (demoStartPage::updateLayout) and fits the stack-view demo and the
    // hosted page to the page area.
    virtual void updateLayout();
    // How far the chrome reaches down over the page panel: pages place their content below it.
    int pageTopInset() const;

    // True while the window drives itself: during the first row's selection in Open and while a
    // restoration record is applied. Page switching reads it to build pages without animation.
    bool isUpdating() const { return updating; }

    // Pages (demoWindowPages.cpp; what each page is made of: demoPages.h). The sidebar's selection is
    // the only road to a page: its change handler calls displayPage with the selected row's tag.
    using pageID = demoPageID;
    // The page container shown now (the controls gallery too), in scrollDocument; Nil at first. A
    // new one closes it.
    rendo::Ref<rendo::ContainerControl> currentContainer;
    // The text areas page's settings: made empty on the first visit, then the same object for every
    // later text areas page.
    rendo::Ref<rendo::JSONItem> taSettings;
    // Puts the page in the page area, replacing only the last page of its form; an identifier outside
    // 0 ... 23 changes no page. Either way the flex view is reset to 12-point spacing, space-evenly.
    virtual void displayPage(pageID page);
    // Appends the information page's rows, new and not embedded, in display order.
    void displayPageSystemInfo(std::vector<rendo::Ref<VqStackViewItem>>& rows);
    void PagePanel1_Change();

    // Document model: one plain-text document, its unsaved-changes state and its autosave file
    // (demoWindowDocument.cpp); the restoration record (demoWindowRestoration.cpp).
public:
    documentState state() const { return m_state; }
    // Also sets the window's ContentsChanged: False for saved, True for modified and autosaved.
    void setState(documentState state);
    // The document's file, by the path it had when it was set (a later move is not followed); Nil
    // for an untitled document.
    rendo::Ref<rendo::FolderItem> file() const;
    // Makes the file the window's document: its NSDocument, its display name as title and, unless
    // windows are being restored at launch, an entry in Open Recent. NilObjectException for Nil.
    void setFile(const rendo::Ref<rendo::FolderItem>& file);

    // Reads the file through, without keeping it (the window holds no contents); False with "Failed to
    // read file: <error number> <message>" for a file that cannot be read or is no regular file.
    virtual bool openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);
    // Writes the document to the file: makes it exist (empty when missing; an existing file stays as
    // it is). False with the reason when that fails.
    virtual bool writeData(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);
    // Saves a modified document in place, or else into the autosave folder as "<Title> (n).text";
    // True when nothing needed writing or the document was written, else False with the reason.
    virtual bool autoSave(rendo::String& error);
    // Saves to the file, or with Nil to the file a save dialog on this window asks for; True when the
    // save is done. A failure is shown as "Unable to save the file"; a cancelled dialog answers False.
    virtual bool performSaveWithDialog(rendo::Ref<rendo::FolderItem> file);

    // VqRestorableWindow
    rendo::Ref<rendo::JSONItem> storeData() override;
    rendo::String classIdentifier() override { return "demoWindow"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>& data, bool& closeIt) override;
    bool doNotRestore() override { return false; }

protected:
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onResized() override { updateLayout(); }
    void onResizing() override { updateLayout(); }

private:
    // Chooses the autosave file when there is none yet; False with the reason when the system has no
    // autosave folder.
    bool ensureAutoSaveFile(rendo::String& error);
    void removeAutoSaveFile();
    void adoptAutoSaveFile(const rendo::String& nativePath);

    documentState m_state { documentState::saved };
    rendo::Ref<bridge::folderitemReference> m_file;
    // The window's NSDocument; AppKit leaves keeping it to whoever made it.
    rendo::Ref<bridge::OSObject> m_document;
    rendo::Ref<rendo::FolderItem> m_autoSaveFile;

    // Restoration record: the sidebar's page and the stack-view panel's settings
    // (demoWindowRestoration.cpp).
    void storePanelSettings(rendo::JSONItem& record) const;
    void restorePanelSettings(const rendo::JSONItem& data);

    // Closing: CancelClose and the ask-to-save sheet (demoWindowClosing.cpp). While the sheet shows,
    // m_currentAlert holds its alert, tagged 2 when the close comes from a quit, else 1.
protected:
    bool onCancelClose(bool appQuitting) override;

private:
    void showAskToSaveSheet(bool appQuitting);
    // The sheet's answer: 1000 saves, 1002 discards and closes, 1001 and below 1000 keep the window.
    void askToSaveCompletionHandler(AppKit::NSModalResponse response);
    bool askToSaveAnswerCloses(AppKit::NSModalResponse response);
    rendo::Ref<bridge::OSObject> m_currentAlert;

    friend struct demoWindowTesting;

    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;

    // Construction: the window's settings, then its controls in table order (demoWindowControls.cpp).
    void Layout();
    void CreateControls();
    void createStackViewControls();
    void createPanelViews();
    void createParkedControls();

    // Every handler the window and its parts attach, by control in creation order.
    void attachHandlers();

    // Pages: placing what displayPage made (demoWindowPages.cpp).
    void displayGallery(int topInset);
    void embedPageContainer(const rendo::Ref<rendo::ContainerControl>& container, int topInset);
    void hostPage(const rendo::Ref<rendo::ContainerControl>& page, int topInset, bool stretches);
    void fitHostedPage();
    int defaultPageAreaWidth() const;
    void followPageTopInset(int topInset);
    void showPageRows(const std::vector<rendo::Ref<VqStackViewItem>>& rows, int topInset);
    void showPageItems(const std::vector<rendo::Ref<VqFlexViewItem>>& items, int topInset);
    void itemsLeftScreen();

    const rendo::Ref<rendo::PagePanel>& PagePanel1() const { return m_PagePanel1; }
    const rendo::Ref<VqFlexView>& VqFlexView1() const { return m_VqFlexView1; }
    const rendo::Ref<VqWallpaperConcealer>& VqWC() const { return m_VqWC; }

    bool updating { false };
    // The hosted page's size as it was made, and whether it stretches beyond it (hostPage).
    int m_pageDesignWidth { 0 };
    int m_pageDesignHeight { 0 };
    bool m_pageStretches { false };

    rendo::Ref<KIVO::NSWindowCloseAnimation> m_closeAnimation;
    std::unique_ptr<demoSidebarPanel> m_sidebarPanel;
    std::unique_ptr<demoToolbarPanel> m_toolbarPanel;
    rendo::Ref<rendo::PagePanel> m_PagePanel1;
    std::unique_ptr<demoStartPage> m_startPage;
    rendo::Ref<VqStackView> m_VqStackView1;
    std::unique_ptr<demoStackViewPanel> m_stackViewPanel;
    rendo::Ref<VqFlexView> m_VqFlexView1;
    rendo::Ref<VqSwitch> m_solidWindow;
    rendo::Ref<VqScrollView> m_scrollViewOnPagePanel;
    rendo::Ref<rendo::Canvas> m_scrollDocument;
    rendo::Ref<VqWallpaperConcealer> m_VqWC;
    rendo::Ref<rendo::ProgressWheel> m_ProgressWheel1;
    std::unique_ptr<demoExportPanel> m_exportPanel;

    // The partial toolbar following the information rows' scrolling (demoWindowCallbacks.cpp).
public:
    void VqStackView1_scrollChanged();

    // The toolbar's set-up (demoToolbarPanel::toolbarConfigure), the page area's views and window
    // callbacks (demoWindowCallbacks.cpp). The window hears its native window's callbacks from Open
    // to Close.
public:
    void toolbarConfigure();
    void VqFlexView1_Open();
    void VqFlexView1_scrollchanged() {}
    // Only an icon grid's header draws its line while it is the sticky one.
    void VqFlexView1_headerChanged(rendo::Ref<VqFlexViewItem> oldHeader,
                                   rendo::Ref<VqFlexViewItem> newHeader);
    void solidWindow_Action();
    void VqWC_updated();

    // NSWindowDelegate
    void NSWindow_didChangeOcclusionState(std::int64_t window) override;
    void NSWindow_didChangeScreen(std::int64_t window) override;
    void NSWindow_willEnterFullScreen(std::int64_t) override {}
    void NSWindow_willExitFullScreen(std::int64_t) override {}
    void NSWindow_willMove(std::int64_t) override {}
    void NSWindow_willStartLiveResize(std::int64_t) override {}
    void NSWindow_willPositionSheetUsingRect(std::int64_t window, std::int64_t sheet,
                                             Foundation::NSRect& rect) override;
    void NSWindow_willUseFullScreenPresentationOptions(std::int64_t, std::uint64_t&) override {}
    void NSWindow_newWindowForTab(std::int64_t window) override;

protected:
    void onClose() override;

private:
    void NSWindow_didBecomeMain(std::int64_t) override {}
    void NSWindow_didResignMain(std::int64_t) override {}

    // Menus: the window's menu commands (registered by AddMenuHandlers, names matched without regard
    // to case), the manually enabled items it enables while frontmost, and its title following the
    // document file's display name.
public:
    void AddMenuHandlers();
    // "<title without its last extension> (copy)", the title of a duplicate.
    static rendo::String duplicateTitle(const rendo::String& title);
    // Every item of the window's menu bar by the name it was built under (however it was renamed
    // since), found anywhere in the bar's tree and typed as its class; Nil when the bar holds none
    // (the tab items on a desktop without window tabs). Menus Help, Window, View, Edit, File; each
    // menu first, then its items from last to first.
    rendo::Ref<rendo::MenuItem> HelpMenu() const;
    rendo::Ref<rendo::MenuItem> HelpApphelp() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator3() const;
    rendo::Ref<rendo::MenuItem> HelpVisitpublishersWebsite() const;
    rendo::Ref<rendo::MenuItem> HelpContactpublisher() const;
    rendo::Ref<rendo::ApplicationMenuItem> UntitledSeparator2() const;
    rendo::Ref<rendo::ApplicationMenuItem> HelpAboutAppName() const;
    rendo::Ref<rendo::MenuItem> WindowMenu() const;
    rendo::Ref<rendo::MenuItem> ViewMenu() const;
    rendo::Ref<rendo::MenuItem> ViewEnterFullScreen() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator1() const;
    rendo::Ref<rendo::MenuItem> ViewRefresh() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator4() const;
    rendo::Ref<rendo::MenuItem> ViewMergeAllWindows() const;
    rendo::Ref<rendo::MenuItem> ViewMoveTabtoWindow() const;
    rendo::Ref<rendo::MenuItem> ViewPreviousTab() const;
    rendo::Ref<rendo::MenuItem> ViewNextTab() const;
    rendo::Ref<rendo::MenuItem> EditMenu() const;
    rendo::Ref<rendo::PrefsMenuItem> EditPreferences() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator6() const;
    rendo::Ref<rendo::MenuItem> EditShowFonts() const;
    rendo::Ref<rendo::MenuItem> EditAddLink() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator7() const;
    rendo::Ref<rendo::MenuItem> EditFindNext() const;
    rendo::Ref<rendo::MenuItem> EditFind() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator0() const;
    rendo::Ref<rendo::MenuItem> EditSelectAll() const;
    rendo::Ref<rendo::MenuItem> EditSeparator2() const;
    rendo::Ref<rendo::MenuItem> EditClear() const;
    rendo::Ref<rendo::MenuItem> EditPasteandMatchStyle() const;
    rendo::Ref<rendo::MenuItem> EditPaste() const;
    rendo::Ref<rendo::MenuItem> EditCopy() const;
    rendo::Ref<rendo::MenuItem> EditCut() const;
    rendo::Ref<rendo::MenuItem> EditSeparator1() const;
    rendo::Ref<rendo::MenuItem> EditUndo() const;
    rendo::Ref<rendo::MenuItem> FileMenu() const;
    rendo::Ref<rendo::MenuItem> FileShowInFinder() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator5() const;
    rendo::Ref<rendo::QuitMenuItem> FileQuit() const;
    rendo::Ref<rendo::MenuItem> FileSaveAs() const;
    rendo::Ref<rendo::MenuItem> FileDuplicate() const;
    rendo::Ref<rendo::MenuItem> FileSave() const;
    rendo::Ref<rendo::MenuItem> FileCloseAll() const;
    rendo::Ref<rendo::MenuItem> FileClose() const;
    rendo::Ref<rendo::MenuItem> UntitledSeparator() const;
    rendo::Ref<rendo::MenuItem> FileOpenRecent() const;
    rendo::Ref<rendo::MenuItem> FileOpen() const;
    rendo::Ref<rendo::MenuItem> FileNew() const;
    bool _FileClose_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _ViewPreviousTab_Action();
    bool _ViewMoveTabtoWindow_Action();
    bool _ViewNextTab_Action();
    bool _fileShowInFinder_Action();
    bool _FileDuplicate_Action();
    bool _EditPasteAndMatchStyle_Action();

protected:
    void onEnableMenuItems() override;
    void onActivate() override;

private:
    template <typename T> rendo::Ref<T> menuItemNamed(const char* name) const;
    bool isInTabGroup() const;
    bool sendToNativeWindow(SEL selector);

    // Image export (demoExportPanel).
public:
    void exportIconAsImage(id image, const rendo::String& name) override;
    // The export sheet's callback (demoExportPanel::exportPanelCompleted).
    void exportPanelCompleted(NSInteger response, const rendo::Ref<NSSavePanel>& panel);
    const rendo::Ref<rendo::JSONItem>& exportIconLastSettings() const;
    void setExportIconLastSettings(const rendo::Ref<rendo::JSONItem>& settings);

    // Replaces splashInfo's text with the report on the file (demoStartPage::updateFileInfo).
    void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& area);
};
