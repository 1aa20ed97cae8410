#include "demo/mainwindow/demoWindow.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/FoundationText.h"
#include "demo/DocumentFile.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "kit/util/SystemInfo.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/TextInputStream.h"

namespace {

// AppKit's animation behaviour of document windows, and the tabbing mode that keeps a window out
// of automatic tabbing.
constexpr NSInteger kDocumentWindowAnimation = 3;
constexpr NSInteger kTabbingModeDisallowed = 2;

} // namespace

// A step that raises ends the sequence: the exception goes on to the framework.
void demoWindow::onOpen() {
    id window = objc::toId(Handle());
    if (KIVO::animationUse(rendo::App()))
        objc::send<void>(window, "setAnimationBehavior:"_sel, kDocumentWindowAnimation);
    objc::send<void>(window, "setTabbingIdentifier:"_sel, Foundation::NSString("demoWindow"));
    objc::send<void>(window, "setTabbingMode:"_sel, kTabbingModeDisallowed);
    KIVO::setSubTitle(std::static_pointer_cast<rendo::Window>(shared_from_this()),
                      KIVO::infoVersionString(rendo::App()));
    m_PagePanel1->setHeight(Height() - m_PagePanel1->Top());
    updating = true;
    m_sourceList->setListIndex(0);
    updating = false;
}

// The content's background: nothing but the optional pinstripes over the whole content.
void demoWindow::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    if (KIVO::pinstripesShouldDraw)
        KIVO::pinstripesForContentDraw(std::static_pointer_cast<rendo::Window>(shared_from_this()), g, 0);
}

bool demoWindow::openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    try {
        rendo::TextInputStream::Open(file)->ReadAll();
        return true;
    } catch (const rendo::IOException& failure) {
        error = failure.Message();
        return false;
    }
}

void demoWindow::setFile(const rendo::Ref<rendo::FolderItem>& file) {
    m_file = file;
    if (file)
        demo::showDocumentFile(*this, file);
}

// The main window's record (page, splitter, document state) comes with its own work; an empty one
// keeps the window in the file and brings it back.
rendo::Ref<rendo::JSONItem> demoWindow::storeData() {
    return rendo::New<rendo::JSONItem>("{}");
}

void demoWindow::restoreData(const rendo::Ref<rendo::JSONItem>&, bool&) {}
