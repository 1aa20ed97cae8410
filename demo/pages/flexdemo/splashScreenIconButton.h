#pragma once

// A selectable cell of the icon grid, 160 x 130 points: the image of one file on a borderless image
// button, the file's display name centred under it, and while selected a rounded plate behind each.
// The cell grows taller when the name needs more caption lines. A plain click selects it alone, an
// Option-click (Alt) toggles it and keeps the others. Its view's appearance changes reach it through
// the canvas hooks, so the plates repaint in the new colours.
//
// Main thread only, but collectIcon, which the icon generator runs on its worker: it reads only what
// the main thread stored before it queued the cell (the file, the caption as set with it, and the
// shared iconSize).

#include "bridge/core/Geometry.h"
#include "bridge/hooks/RendoCanvasDelegate.h"
#include "bridge/wrappers/NSImage.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <cstdint>

class splashScreenIconButton : public VqFlexViewItem, public bridge::RendoCanvasDelegate {
public:
    // The size in pixels images are made for; the first cell to open sets it to twice its image
    // button's size (192 x 192) unless a width was set before.
    static Foundation::NSSize iconSize;

    splashScreenIconButton();

    rendo::Ref<rendo::FolderItem> file() const { return m_file; }
    // Shows the file's display name and fits the height to it. NilObjectException for Nil, which is
    // stored all the same.
    void setFile(const rendo::Ref<rendo::FolderItem>& value);

    // Shows the image on the button; nothing once the cell has closed. NilObjectException for Nil.
    void setImage(const rendo::Ref<bridge::NSImage>& image);
    // The image for the file: a thumbnail of an image file no larger than iconSize, else the file's
    // workspace icon, else the classic "unfs" icon; Nil, after a log line, for a cell without a file.
    // Safe on a worker thread; changes nothing of the cell.
    rendo::Ref<bridge::NSImage> collectIcon() const;
    // Grows the cell to fit the caption; never shrinks it.
    void updateHeight();

    // The image button's NSButton, from Open to Close; 0 otherwise.
    std::int64_t actionButtonHandle { 0 };

    const rendo::Ref<rendo::PushButton>& actionButton() const { return m_actionButton; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t) override { return false; }
    bool disableBoundsClipping(std::int64_t) override { return false; }
    // The plates take their colours at each paint: redrawing is all a change needs.
    void viewDidChangeEffectiveAppearance(std::int64_t) override { Invalidate(true); }
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    // The native colour the caption is drawn in; nil until the first selection change.
    id labelColor { nil };

    void onOpen() override;
    void onClose() override;
    bool onMouseDown(int x, int y) override;
    void onSelectionChanged(bool value) override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    void CreateControls();
    void actionButton_Open();
    void selectAlone();

    rendo::Ref<rendo::PushButton> m_actionButton;
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<rendo::FolderItem> m_file;
    // The caption as the main thread last set it, for the worker's log line.
    rendo::String m_caption { "Untitled" };
};
