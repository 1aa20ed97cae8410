#pragma once

// VqDropRing: the highlight of a drop target. A container keeps it parked out of sight; while a drag
// hovers over a target, showInNSView (or showInControl, showInContainerControl) moves the ring's
// own view on top of the target's view and sizes it to the target's bounds, and the ring draws a
// thin ring in the selected-control colour or a radial glow in the highlight colour. hide stops
// the drawing and leaves the view where it is, until the next show moves it.
//
// Events: changed, raised by show and hide. The ring paints itself and keeps Paint.

#include "platform/rendo/ui/Canvas.h"

#include <cstdint>
#include <functional>

namespace rendo {
class ContainerControl;
}

class VqDropRing : public rendo::Canvas {
public:
    enum class drawMode : std::int64_t { ring = 0, glow = 1 };

    rendo::Event<void(), VqDropRing> changed { this, "changed" };

    VqDropRing();

    // A new value redraws; the same value does nothing.
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double inset() const { return m_inset; }
    void setInset(double inset);
    // Always redraws.
    bool shouldDraw() const { return m_shouldDraw; }
    void setShouldDraw(bool shouldDraw);
    // 0 ring, 1 glow; any other value draws nothing.
    std::int64_t mode() const { return m_mode; }
    void setMode(std::int64_t mode) { m_mode = mode; }

    // Draws again, and raises changed.
    virtual void show();
    // Stops drawing, pops every cursor the class pushed (and only those), puts the corner radius and
    // inset back to 0, and raises changed.
    virtual void hide();
    // Covers the host view (an NSView) as it is now, in front of its other subviews, and draws.
    virtual void showInNSView(id host);
    virtual void showInControl(const rendo::Ref<rendo::RectControl>& control);
    virtual void showInContainerControl(const rendo::Ref<rendo::ContainerControl>& container);

    // AppKit's cursor stack. clearCursor pops one cursor the class pushed; with none left it leaves
    // the stack alone.
    static void setCursorToDragCopy();
    static void clearCursor();

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    virtual void onChanged() { changed.raise(); }

private:
    void paintRing(rendo::Graphics& g) const;
    void paintGlow(rendo::Graphics& g) const;

    double m_cornerRadius { 0 };
    double m_inset { 0 };
    bool m_shouldDraw { false };
    std::int64_t m_mode { 0 };
};

// A drag entering a container that rings itself as a drop target: the container's owner is offered
// the drag first (`offerToOwner`, the container's DragEnter hook, which may take the drag or close the
// container); when the owner does neither, `ring` covers the view it was given. Answers whether the
// owner took the drag.
bool offerDragThenRing(const rendo::Object& container, const std::function<bool()>& offerToOwner,
                       VqDropRing& ring, id view);
