#pragma once

// A control on screen: a framework view (RDOView or a subclass) in its parent's view, so a
// control's view is a subview of the window's content view, of its container's view or of its
// parent control's view (a canvas, a group box), and an AppKit view added to its Handle is an
// ordinary subview. A control inside another is drawn inside it, clipped to it, and moves with it.
//
// Left and Top are in the coordinates of the window or container that owns the control (Window),
// from its top left, y downward, whatever control the control lies in and whether or not the
// container is embedded. The locks keep the control's distance to the edges of its parent when the
// parent changes size: locked left and right stretch it, right alone moves it; likewise top and
// bottom. They are the view's autoresizing mask, so AppKit code that copies the mask gets the
// control's behaviour.
//
// Writing Left, Top, Width or Height stores the view's frame; the widget behind it follows once,
// before the next paint (see the view tree), so a layout pass over many controls costs little.
//
// Mouse: MouseDown answers whether the control takes the press; only then do MouseDrag and MouseUp
// follow. A press that is a contextual click and is not taken builds the contextual menu with
// ConstructContextualMenu and reports the choice to ContextualMenuAction. Coordinates count from the
// control's top left. Every event is raised through its protected hook (onMouseDown, ...), which a
// subclass overrides to handle the event itself (Event.h).

#include "platform/cocoa/appkit/views/ViewConversion.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/OnDemand.h"
#include "platform/rendo/ui/Control.h"
#include "platform/rendo/ui/DropTypes.h"
#include "platform/rendo/ui/native/ViewSink.h"

#include <memory>
#include <optional>

namespace rendo {

class ContainerControl;
class DragItem;
class Graphics;
class MenuItem;
class MouseCursor;

// The control is its view's sink (ViewSink.h): what the view receives is raised as the control's
// events through their hooks (RectControlEvents.cpp), with no object of its own per control.
class RectControl : public Control, private native::ViewSink {
    // Declared first, to lie near Control's owner field: a layout pass reads both for every control
    // it places.
    id m_view;

public:
    Event<bool(int x, int y), RectControl> MouseDown { this, "MouseDown" };
    Event<void(int x, int y), RectControl> MouseDrag { this, "MouseDrag" };
    Event<void(int x, int y), RectControl> MouseUp { this, "MouseUp" };
    Event<void(int x, int y), RectControl> MouseMove { this, "MouseMove" };
    Event<void(), RectControl> MouseEnter { this, "MouseEnter" };
    Event<void(), RectControl> MouseExit { this, "MouseExit" };
    // Lines, positive downward and rightward; True: handled.
    Event<bool(int x, int y, int deltaX, int deltaY), RectControl> MouseWheel { this, "MouseWheel" };
    // True: handled; otherwise the key goes on to the window.
    Event<bool(String key), RectControl> KeyDown { this, "KeyDown" };
    Event<void(String key), RectControl> KeyUp { this, "KeyUp" };
    Event<void(), RectControl> GotFocus { this, "GotFocus" };
    Event<void(), RectControl> LostFocus { this, "LostFocus" };
    // True refuses the drag.
    Event<bool(Ref<DragItem> item, int action), RectControl> DragEnter { this, "DragEnter" };
    Event<bool(Ref<DragItem> item, int x, int y, int action), RectControl> DragOver { this, "DragOver" };
    Event<void(Ref<DragItem> item, int action), RectControl> DragExit { this, "DragExit" };
    Event<void(Ref<DragItem> item, int action), RectControl> DropObject { this, "DropObject" };
    // True shows the items added to `base`.
    Event<bool(Ref<MenuItem> base, int x, int y), RectControl> ConstructContextualMenu {
        this, "ConstructContextualMenu"
    };
    // True: handled; otherwise the chosen item raises its own Action.
    Event<bool(Ref<MenuItem> hitItem), RectControl> ContextualMenuAction { this, "ContextualMenuAction" };

private:
    // The control's flags, one bit each, declared here to fill the word the events leave half
    // empty: a flex view's thousands of items take no padding for them.
    struct Locks {
        bool left : 1 { true };
        bool top : 1 { true };
        bool right : 1 { false };
        bool bottom : 1 { false };
    };
    Locks m_locks;
    bool m_enabled : 1 { true };
    bool m_tellingViewEnabled : 1 { false };
    bool m_allowFocusRing : 1 { true };
    bool m_tabStop : 1 { true };
    // A page panel keeps the control out of sight while its page is not shown; Visible is then
    // what the control shows as when the page comes back.
    bool m_offPage : 1 { false };
    bool m_visibleOnPage : 1 { true };

public:
    ~RectControl() override;

    std::int64_t Handle() const override;
    RectControl* asRectControl() override { return this; }

    int Left() const;
    void setLeft(int left);
    int Top() const;
    void setTop(int top);
    // Left and Top in one write, for layouts that place many controls. Like every write of the
    // geometry, one that changes nothing costs a read and no more.
    void moveTo(int left, int top);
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

    // The control's own choice: a control on a page panel's hidden page keeps its Visible, and
    // shows as it says when its page does.
    bool Visible() const;
    void setVisible(bool visible);
    // For the page panel that holds the control: whether its page is the one shown.
    void setOnShownPage(bool shown);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether the control's window is in front: the key or the main window. False in no window.
    bool Active() const;

    // The control the control lies in: its parent control, else the container that holds it; Nil
    // when it lies in the window itself. Setting a control that holds controls (a canvas, a group
    // box) keeps the owner and moves the view inside it, where it keeps its Left and Top; setting
    // a container makes it the owner, and Nil the window, each keeping the control's place on
    // screen. A control in no window or container takes the parent's owner. InvalidParentException
    // for a control that holds no controls, lies inside this one, belongs to another window or to
    // none; NilObjectException for Nil when the control is in no window.
    Ref<RectControl> Parent() const;
    void setParent(const Ref<RectControl>& parent);

    const String& Tooltip() const { return m_extras->tooltip; }
    void setTooltip(String tooltip);
    Ref<rendo::MouseCursor> MouseCursor() const { return m_extras->cursor; }
    void setMouseCursor(Ref<rendo::MouseCursor> cursor);
    bool AllowFocusRing() const { return m_allowFocusRing; }
    void setAllowFocusRing(bool allow);
    // Kept as set: the key view loop follows where controls lie (ControlParent::updateKeyViewLoop).
    std::int64_t TabIndex() const { return m_extras->tabIndex; }
    void setTabIndex(std::int64_t index);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool stop);

    // Marks the control for drawing; Refresh draws it now.
    void Invalidate(bool eraseBackground = true);
    void Invalidate(int x, int y, int width, int height, bool eraseBackground = true);
    void Refresh(bool eraseBackground = true);
    // Asks for layoutControls before the window next draws, as a turn of the event loop lays out,
    // then draws: what it moves is drawn once, where it goes. Requests until then cost one call.
    void setNeedsLayout();
    // Gives the control the keyboard focus, when it takes it.
    void SetFocus();
    // Draws the control as it shows (with the controls inside it) into `g`, its top left at (x, y).
    void DrawInto(Graphics& g, int x, int y);

    // The kinds of drops the control takes: files of a type (a FileType's name or "special/any"),
    // text, or data of a uniform type identifier.
    void AcceptFileDrop(const String& fileType);
    void AcceptTextDrop();
    void AcceptRawDataDrop(const String& type);

    id nativeView() const { return m_view; }
    // The view that takes the keyboard focus for the control: its own view, or the view inside it
    // that a control built of two views (a text area's text view in its scroll view) names.
    id responderView() const { return m_extras->responderView ? m_extras->responderView : m_view; }
    // A pass over thousands of controls waits on memory more than it computes. These ask the
    // processor for what reading and placing a control touches, a few controls ahead of their turn:
    // first the control's fields, then (once those have arrived, some controls later) its view's.
    // They change nothing.
    void prefetchFields() const {
        __builtin_prefetch(&m_view);
        prefetchParentHolder();
    }
    // What the view's geometry and placement read lies in the object's first two lines.
    void prefetchView() const {
        __builtin_prefetch(m_view);
        __builtin_prefetch(reinterpret_cast<const char*>(m_view) + 64);
    }
    QWidget* nativeWidget() const override;
    // Whether other controls may lie in this one (be its children through Parent).
    virtual bool holdsControls() const { return false; }
    // Whether the control is `outer` or lies inside it, through parent controls and containers.
    bool liesWithin(const RectControl& outer) const;
    // Its window became the active (key) window, or stopped being it; a canvas raises its events.
    virtual void windowActivationChanged(bool) {}

protected:
    // The view is of `viewClass`, a subclass of RDOView.
    explicit RectControl(const char* viewClass = "RDOView");

    virtual bool onMouseDown(int x, int y) { return MouseDown.raise(x, y); }
    virtual void onMouseDrag(int x, int y) { MouseDrag.raise(x, y); }
    virtual void onMouseUp(int x, int y) { MouseUp.raise(x, y); }
    virtual void onMouseMove(int x, int y) { MouseMove.raise(x, y); }
    virtual void onMouseEnter() { MouseEnter.raise(); }
    virtual void onMouseExit() { MouseExit.raise(); }
    virtual bool onMouseWheel(int x, int y, int deltaX, int deltaY) {
        return MouseWheel.raise(x, y, deltaX, deltaY);
    }
    virtual bool onKeyDown(String key) { return KeyDown.raise(std::move(key)); }
    virtual void onKeyUp(String key) { KeyUp.raise(std::move(key)); }
    virtual void onGotFocus() { GotFocus.raise(); }
    virtual void onLostFocus() { LostFocus.raise(); }
    virtual bool onDragEnter(Ref<DragItem> item, int action) {
        return DragEnter.raise(std::move(item), action);
    }
    virtual bool onDragOver(Ref<DragItem> item, int x, int y, int action) {
        return DragOver.raise(std::move(item), x, y, action);
    }
    virtual void onDragExit(Ref<DragItem> item, int action) { DragExit.raise(std::move(item), action); }
    virtual void onDropObject(Ref<DragItem> item, int action) { DropObject.raise(std::move(item), action); }
    virtual bool onConstructContextualMenu(Ref<MenuItem> base, int x, int y) {
        return ConstructContextualMenu.raise(std::move(base), x, y);
    }
    virtual bool onContextualMenuAction(Ref<MenuItem> hitItem) {
        return ContextualMenuAction.raise(std::move(hitItem));
    }

    // The layout setNeedsLayout asked for, before the window draws.
    virtual void layoutControls() {}
    // A press counted as the `clickCount`th of a run of clicks, after MouseDown had it.
    virtual void pressCounted(int x, int y, std::int64_t clickCount) {}
    // What a control the framework draws itself paints, on a painter in points from its top left;
    // `area` is the part to draw.
    virtual void drawControl(QPainter& painter, const QRectF& area) {}
    // Whether drawControl covers the whole control, so nothing behind it needs drawing.
    virtual bool isOpaque() const { return false; }
    // Whether drawControl would draw nothing at all, whatever the area.
    virtual bool drawsNothing() const { return false; }
    // The control's size changed.
    virtual void resized() {}
    // Code set Left or Top (setLeft, setTop, moveTo), to a new value or the same one; a subclass
    // follows here, so a call through the framework's setters reaches it too.
    virtual void didSetPositionByCode() {}
    // Enabled changed, by a setter or by AppKit code; the view and widget already follow.
    virtual void enabledChanged(bool enabled) {}
    // The view was shown or hidden, through setVisible or by the control's page panel.
    virtual void visibleChanged(bool visible) {}
    // A live resize of the control's window ended.
    virtual void liveResizeEnded() {}
    // AppKit code changed what the control's view shows through `setter`; the view holds the value.
    // The default follows setEnabled:.
    virtual void nativeViewChanged(SEL setter);
    // The same for a setter of one segment (setImage:forSegment:, ...); the default takes it as any
    // other change.
    virtual void nativeSegmentChanged(SEL setter, NSInteger segment) { nativeViewChanged(setter); }
    // Whether the control takes the keyboard focus at all (Canvas: AllowFocus).
    virtual bool acceptsFocus() const { return false; }
    // Names the view inside the control's view that takes the focus (see responderView).
    void setResponderView(id view);
    // A new view of the framework class `viewClass` whose input, focus and drawing reach the control
    // as its own view's do; the caller owns it and unbinds it (native::unbindView) before it goes.
    id makeBoundView(const char* viewClass, NSSize size);

    void parentWillChange() override;
    void parentChanged(ControlParent* parent) override;

private:
    struct Placement {
        double left { 0 };
        double top { 0 };
        double width { 100 };
        double height { 100 };
        bool operator==(const Placement&) const = default;
    };
    // Where a control in no parent goes: its size is its view's.
    struct Spot {
        double left { 0 };
        double top { 0 };
    };

    // What few controls are given. Most controls take the tab order they were added in and the
    // focus with their own view.
    struct Extras {
        String tooltip;
        Ref<rendo::MouseCursor> cursor;
        DropTypes dropTypes;
        std::int64_t tabIndex { 0 };
        id responderView { nil };
    };

    // Where the owner's coordinates start; no superview while the control is in no parent.
    struct OwnerSpace {
        id root { nil };
        id superview { nil };
        NSRect bounds {};
        bool flipped { false };
        // From the superview's coordinates to the root's, when they differ.
        cocoa::AncestorMap superviewToRoot {};
    };

    OwnerSpace ownerSpace() const;
    Placement placementIn(const OwnerSpace& space) const;
    // `kept`, the view's present size when known, lets a move that keeps it store the origin alone.
    void placeIn(const OwnerSpace& space, const Placement& placement, std::optional<NSSize> kept = {});
    Placement placement() const;
    void place(const Placement& placement);
    template <class Edit> void editPlacement(Edit edit);
    // The view the control's view lies in: its parent control's, else its owner's controls view.
    id hostView() const;
    // Notes where the control stands, for while it is in no parent.
    void notePending();
    void setPending(double left, double top);
    // Puts the view into hostView(), at m_pending and the view's size.
    void rehome();
    // Makes `owner` the owner and `parent` (may be null) the parent control.
    void moveInto(ControlParent& owner, const Ref<RectControl>& parent);
    void requireParent(const Ref<RectControl>& parent) const;
    friend class ContainerControl;
    void applyLocks();
    void applyEnabled();
    void showView(bool visible);
    bool takesInput() const;
    void showContextualMenu(int x, int y);

    // What the control's view receives (ViewSink.h), raised through the hooks above.
    void sinkDraw(QPainter& painter, const QRectF& area) override { drawControl(painter, area); }
    bool sinkMouseDown(const native::MouseInput& input) override;
    void sinkMouseDrag(const native::MouseInput& input) override { onMouseDrag(input.x, input.y); }
    void sinkMouseUp(const native::MouseInput& input) override { onMouseUp(input.x, input.y); }
    void sinkMouseMove(const native::MouseInput& input) override { onMouseMove(input.x, input.y); }
    void sinkMouseEnter() override { onMouseEnter(); }
    void sinkMouseExit() override { onMouseExit(); }
    bool sinkMouseWheel(const native::MouseInput& input, int deltaX, int deltaY) override;
    bool sinkKeyDown(const String& key) override;
    void sinkKeyUp(const String& key) override { onKeyUp(key); }
    bool sinkAcceptsFocus() const override;
    bool sinkIsTabStop() const override { return m_tabStop; }
    void sinkFocusChanged(bool focused) override;
    bool sinkAllowsFocusRing() const override { return m_allowFocusRing; }
    bool sinkIsOpaque() const override { return isOpaque(); }
    bool sinkDrawsNothing() const override { return drawsNothing(); }
    void sinkResized() override { resized(); }
    void sinkLayout() override { layoutControls(); }
    void sinkLiveResizeEnded() override { liveResizeEnded(); }
    void sinkViewChanged(SEL setter) override { nativeViewChanged(setter); }
    void sinkSegmentChanged(SEL setter, NSInteger segment) override { nativeSegmentChanged(setter, segment); }
    bool sinkAcceptsDrag(const DragItem& item) const override;
    bool sinkDragEnter(const Ref<DragItem>& item, int action) override { return onDragEnter(item, action); }
    bool sinkDragOver(const Ref<DragItem>& item, int x, int y, int action) override {
        return onDragOver(item, x, y, action);
    }
    void sinkDragExit(const Ref<DragItem>& item, int action) override { onDragExit(item, action); }
    void sinkDrop(const Ref<DragItem>& item, int action) override { onDropObject(item, action); }

    // Not owned: the owner holds both, and a parent that goes leaves the control where it was.
    std::weak_ptr<RectControl> m_parentControl;
    // Where the control goes while it is in no parent; given back once its view is in a superview,
    // so the thousands of controls of a long list keep none.
    OnDemand<Spot> m_pending;
    OnDemand<Extras> m_extras;
};

} // namespace rendo
