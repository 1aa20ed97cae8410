// The main window's menu commands: its nine handlers, the items it enables while it is frontmost,
// and its title following the document file's display name.

#include "demo/mainwindow/demoWindow.h"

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
constexpr NSInteger kTabbingModeDisallowed = 2;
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

rendo::Ref<rendo::MenuItem> demoWindow::menuItemNamed(const rendo::String& name) const {
    auto bar = MenuBar();
    return bar ? bar->FindItem(name) : nullptr;
}

rendo::Ref<rendo::MenuItem> demoWindow::FileShowInFinder() const {
    return menuItemNamed("FileShowInFinder");
}
rendo::Ref<rendo::MenuItem> demoWindow::EditPasteandMatchStyle() const {
    return menuItemNamed("EditPasteandMatchStyle");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewNextTab() const {
    return menuItemNamed("ViewNextTab");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewPreviousTab() const {
    return menuItemNamed("ViewPreviousTab");
}
rendo::Ref<rendo::MenuItem> demoWindow::ViewMoveTabtoWindow() const {
    return menuItemNamed("ViewMoveTabtoWindow");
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
    return objc::send<NSInteger>(window, "tabbingMode"_sel) != kTabbingModeDisallowed &&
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
