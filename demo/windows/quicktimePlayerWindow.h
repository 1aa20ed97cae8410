#pragma once

// The movie player window: a dark document window whose player view fills it below the chrome (the
// transparent title bar and the menu bar under it). The title, the title-bar buttons and a title-bar backdrop
// (fakeTitle) go when the mouse leaves the window and come back when it enters, except in full screen. Once a
// movie is ready the window keeps the movie's width-to-height ratio while a person resizes it. A movie file
// dropped on the player replaces the movie. Made hidden; whoever makes it shows it (KIVO::showWhenReady).
//
// It uses the shared main menu bar, tabs with the other player windows, fades out as it closes and
// takes part in window restoration without a record of its own ("quicktimePlayerWindow").

#include "app/restoration/VqRestorableWindow.h"
#include "bridge/hooks/NSWindowDelegates.h"
#include "bridge/wrappers/folderitemReference.h"
#include "kit/native/AVPlayerView.h"
#include "kit/native/NSVisualEffectView.h"
#include "kit/windows/NSWindowCloseAnimation.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/Window.h"

class quicktimePlayerWindow : public rendo::Window,
                              public VqRestorableWindow,
                              public NSWindowDelegates::NSWindowDelegate {
public:
    quicktimePlayerWindow();

    // Loads the movie into the player view and, when that works, makes it the window's file. False,
    // with the player view's message naming the file, when it does not load; the window keeps its
    // file then. Neither shows the window nor plays.
    bool openMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);

    // The window's document: the represented file, named in the title, and in Recent Items (except
    // while windows are being restored at launch). Nil until a movie loaded.
    rendo::Ref<rendo::FolderItem> file() const;
    void setFile(const rendo::Ref<rendo::FolderItem>& file);

    // Shows or hides the title, the standard title-bar buttons and the fake title.
    void windowChromeShow(bool show);

    bool manualFullScreen { false };

    const rendo::Ref<AVPlayerView>& AVPlayerView1() const { return m_player; }
    const rendo::Ref<KIVO::NSWindowCloseAnimation>& closeAnimation() const { return m_closeAnimation; }
    const rendo::Ref<KIVO::NSVisualEffectView>& fakeTitle() const { return m_fakeTitle; }

    // VqRestorableWindow
    rendo::Ref<rendo::JSONItem> storeData() override { return nullptr; }
    rendo::String classIdentifier() override { return "quicktimePlayerWindow"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>&, bool&) override {}
    bool doNotRestore() override { return false; }

    // NSWindowDelegates::NSWindowDelegate: only the full-screen callbacks act.
    void NSWindow_didChangeOcclusionState(std::int64_t) override {}
    void NSWindow_didChangeScreen(std::int64_t) override {}
    void NSWindow_willEnterFullScreen(std::int64_t window) override;
    void NSWindow_willExitFullScreen(std::int64_t window) override;
    void NSWindow_willMove(std::int64_t) override {}
    void NSWindow_willStartLiveResize(std::int64_t) override {}
    void NSWindow_willPositionSheetUsingRect(std::int64_t, std::int64_t, Foundation::NSRect&) override {}
    void NSWindow_willUseFullScreenPresentationOptions(std::int64_t, std::uint64_t&) override {}
    void NSWindow_newWindowForTab(std::int64_t) override {}
    void NSWindow_didBecomeMain(std::int64_t) override {}
    void NSWindow_didResignMain(std::int64_t) override {}

protected:
    void onOpen() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResized() override;
    void onMouseEnter() override;
    void onMouseExit() override;
    bool onCancelClose(bool appQuitting) override;
    void onEnableMenuItems() override;

private:
    void createControls();
    void AddMenuHandlers();
    void AVPlayerView1_Open();
    void AVPlayerView1_DropObject(const rendo::Ref<rendo::DragItem>& item);
    void AVPlayerView1_movieReady();
    bool _FileDuplicate_Action();
    void sendToTabs(SEL message);
    void redrawContent();
    void placePlayer();
    rendo::Ref<rendo::MenuItem> menuItemNamed(const char* name) const;

    rendo::Ref<AVPlayerView> m_player;
    rendo::Ref<KIVO::NSWindowCloseAnimation> m_closeAnimation;
    rendo::Ref<KIVO::NSVisualEffectView> m_fakeTitle;
    rendo::Ref<bridge::folderitemReference> mfile;
    rendo::Ref<bridge::OSObject> m_document;
};
