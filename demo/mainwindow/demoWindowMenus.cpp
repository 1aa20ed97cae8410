// The main window's menu commands: its nine handlers, the items it enables while it is frontmost,
// and its title following the document file's display name.

#include "demo/mainwindow/demoWindow.h"

#include "app/menus/MainMenuBar.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "kit/util/DocumentWindows.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Clipboard.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/textarea/TextArea.h"

namespace {

// AppKit's NSWindowTabbingModeDisallowed.
constexpr NSInteger kWindowMenusTabbingModeDisallowed = 2;
// Where a duplicate opens, from the window it copies.
constexpr int kDuplicateOffset = 20;

} // namespace

rendo::String demoWindow::duplicateTitle(const rendo::String& title) {
    return KIVO::nameWithoutExtension(title) + " (copy)";
}

void demoWindow::AddMenuHandlers() {
    const std::pair<const char*, bool (demoWindow::*)()> handlers[] = {
        { "FileClose", &demoWindow::_FileClose_Action },
        { "FileSave", &demoWindow::_FileSave_Action },
        { "FileSaveAs", &demoWindow::_FileSaveAs_Action },
        { "ViewPreviousTab", &demoWindow::_ViewPreviousTab_Action },
        { "ViewMoveTabtoWindow", &demoWindow::_ViewMoveTabtoWindow_Action },
        { "ViewNextTab", &demoWindow::_ViewNextTab_Action },
        { "fileShowInFinder", &demoWindow::_fileShowInFinder_Action },
        { "FileDuplicate", &demoWindow::_FileDuplicate_Action },
        { "EditPasteAndMatchStyle", &demoWindow::_EditPasteAndMatchStyle_Action },
    };
    for (auto [name, handler] : handlers)
        AddMenuHandler(name, [this, handler = handler] { return (this->*handler)(); });
}

template <typename T> rendo::Ref<T> demoWindow::menuItemNamed(const char* name) const {
    auto bar = MenuBar();
    return bar ? rendo::Cast<T>(menuBarItem(bar, name)) : nullptr;
}

rendo::Ref<rendo::MenuItem> demoWindow::HelpMenu() const {
    return menuItemNamed<rendo::MenuItem>("HelpMenu");
}
rendo::Ref<rendo::MenuItem> demoWindow::HelpApphelp() const {
    return menuItemNamed<rendo::MenuItem>("HelpApphelp");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator3() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator3");
}
rendo::Ref<rendo::MenuItem> demoWindow::HelpVisitpublishersWebsite() const {
    return menuItemNamed<rendo::MenuItem>("HelpVisitpublishersWebsite");
}
rendo::Ref<rendo::MenuItem> demoWindow::HelpContactpublisher() const {
    return menuItemNamed<rendo::MenuItem>("HelpContactpublisher");
}
rendo::Ref<rendo::ApplicationMenuItem> demoWindow::UntitledSeparator2() const {
    return menuItemNamed<rendo::ApplicationMenuItem>("UntitledSeparator2");
}
rendo::Ref<rendo::ApplicationMenuItem> demoWindow::HelpAboutAppName() const {
    return menuItemNamed<rendo::ApplicationMenuItem>("HelpAboutAppName");
}
rendo::Ref<rendo::MenuItem> demoWindow::WindowMenu() const {
    return menuItemNamed<rendo::MenuItem>("WindowMenu");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewMenu() const {
    return menuItemNamed<rendo::MenuItem>("ViewMenu");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewEnterFullScreen() const {
    return menuItemNamed<rendo::MenuItem>("ViewEnterFullScreen");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator1() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator1");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewRefresh() const {
    return menuItemNamed<rendo::MenuItem>("ViewRefresh");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator4() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator4");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewMergeAllWindows() const {
    return menuItemNamed<rendo::MenuItem>("ViewMergeAllWindows");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewMoveTabtoWindow() const {
    return menuItemNamed<rendo::MenuItem>("ViewMoveTabtoWindow");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewPreviousTab() const {
    return menuItemNamed<rendo::MenuItem>("ViewPreviousTab");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewNextTab() const {
    return menuItemNamed<rendo::MenuItem>("ViewNextTab");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditMenu() const {
    return menuItemNamed<rendo::MenuItem>("EditMenu");
}
rendo::Ref<rendo::PrefsMenuItem> demoWindow::EditPreferences() const {
    return menuItemNamed<rendo::PrefsMenuItem>("EditPreferences");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator6() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator6");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditShowFonts() const {
    return menuItemNamed<rendo::MenuItem>("EditShowFonts");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditAddLink() const {
    return menuItemNamed<rendo::MenuItem>("EditAddLink");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator7() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator7");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditFindNext() const {
    return menuItemNamed<rendo::MenuItem>("EditFindNext");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditFind() const {
    return menuItemNamed<rendo::MenuItem>("EditFind");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator0() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator0");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditSelectAll() const {
    return menuItemNamed<rendo::MenuItem>("EditSelectAll");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditSeparator2() const {
    return menuItemNamed<rendo::MenuItem>("EditSeparator2");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditClear() const {
    return menuItemNamed<rendo::MenuItem>("EditClear");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditPasteandMatchStyle() const {
    return menuItemNamed<rendo::MenuItem>("EditPasteandMatchStyle");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditPaste() const {
    return menuItemNamed<rendo::MenuItem>("EditPaste");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditCopy() const {
    return menuItemNamed<rendo::MenuItem>("EditCopy");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditCut() const {
    return menuItemNamed<rendo::MenuItem>("EditCut");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditSeparator1() const {
    return menuItemNamed<rendo::MenuItem>("EditSeparator1");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditUndo() const {
    return menuItemNamed<rendo::MenuItem>("EditUndo");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileMenu() const {
    return menuItemNamed<rendo::MenuItem>("FileMenu");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileShowInFinder() const {
    return menuItemNamed<rendo::MenuItem>("FileShowInFinder");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator5() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator5");
}
rendo::Ref<rendo::QuitMenuItem> demoWindow::FileQuit() const {
    return menuItemNamed<rendo::QuitMenuItem>("FileQuit");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileSaveAs() const {
    return menuItemNamed<rendo::MenuItem>("FileSaveAs");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileDuplicate() const {
    return menuItemNamed<rendo::MenuItem>("FileDuplicate");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileSave() const {
    return menuItemNamed<rendo::MenuItem>("FileSave");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileCloseAll() const {
    return menuItemNamed<rendo::MenuItem>("FileCloseAll");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileClose() const {
    return menuItemNamed<rendo::MenuItem>("FileClose");
}
rendo::Ref<rendo::MenuItem> demoWindow::UntitledSeparator() const {
    return menuItemNamed<rendo::MenuItem>("UntitledSeparator");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileOpenRecent() const {
    return menuItemNamed<rendo::MenuItem>("FileOpenRecent");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileOpen() const {
    return menuItemNamed<rendo::MenuItem>("FileOpen");
}
rendo::Ref<rendo::MenuItem> demoWindow::FileNew() const {
    return menuItemNamed<rendo::MenuItem>("FileNew");
}

// Only the items made without auto-enable need this; Save, Save As, Duplicate and Close always act.
void demoWindow::onEnableMenuItems() {
    if (file())
        FileShowInFinder()->setEnabled(true);
    if (isInTabGroup()) {
        ViewMoveTabtoWindow()->setEnabled(true);
        ViewNextTab()->setEnabled(true);
        ViewPreviousTab()->setEnabled(true);
    }
    auto clipboard = rendo::New<rendo::Clipboard>();
    if (clipboard->TextAvailable() && rendo::IsA<rendo::TextArea>(Focus()))
        EditPasteandMatchStyle()->setEnabled(true);
    clipboard->Close();
    rendo::Window::onEnableMenuItems();
}

// Asked in this order, each only when the one before allows tabs.
bool demoWindow::isInTabGroup() const {
    if (!KIVO::supportsTabbing(rendo::App()))
        return false;
    id window = objc::toId(Handle());
    return objc::send<NSInteger>(window, "tabbingMode"_sel) != kWindowMenusTabbingModeDisallowed &&
           objc::send<id>(window, "tabbedWindows"_sel) != nil;
}

// The title follows the name the file shows now, say after its extension was hidden.
void demoWindow::onActivate() {
    if (auto document = file(); document && document->DisplayName() != Title())
        setTitle(document->DisplayName());
    rendo::Window::onActivate();
}

bool demoWindow::_FileClose_Action() {
    close();
    return true;
}

// A document without a file gets the save dialog. A failed or cancelled save is reported by the
// save itself; the command is handled either way.
bool demoWindow::_FileSave_Action() {
    performSaveWithDialog(file());
    return true;
}

bool demoWindow::_FileSaveAs_Action() {
    performSaveWithDialog(nullptr);
    return true;
}

bool demoWindow::sendToNativeWindow(SEL selector) {
    id window = objc::toId(Handle());
    objc::send<void>(window, selector, window);
    return true;
}

bool demoWindow::_ViewPreviousTab_Action() {
    return sendToNativeWindow("selectPreviousTab:"_sel);
}

bool demoWindow::_ViewMoveTabtoWindow_Action() {
    return sendToNativeWindow("moveTabToNewWindow:"_sel);
}

bool demoWindow::_ViewNextTab_Action() {
    return sendToNativeWindow("selectNextTab:"_sel);
}

bool demoWindow::_fileShowInFinder_Action() {
    KIVO::showInFinder(file());
    return true;
}

bool demoWindow::_FileDuplicate_Action() {
    auto copy = rendo::New<demoWindow>();
    copy->setTop(Top() + kDuplicateOffset);
    copy->setLeft(Left() + kDuplicateOffset);
    copy->setTitle(duplicateTitle(Title()));
    KIVO::showWhenReady(copy);
    return true;
}

// Plain text only: the selection takes the clipboard's text without its styling.
bool demoWindow::_EditPasteAndMatchStyle_Action() {
    auto area = std::dynamic_pointer_cast<rendo::TextArea>(Focus());
    if (!area)
        return false;
    auto clipboard = rendo::New<rendo::Clipboard>();
    area->setSelText(clipboard->Text());
    clipboard->Close();
    return true;
}
