#include "demo/windows/quicktimePlayerWindow.h"

#include "app/menus/MainMenuBar.h"
#include "app/restoration/VqWindowRestoration.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/OpenRecent.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/DragItem.h"

#include <algorithm>

namespace {

// AppKit's NSWindowStyleMaskFullSizeContentView.
constexpr NSUInteger kFullSizeContent = 0x8000;
// Close, document icon, minimise, toolbar, document versions and zoom, in the order they are hidden.
constexpr NSInteger kChromeButtons[] = { 0, 4, 1, 3, 6, 2 };

} // namespace

quicktimePlayerWindow::quicktimePlayerWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    setMenuBar(MainMenuBar::instance());
    setWidth(600);
    setHeight(400);
    setMinimumWidth(64);
    setMinimumHeight(64);
    setTitle("Untitled");
    setHasFullScreenButton(true);
    setDefaultLocation(rendo::DefaultLocations::MainScreen);
    createControls();
    AddMenuHandlers();
}

void quicktimePlayerWindow::createControls() {
    m_player = KIVO::makeNamedChild<AVPlayerView>("AVPlayerView1", 0, 0, 600, 400);
    KIVO::setLocks(*m_player, true, true, true, true);
    m_player->setTransparent(true);
    m_player->setAllowFocus(false);
    m_player->Open = [this] { AVPlayerView1_Open(); };
    m_player->DropObject = [this](rendo::Ref<rendo::DragItem> item, int) { AVPlayerView1_DropObject(item); };
    m_player->movieReady = [this] { AVPlayerView1_movieReady(); };
    AddControl(m_player);

    m_closeAnimation = rendo::New<KIVO::NSWindowCloseAnimation>();
    m_closeAnimation->setName("closeAnimation");
    AddControl(m_closeAnimation);

    m_fakeTitle = KIVO::makeNamedChild<KIVO::NSVisualEffectView>("fakeTitle", -1, -129, 602, 100);
    KIVO::setLocks(*m_fakeTitle, true, true, true, false);
    m_fakeTitle->setMaterial(3);
    m_fakeTitle->setBlending(1);
    m_fakeTitle->setState(0);
    m_fakeTitle->setHasBorder(true);
    m_fakeTitle->setAllowFocus(false);
    AddControl(m_fakeTitle);
}

void quicktimePlayerWindow::AddMenuHandlers() {
    AddMenuHandler("FileClose", [this] {
        close();
        return true;
    });
    AddMenuHandler("ViewPreviousTab", [this] {
        sendToTabs("selectPreviousTab:"_sel);
        return true;
    });
    AddMenuHandler("ViewMoveTabtoWindow", [this] {
        sendToTabs("moveTabToNewWindow:"_sel);
        return true;
    });
    AddMenuHandler("ViewNextTab", [this] {
        sendToTabs("selectNextTab:"_sel);
        return true;
    });
    AddMenuHandler("fileShowInFinder", [this] {
        KIVO::showInFinder(file());
        return true;
    });
    AddMenuHandler("FileDuplicate", [this] { return _FileDuplicate_Action(); });
}

void quicktimePlayerWindow::sendToTabs(SEL message) {
    id window = objc::toId(Handle());
    objc::send<void>(window, message, window);
}

void quicktimePlayerWindow::onOpen() {
    id window = objc::toId(Handle());
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "setWantsLayer:"_sel, YES);
    if (KIVO::animationUse(rendo::App()))
        objc::send<void>(window, "setAnimationBehavior:"_sel, NSInteger(3));
    auto self = std::static_pointer_cast<quicktimePlayerWindow>(shared_from_this());
    NSWindowDelegates::registerDelegateForWindow(self, self);
    objc::send<void>(window, "setTabbingIdentifier:"_sel, Foundation::NSString("quicktimePlayerWindow"));
    m_fakeTitle->setTop(-1);
    m_fakeTitle->setHeight(int(KIVO::NSWIndow_chromeHeight(window) + 1));
    objc::send<void>(window, "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(AppKit::NSAppearanceClass()), "appearanceNamed:"_sel,
                                    Foundation::NSString("NSAppearanceNameVibrantDark")));
    objc::send<void>(window, "setStyleMask:"_sel,
                     objc::send<NSUInteger>(window, "styleMask"_sel) | kFullSizeContent);
    objc::send<void>(window, "setTitlebarAppearsTransparent:"_sel, YES);
    placePlayer();
    rendo::Window::onOpen();
}

// The content reaches under the chrome, and the menu bar is drawn over whatever lies there: the
// picture starts where the content layout rectangle does (the window's top in full screen).
void quicktimePlayerWindow::placePlayer() {
    // Resized comes while the window is being built, before its player.
    if (!m_player)
        return;
    const int chrome = int(KIVO::NSWIndow_chromeHeight(objc::toId(Handle())));
    if (m_player->Top() == chrome)
        return;
    m_player->setTop(chrome);
    m_player->setHeight(std::max(0, Height() - chrome));
}

void quicktimePlayerWindow::onResized() {
    placePlayer();
    rendo::Window::onResized();
}

void quicktimePlayerWindow::windowChromeShow(bool show) {
    id window = objc::toId(Handle());
    objc::send<void>(window, "setTitleVisibility:"_sel, NSInteger(show ? 0 : 1));
    objc::send<void>(objc::toId(m_fakeTitle->Handle()), "setHidden:"_sel, BOOL(!show));
    for (NSInteger kind : kChromeButtons)
        if (id button = objc::send<id>(window, "standardWindowButton:"_sel, kind))
            objc::send<void>(button, "setHidden:"_sel, BOOL(!show));
}

void quicktimePlayerWindow::onMouseEnter() {
    if (!manualFullScreen)
        windowChromeShow(true);
    rendo::Window::onMouseEnter();
}

void quicktimePlayerWindow::onMouseExit() {
    windowChromeShow(false);
    rendo::Window::onMouseExit();
}

void quicktimePlayerWindow::NSWindow_willEnterFullScreen(std::int64_t) {
    manualFullScreen = true;
    m_fakeTitle->setVisible(false);
    objc::send<void>(objc::toId(m_fakeTitle->Handle()), "updateLayer"_sel);
    windowChromeShow(false);
}

void quicktimePlayerWindow::NSWindow_willExitFullScreen(std::int64_t) {
    manualFullScreen = false;
    windowChromeShow(true);
}

// The player view needs its native view, which it makes as the window opens (the process's first
// one, for its first movie): a window is given its movie before its maker shows it.
bool quicktimePlayerWindow::openMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    openWithoutShowing();
    const bool loaded = m_player->loadMovie(file, error);
    if (loaded)
        setFile(file);
    return loaded;
}

rendo::Ref<rendo::FolderItem> quicktimePlayerWindow::file() const {
    return mfile ? mfile->folderitemValue() : nullptr;
}

void quicktimePlayerWindow::setFile(const rendo::Ref<rendo::FolderItem>& file) {
    mfile = rendo::New<bridge::folderitemReference>(file, true);
    auto self = std::static_pointer_cast<rendo::Window>(shared_from_this());
    // The document retains the window's controller; the window holds the document's one reference.
    m_document = bridge::OSObject::adopting<bridge::OSObject>(KIVO::NSDocumentCreateFromFolderItem(file));
    id document = m_document->Handle();
    KIVO::setNSDocument(self, document);
    setTitle(file->DisplayName());
    if (VqWindowRestoration::status() != VqWindowRestoration::restoring)
        KIVO::NSDocumentAddToRecentItems(document);
}

void quicktimePlayerWindow::AVPlayerView1_Open() {
    m_player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Floating);
    m_player->setAllowsPictureInPicturePlayback(true);
    m_player->setShowsFrameSteppingButtons(true);
    m_player->setShowsSharingServiceButton(true);
    m_player->AcceptFileDrop("public.movie");
}

// A file that does not load is ignored: no message, and the window keeps its movie.
void quicktimePlayerWindow::AVPlayerView1_DropObject(const rendo::Ref<rendo::DragItem>& item) {
    if (!item->FolderItemAvailable())
        return;
    rendo::String ignored;
    if (m_player->loadMovie(item->FolderItem(), ignored))
        setFile(item->FolderItem());
}

// The frame stays; from now on a person's resizing keeps the movie's shape.
void quicktimePlayerWindow::AVPlayerView1_movieReady() {
    const Foundation::NSRect video = m_player->videoBounds();
    id window = objc::toId(Handle());
    const NSRect frame = objc::send<NSRect>(window, "frame"_sel);
    objc::send<void>(window, "setContentAspectRatio:"_sel, NSMakeSize(video.size.width, video.size.height));
    objc::send<void>(window, "setFrame:display:animate:"_sel, frame, YES, YES);
}

void quicktimePlayerWindow::onActivate() {
    if (mfile)
        if (auto current = mfile->folderitemValue(); current && current->DisplayName() != Title())
            setTitle(current->DisplayName());
    redrawContent();
    rendo::Window::onActivate();
}

void quicktimePlayerWindow::onDeactivate() {
    redrawContent();
    rendo::Window::onDeactivate();
}

bool quicktimePlayerWindow::onCancelClose(bool appQuitting) {
    NSWindowDelegates::unregisterWindow(std::static_pointer_cast<rendo::Window>(shared_from_this()));
    return m_closeAnimation->cancelClose(appQuitting);
}

void quicktimePlayerWindow::redrawContent() {
    objc::send<void>(objc::send<id>(objc::toId(Handle()), "contentView"_sel), "setNeedsDisplay:"_sel, YES);
}

rendo::Ref<rendo::MenuItem> quicktimePlayerWindow::menuItemNamed(const char* name) const {
    auto bar = MenuBar();
    return bar ? bar->FindItem(name) : nullptr;
}

// Duplicate is made auto-enabled by the menu bar and the window handles it always, so its state is
// set here both ways: it acts only on a window with a file.
void quicktimePlayerWindow::onEnableMenuItems() {
    const bool hasFile = bool(file());
    if (hasFile)
        menuItemNamed("FileShowInFinder")->setEnabled(true);
    menuItemNamed("FileDuplicate")->setEnabled(hasFile);
    id window = objc::toId(Handle());
    if (KIVO::supportsTabbing(rendo::App()) && objc::send<NSInteger>(window, "tabbingMode"_sel) != 2 &&
        objc::send<id>(window, "tabbedWindows"_sel))
        for (const char* name : { "ViewMoveTabtoWindow", "ViewNextTab", "ViewPreviousTab" })
            menuItemNamed(name)->setEnabled(true);
    rendo::Window::onEnableMenuItems();
}

bool quicktimePlayerWindow::_FileDuplicate_Action() {
    auto copy = rendo::New<quicktimePlayerWindow>();
    copy->setTop(Top() + 20);
    copy->setLeft(Left() + 20);
    copy->setTitle(KIVO::nameWithoutExtension(Title()) + " (copy)");
    KIVO::showWhenReady(copy);
    return true;
}
