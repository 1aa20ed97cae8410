#pragma once

// VqFileWell: a container that shows one file (icon, name, modification date, size) or a hint while
// empty; takes a file dropped on it and hands it to its owner; lets the file be dragged out; opens an
// owner-built action menu from a small action button (or with Space) and as its contextual menu.
//
// Layout (W x H the well's size, P the padding of 12 once open):
// | orientation | file | what goes where                                                          |
// |-------------|------|--------------------------------------------------------------------------|
// | horizontal  | yes  | icon min(H - 8, 32) square at (P, (H - s) / 2); name at s + P + 8, top 6 |
// |             |      | (H >= 48) else centred; date and size at top 25, shown only when H >= 48 |
// | horizontal  | no   | icon and hint centred as one group                                        |
// | vertical    | any  | icon min(H - 8, 64) centred; name below, wrapped; the date line below it |
// |             |      | ends in ", " and the size; no size label                                 |
// Re-layouts run 1 ms after they are asked for and animate (from the drop point after a drop) from
// 300 ms after Open. The action button shows exactly when the flags exceed 12: enabled (8), has an
// action button (4), and focused (1) or hovered (2).
//
// Events for the owner: DropObject (a file dropped while enabled), Open, Close, constructActionMenu
// (fill `base`, True offers it), menuAction, valueChanged. Every other framework event the well
// handles itself and keeps. Drops: the same file is the exact same path (Linux names tell letter case
// apart); a disabled well takes no drop.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "bridge/quicklook/VqQLPreviewPanelDataSource.h"
#include "bridge/wrappers/NSImage.h"
#include "kit/controls/VqEventMonitor.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <cstdint>
#include <optional>

class VqFileWell : public rendo::ContainerControl, public bridge::RendoCanvasDelegate {
public:
    // The owner appends items to `base` (or replaces it) and answers True to offer the menu.
    rendo::Event<bool(rendo::Ref<rendo::MenuItem>& base), VqFileWell> constructActionMenu {
        this, "constructActionMenu"
    };
    rendo::Event<bool(rendo::Ref<rendo::MenuItem> hitItem), VqFileWell> menuAction { this, "menuAction" };
    rendo::Event<void(), VqFileWell> valueChanged { this, "valueChanged" };

    // Flags of the action button's state.
    enum ActionButtonFlags : std::uint64_t { focused = 1, hovered = 2, hasButton = 4, enabledFlag = 8 };

    VqFileWell();

    const rendo::Ref<rendo::FolderItem>& folderitemValue() const { return m_file; }
    // Refreshes the texts and the icon, schedules a layout and raises valueChanged.
    void setFolderitemValue(const rendo::Ref<rendo::FolderItem>& file);
    const rendo::String& hint() const { return m_hint; }
    void setHint(const rendo::String& hint);
    bool hasBackground() const { return m_background->Visible(); }
    void setHasBackground(bool has) { m_background->setVisible(has); }
    bool enabled() const { return Enabled(); }
    bool verticalOrientation() const { return m_verticalOrientation; }
    void setVerticalOrientation(bool vertical);
    bool hasActionButton() const { return m_actionButtonStatus & hasButton; }
    // The button follows at the next layout.
    void setHasActionButton(bool has);
    bool allowDragFrom { false };

    // The file types the drop surface takes.
    void AcceptFileDrop(const rendo::String& type);
    // Schedules a complete re-layout 1 ms later (nothing before the well is open).
    void updateLayout(const rendo::String& reason);
    // The empty well's icon: the tinted "square.dashed" symbol (from 11), else the classic icon.
    static id defaultIcon();

    // Whether a re-layout has been asked for and has not run yet.
    bool layoutPending() const { return m_layoutsPending > 0; }
    std::uint64_t actionButtonStatus() const { return m_actionButtonStatus; }
    bool dropRing() const { return m_dropRing; }
    bool isDragging() const { return m_isDragging; }

    const rendo::Ref<rendo::ImageWell>& background() const { return m_background; }
    const rendo::Ref<rendo::Label>& fileNameLabel() const { return m_fileNameLabel; }
    const rendo::Ref<rendo::Label>& fileModificationDateLabel() const { return m_fileModificationDateLabel; }
    const rendo::Ref<rendo::Label>& fileSizeLabel() const { return m_fileSizeLabel; }
    const rendo::Ref<rendo::PushButton>& actionButton() const { return m_actionButton; }
    const rendo::Ref<rendo::Canvas>& Canvas1() const { return m_canvas1; }
    const rendo::Ref<rendo::ImageWell>& fileIcon() const { return m_fileIcon; }
    const rendo::Ref<VqQLPreviewController::VqQLPreviewPanelDataSource>& QLDataObject() const {
        return m_QLDataObject;
    }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t view) override;
    bool disableBoundsClipping(std::int64_t) override { return false; }
    void viewDidChangeEffectiveAppearance(std::int64_t) override { Invalidate(true); }
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    virtual bool onConstructActionMenu(rendo::Ref<rendo::MenuItem>& base) {
        return constructActionMenu.raise(base);
    }
    virtual bool onMenuAction(rendo::Ref<rendo::MenuItem> hitItem) {
        return menuAction.raise(std::move(hitItem));
    }
    virtual void onValueChanged() { valueChanged.raise(); }
    void onOpen() override;
    // The buttons' state and the icon's alpha follow.
    void enabledChanged(bool enabled) override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onMouseEnter() override;
    void onMouseExit() override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    bool onKeyDown(rendo::String key) override;
    void onGotFocus() override;
    void onLostFocus() override;
    bool onConstructContextualMenu(rendo::Ref<rendo::MenuItem> base, int x, int y) override;
    bool onContextualMenuAction(rendo::Ref<rendo::MenuItem> hitItem) override;
    bool onDragEnter(rendo::Ref<rendo::DragItem>, int) override { return false; }
    bool onDragOver(rendo::Ref<rendo::DragItem>, int, int, int) override { return false; }
    void onDragExit(rendo::Ref<rendo::DragItem>, int) override {}
    void onDropObject(rendo::Ref<rendo::DragItem>, int) override {}
    void onResized() override {}
    void onResizing() override {}

private:
    void createControls();
    void forwardPointer(rendo::RectControl& child);
    void mUpdateLayout();
    // The deferred halves of updateLayout and onOpen: a closed well cancels both, so that it keeps
    // nothing of itself waiting in the timer's queue.
    void runDeferredLayout();
    void allowAnimation();
    void updateLayoutHorizontal();
    void updateLayoutVertically();
    void updateModificationDate();
    void showIcon(id icon, bool placeholder);
    void setDropRing(bool ring);
    // Stores the flag and re-lays out when the button's visibility changes with it.
    void changeFlag(std::uint64_t mask, bool on, const char* reason);
    std::int64_t NSEventMonitor_action(std::int64_t event);
    bool offersMenu(rendo::Ref<rendo::MenuItem>& base);

    // Child handlers (VqFileWellInteraction.cpp).
    void background_Open();
    void fileIcon_Open();
    void actionButton_Open();
    void actionButton_Action();
    void Canvas1_Paint();
    bool Canvas1_DragEnter(const rendo::Ref<rendo::DragItem>& item);
    bool Canvas1_DragOver(const rendo::Ref<rendo::DragItem>& item, int x, int y);
    void Canvas1_DragExit();
    void Canvas1_DropObject(const rendo::Ref<rendo::DragItem>& item, int action);
    // True when the drag offers no file or the file shown; sets the cursor either way.
    bool refusesDrag(const rendo::DragItem& item) const;

    rendo::Ref<rendo::ImageWell> m_background;
    rendo::Ref<rendo::Label> m_fileNameLabel;
    rendo::Ref<rendo::Label> m_fileModificationDateLabel;
    rendo::Ref<rendo::Label> m_fileSizeLabel;
    rendo::Ref<rendo::PushButton> m_actionButton;
    rendo::Ref<rendo::Canvas> m_canvas1;
    rendo::Ref<rendo::ImageWell> m_fileIcon;
    rendo::Ref<VqQLPreviewController::VqQLPreviewPanelDataSource> m_QLDataObject;

    rendo::Ref<rendo::FolderItem> m_file;
    rendo::String m_hint;
    bool m_dropRing { false };
    rendo::Ref<bridge::NSImage> m_fileIcon_pending;
    double m_dragStartX { 0 };
    double m_dragStartY { 0 };
    bool m_isDragging { false };
    std::optional<std::pair<double, double>> m_dropLocation;
    int m_horizontalPadding { 8 };
    bool m_verticalOrientation { false };
    // A new well is enabled, as the pages lay theirs out.
    std::uint64_t m_actionButtonStatus { enabledFlag };
    bool m_canAnimate { false };
    rendo::String m_callUpdateLayout;
    int m_layoutsPending { 0 };
    rendo::Ref<VqEventMonitor> m_NSEventMonitor_Object;
};
