#pragma once

// A control that holds controls of its own, laid out in its own coordinates, and is embedded in a
// window, another container, a control that holds controls (a canvas) or a page of a page panel.
// Its Handle is an RDOCanvasView. Its controls open before it and close after it; their Left and
// Top count from its own top left, embedded or not.
//
// It paints like a canvas: a container that is not Transparent fills itself with the window's
// background, then its owner draws in Paint, with AppKit's drawing (NSRectFill, NSBezierPath) on
// the same surface. Controls a Paint moves (a layout pass) show at their new place in a paint that
// follows. A container that AllowFocus takes the keyboard focus; Tab stops at it and its KeyDown
// gets the keys typed. Resized follows a change of its size by code, and the end of a live resize
// of its window that changed it; Resizing each step of such a live resize. Both come once it is
// open.
//
// Menu commands: while the keyboard focus lies within a container, the container is asked for a
// menu item before its window and the application, the innermost container first; a handler that
// returns True ends the search. Its AddMenuHandlers hook installs its handlers, once, as it opens;
// its EnableMenuItems comes before its window's while the menu bar is updated.
//
// Activate and Deactivate follow its window's, embedded or not, after its controls'. Title is kept
// for the code that names the container and shown nowhere.

#include "platform/rendo/core/OnDemand.h"
#include "platform/rendo/menus/MenuHandlers.h"
#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/Rect.h"
#include "platform/rendo/ui/RectControl.h"

#include <vector>

namespace rendo {

class ContainerControl;
class Graphics;

// A control with pages that containers can be embedded in (the page panel of the controls work):
// it takes the container onto the page and places it.
class PagedControl {
public:
    virtual void embedOnPage(const Ref<ContainerControl>& container, std::int64_t page, int left, int top,
                             int width, int height) = 0;

protected:
    ~PagedControl() = default;
};

class ContainerControl : public RectControl, public ControlParent {
public:
    // `areas` holds the parts to draw, in the container's coordinates.
    Event<void(Ref<Graphics> g, std::vector<Ref<Rect>> areas), ContainerControl> Paint { this, "Paint" };
    Event<void(), ContainerControl> Resized { this, "Resized" };
    Event<void(), ContainerControl> Resizing { this, "Resizing" };
    Event<void(), ContainerControl> EnableMenuItems { this, "EnableMenuItems" };
    Event<void(), ContainerControl> Activate { this, "Activate" };
    Event<void(), ContainerControl> Deactivate { this, "Deactivate" };

    ContainerControl();
    ~ContainerControl() override;

    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool AllowFocus() const { return m_allowFocus; }
    void setAllowFocus(bool allow) { m_allowFocus = allow; }
    const String& Title() const { return m_extras->title; }
    void setTitle(const String& title) { m_extras.edit().title = title; }

    // The control with the keyboard focus when it lies within the container (itself included);
    // Nil otherwise.
    Ref<RectControl> Focus() const;

    // Menu handlers of the container, by item name (MenuHandlers.h).
    void AddMenuHandler(const String& itemName, std::function<bool()> handler) {
        m_extras.edit().menuHandlers.add(itemName, std::move(handler));
    }
    void RemoveMenuHandler(const String& itemName) { m_extras.edit().menuHandlers.remove(itemName); }
    bool hasMenuHandler(const String& itemName) const { return m_extras->menuHandlers.has(itemName); }
    bool handleMenuItem(const String& itemName) {
        return hasMenuHandler(itemName) && m_extras.edit().menuHandlers.run(itemName);
    }
    void enableMenuItems() { onEnableMenuItems(); }

    // The framework's Close method: the container's Close and its controls' are raised, and it
    // leaves its parent (a parent that closes keeps it).
    void close() override;

    // Embeds the container at (left, top) of `target`, with that size; -1 keeps the container's
    // own. A Window or ContainerControl becomes its owner; in a control that holds controls (a
    // canvas) it lies inside that control and belongs to the control's owner, counting from it.
    // NilObjectException for Nil, InvalidParentException for a control that holds no controls or
    // is in no window or container, InvalidArgumentException for another kind of object.
    void EmbedWithin(const Ref<Object>& target, int left = 0, int top = 0, int width = -1, int height = -1);
    // Embeds the container on a page of `panel`, which must be a PagedControl.
    void EmbedWithinPanel(const Ref<Object>& panel, std::int64_t page, int left = 0, int top = 0,
                          int width = -1, int height = -1);

    // ControlParent
    Ref<rendo::Window> TrueWindow() const override { return Control::TrueWindow(); }
    id controlsView() const override { return nativeView(); }
    Object& parentObject() override { return *this; }
    ContainerControl* asContainerControl() override { return this; }
    ControlParent* asControlParent() override { return this; }
    bool isParentOpen() const override { return isOpen(); }
    bool isParentClosed() const override { return isClosed(); }

    bool holdsControls() const override { return true; }
    // Raises Activate or Deactivate through their hooks (the window tells its containers).
    void windowActivationChanged(bool active) override { active ? onActivate() : onDeactivate(); }

protected:
    virtual void onPaint(Ref<Graphics> g, std::vector<Ref<Rect>> areas) {
        Paint.raise(std::move(g), std::move(areas));
    }
    virtual void onResized() { Resized.raise(); }
    virtual void onResizing() { Resizing.raise(); }
    virtual void onEnableMenuItems() { EnableMenuItems.raise(); }
    virtual void onActivate() { Activate.raise(); }
    virtual void onDeactivate() { Deactivate.raise(); }
    // Installs the container's menu handlers (AddMenuHandler); runs once, before its Open.
    virtual void AddMenuHandlers() {}

    void open() override;
    void drawControl(QPainter& painter, const QRectF& area) override;
    bool isOpaque() const override { return !m_transparent; }
    bool acceptsFocus() const override { return m_allowFocus; }
    void resized() override;
    void liveResizeEnded() override;

private:
    // What few containers are given.
    struct Extras {
        MenuHandlers menuHandlers;
        String title;
    };

    OnDemand<Extras> m_extras;
    bool m_transparent { false };
    bool m_allowFocus { false };
    // Its size changed during the live resize of its window that is under way.
    bool m_resizedLive { false };
};

} // namespace rendo
