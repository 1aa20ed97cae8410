#pragma once

// The application's preferences window: one at most, reached through preferencesWindow(). Two panes,
// General (five check boxes, each bound to one application-wide setting) and Accounts (an empty
// list), switched by the toolbar's two toggle buttons. The window sets its own height for each pane
// (198 and 340), below its 400-point minimum; with animation in use the resize is animated and the
// incoming pane slides in while a snapshot of the outgoing one slides out.
//
// A check box is disabled while its Open assigns the stored setting, and its Action writes only
// while it is enabled: showing a setting never writes it back.
//
// Reduce Motion (the workspace's accessibility display options) disables the animation box and
// switches panes and closes without animation; the window follows a change while it is open.

#include "bridge/graphics/contentCacheCanvas.h"
#include "kit/lists/VqListboxForAqua.h"
#include "kit/util/NotificationObserver.h"
#include "kit/windows/NSWindowCloseAnimation.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/PagePanel.h"
#include "platform/rendo/ui/controls/Separator.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

#include <array>

class preferencesToolbar : public rendo::Toolbar {
public:
    preferencesToolbar();

    rendo::Ref<rendo::ToolbarButton> ToolItem1;
    rendo::Ref<rendo::ToolbarButton> ToolItem2;
};

class preferencesWindow : public rendo::Window {
public:
    preferencesWindow();

    // The pane the last animated switch showed; it decides the direction of the next slide.
    std::int64_t lastButtonIndex { 0 };

    // Sets the images of the two native toolbar items: AppKit's images when full-colour icons are
    // to be used, else monochrome symbols.
    void updateToolbarIcons();
    // The workspace's accessibility display options changed: the animation box follows Reduce Motion.
    void handleNSWorkspaceNotification(rendo::String name, id notification);

    const rendo::Ref<preferencesToolbar>& toolie() const { return m_toolie; }
    const rendo::Ref<rendo::PagePanel>& PagePanel1() const { return m_pagePanel; }
    const rendo::Ref<rendo::CheckBox>& UIDrawPinstripes() const { return m_boxes[0]; }
    const rendo::Ref<rendo::CheckBox>& UIDisableAnimation() const { return m_boxes[1]; }
    const rendo::Ref<rendo::CheckBox>& UIUseFullColorIcons() const { return m_boxes[2]; }
    const rendo::Ref<rendo::CheckBox>& UIDisableWallPaperTinting() const { return m_boxes[3]; }
    const rendo::Ref<rendo::CheckBox>& autoQuit() const { return m_boxes[4]; }
    const rendo::Ref<VqListboxForAqua>& Listbox1() const { return m_list; }
    const rendo::Ref<bridge::contentCacheCanvas>& contentCacheCanvas1() const { return m_snapshot; }
    const rendo::Ref<KIVO::NSWindowCloseAnimation>& closeAnimation() const { return m_closeAnimation; }

protected:
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    bool onKeyDown(rendo::String key) override;
    bool onCancelClose(bool appQuitting) override;
    void onClose() override;

private:
    void createGeneralPane();
    void createHeightIndicators();
    void createAccountsPane();
    void toolie_Action(const rendo::Ref<rendo::ToolbarButton>& item);
    void switchPaneAnimated(std::int64_t index);
    void finishSlide();
    void slideEnded();
    void PagePanel1_Change();
    // The height the window takes for the pane: the top of its height indicator plus 8.
    int paneHeight(std::int64_t index) const;
    KIVO::NSNotificationCenterReceivedMessage workspaceHandler();
    id workspaceNotificationCenter() const;

    rendo::Ref<preferencesToolbar> m_toolie;
    rendo::Ref<rendo::PagePanel> m_pagePanel;
    std::array<rendo::Ref<rendo::Separator>, 2> m_panelHeightIndicator;
    std::array<rendo::Ref<rendo::CheckBox>, 5> m_boxes;
    rendo::Ref<VqListboxForAqua> m_list;
    rendo::Ref<bridge::contentCacheCanvas> m_snapshot;
    rendo::Ref<KIVO::NSWindowCloseAnimation> m_closeAnimation;
    rendo::Ref<VqWallpaperConcealer> m_VqWC;
    // From the start of an animated switch until its animator reports the end.
    bool m_sliding { false };
};

// The open preferences window, or a new one (the framework's implicit instance).
rendo::Ref<class preferencesWindow> preferencesWindow();
