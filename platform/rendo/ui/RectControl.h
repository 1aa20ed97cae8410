#pragma once

// A control on screen: a framework view (RDOView or a subclass) in its parent's view, so a
// control's view is a subview of the window's content view or of its container's view, and an
// AppKit view added to its Handle is an ordinary subview.
//
// Left and Top are in the coordinates of the window's content (of the container, while that is not
// embedded), from the top left, y downward, even for a control nested in containers. The locks
// keep the control's distance to the edges of its parent when the parent changes size: locked left
// and right stretch it, right alone moves it; likewise top and bottom. They are the view's
// autoresizing mask, so AppKit code that copies the mask gets the control's behaviour.
//
// Mouse: MouseDown answers whether the control takes the press; only then do MouseDrag and MouseUp
// follow. A press that is a contextual click and is not taken builds the contextual menu with
// ConstructContextualMenu and reports the choice to ContextualMenuAction. Coordinates count from the
// control's top left.

#include "platform/rendo/core/Event.h"
#include "platform/rendo/ui/Control.h"
#include "platform/rendo/ui/DropTypes.h"
#include "platform/rendo/ui/native/ViewSink.h"

namespace rendo {

class ContainerControl;
class DragItem;
class MenuItem;
class MouseCursor;

class RectControl : public Control, protected native::ViewSink {
public:
    Event<bool(int x, int y)> MouseDown { this, "MouseDown" };
    Event<void(int x, int y)> MouseDrag { this, "MouseDrag" };
    Event<void(int x, int y)> MouseUp { this, "MouseUp" };
    Event<void(int x, int y)> MouseMove { this, "MouseMove" };
    Event<void()> MouseEnter { this, "MouseEnter" };
    Event<void()> MouseExit { this, "MouseExit" };
    // Lines, positive downward and rightward; True: handled.
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel { this, "MouseWheel" };
    // True: handled; otherwise the key goes on to the window.
    Event<bool(String key)> KeyDown { this, "KeyDown" };
    Event<void(String key)> KeyUp { this, "KeyUp" };
    Event<void()> GotFocus { this, "GotFocus" };
    Event<void()> LostFocus { this, "LostFocus" };
    // True refuses the drag.
    Event<bool(Ref<DragItem> item, int action)> DragEnter { this, "DragEnter" };
    Event<bool(Ref<DragItem> item, int x, int y, int action)> DragOver { this, "DragOver" };
    Event<void(Ref<DragItem> item, int action)> DragExit { this, "DragExit" };
    Event<void(Ref<DragItem> item, int action)> DropObject { this, "DropObject" };
    // True shows the items added to `base`.
    Event<bool(Ref<MenuItem> base, int x, int y)> ConstructContextualMenu { this, "ConstructContextualMenu" };
    // True: handled; otherwise the chosen item raises its own Action.
    Event<bool(Ref<MenuItem> hitItem)> ContextualMenuAction { this, "ContextualMenuAction" };

    ~RectControl() override;

    std::int64_t Handle() const override;

    int Left() const;
    void setLeft(int left);
    int Top() const;
    void setTop(int top);
    int Width() const;
    void setWidth(int width);
    int Height() const;
    void setHeight(int height);

    bool LockLeft() const { return m_locks.left; }
    void setLockLeft(bool locked);
    bool LockTop() const { return m_locks.top; }
    void setLockTop(bool locked);
    bool LockRight() const { return m_locks.right; }
    void setLockRight(bool locked);
    bool LockBottom() const { return m_locks.bottom; }
    void setLockBottom(bool locked);

    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The container that holds the control; Nil when the window holds it. Setting moves the
    // control there (Nil: to the window) and keeps its place in the window.
    Ref<ContainerControl> Parent() const;
    void setParent(const Ref<ContainerControl>& container);

    const String& Tooltip() const { return m_tooltip; }
    void setTooltip(String tooltip);
    Ref<rendo::MouseCursor> MouseCursor() const { return m_cursor; }
    void setMouseCursor(Ref<rendo::MouseCursor> cursor);
    bool AllowFocusRing() const { return m_allowFocusRing; }
    void setAllowFocusRing(bool allow);
    std::int64_t TabIndex() const { return m_tabIndex; }
    void setTabIndex(std::int64_t index);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool stop);

    // Marks the control for drawing; Refresh draws it now.
    void Invalidate(bool eraseBackground = true);
    void Invalidate(int x, int y, int width, int height, bool eraseBackground = true);
    void Refresh(bool eraseBackground = true);
    // Gives the control the keyboard focus, when it takes it.
    void SetFocus();

    // The kinds of drops the control takes: files of a type (a FileType's name or "special/any"),
    // text, or data of a uniform type identifier.
    void AcceptFileDrop(const String& fileType);
    void AcceptTextDrop();
    void AcceptRawDataDrop(const String& type);

    id nativeView() const { return m_view; }
    QWidget* nativeWidget() const override;

protected:
    // The view is of `viewClass`, a subclass of RDOView.
    explicit RectControl(const char* viewClass = "RDOView");

    void parentWillChange() override;
    void parentChanged(ControlParent* parent) override;
    // Whether the control takes the keyboard focus at all (Canvas: AllowFocus).
    virtual bool acceptsFocus() const { return false; }

    // ViewSink
    bool sinkMouseDown(const native::MouseInput& input) override;
    void sinkMouseDrag(const native::MouseInput& input) override;
    void sinkMouseUp(const native::MouseInput& input) override;
    void sinkMouseMove(const native::MouseInput& input) override;
    void sinkMouseEnter() override;
    void sinkMouseExit() override;
    bool sinkMouseWheel(const native::MouseInput& input, int deltaX, int deltaY) override;
    bool sinkKeyDown(const String& key) override;
    void sinkKeyUp(const String& key) override;
    bool sinkAcceptsFocus() const override;
    void sinkFocusChanged(bool focused) override;
    bool sinkAllowsFocusRing() const override { return m_allowFocusRing; }
    bool sinkAcceptsDrag(const DragItem& item) const override;
    bool sinkDragEnter(const Ref<DragItem>& item, int action) override;
    bool sinkDragOver(const Ref<DragItem>& item, int x, int y, int action) override;
    void sinkDragExit(const Ref<DragItem>& item, int action) override;
    void sinkDrop(const Ref<DragItem>& item, int action) override;

private:
    struct Locks {
        bool left { true };
        bool top { true };
        bool right { false };
        bool bottom { false };
    };
    struct Placement {
        double left { 0 };
        double top { 0 };
        double width { 100 };
        double height { 100 };
    };

    Placement placement() const;
    void place(const Placement& placement);
    void applyLocks();
    void applyEnabled();
    bool attached() const;
    bool takesInput() const;
    void showContextualMenu(int x, int y);

    id m_view;
    // Where the control goes while it is in no parent.
    Placement m_pending;
    Locks m_locks;
    bool m_enabled { true };
    bool m_allowFocusRing { true };
    bool m_tabStop { true };
    std::int64_t m_tabIndex { 0 };
    String m_tooltip;
    Ref<rendo::MouseCursor> m_cursor;
    DropTypes m_dropTypes;
};

} // namespace rendo
