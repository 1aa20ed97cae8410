#pragma once

// A control that its owner draws in Paint, over its Backdrop picture. A canvas that is not
// Transparent first fills itself with the window's background, and AppKit draws nothing behind it.
// A Transparent canvas draws into an image of its own first, so clearing blend modes cut through
// to what lies behind it. Its Handle is an RDOCanvasView. Other controls may lie in it (Parent), drawn over
// its painting.

#include "platform/rendo/ui/Rect.h"
#include "platform/rendo/ui/RectControl.h"

#include <vector>

namespace rendo {

class Graphics;
class Picture;

class Canvas : public RectControl {
public:
    // `areas` holds the parts to draw, in the canvas's coordinates.
    Event<void(Ref<Graphics> g, std::vector<Ref<Rect>> areas), Canvas> Paint { this, "Paint" };
    // The second press of a double click, after its MouseDown.
    Event<void(int x, int y), Canvas> DoubleClick { this, "DoubleClick" };
    // Its window became the active (key) window, or stopped being it.
    Event<void(), Canvas> Activate { this, "Activate" };
    Event<void(), Canvas> Deactivate { this, "Deactivate" };

    Canvas();

    Ref<Picture> Backdrop() const { return m_backdrop; }
    void setBackdrop(Ref<Picture> backdrop);
    // Kept for the framework's API: every canvas draws into a buffer first.
    bool DoubleBuffer() const { return m_doubleBuffer; }
    void setDoubleBuffer(bool doubleBuffer) { m_doubleBuffer = doubleBuffer; }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    // Whether the canvas takes the keyboard focus (and Tab stops at it).
    bool AllowFocus() const { return m_allowFocus; }
    void setAllowFocus(bool allow) { m_allowFocus = allow; }

    bool holdsControls() const override { return true; }
    // Raises Activate or Deactivate through their hooks (the window tells its canvases).
    void windowActivationChanged(bool active) override { active ? onActivate() : onDeactivate(); }

protected:
    virtual void onPaint(Ref<Graphics> g, std::vector<Ref<Rect>> areas) {
        Paint.raise(std::move(g), std::move(areas));
    }
    virtual void onDoubleClick(int x, int y) { DoubleClick.raise(x, y); }

    void pressCounted(int x, int y, std::int64_t clickCount) override {
        if (clickCount == 2)
            onDoubleClick(x, y);
    }

    virtual void onActivate() { Activate.raise(); }
    virtual void onDeactivate() { Deactivate.raise(); }

    bool acceptsFocus() const override { return m_allowFocus; }
    // Fills the background unless Transparent, draws the Backdrop, then raises Paint.
    void drawControl(QPainter& painter, const QRectF& area) override;
    bool isOpaque() const override { return !m_transparent; }
    bool drawsNothing() const override;

private:
    Ref<Picture> m_backdrop;
    bool m_doubleBuffer { false };
    bool m_transparent { false };
    bool m_allowFocus { false };
};

} // namespace rendo
