#pragma once

// What a framework view (RDOView and its subclasses) tells the framework object it belongs to: the
// window for its content view, the control for a control's view. The view receives AppKit's
// selectors (drawRect:, mouseDown:, keyDown:, draggingEntered:, ...) and turns them into these
// calls in the framework's terms: points from the object's top left, y downward, and the
// framework's key characters. An unbound view answers as a plain view. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

class QPainter;
class QRectF;

namespace rendo {
class DragItem;
class MouseCursor;
} // namespace rendo

namespace rendo::native {

struct MouseInput {
    int x { 0 };
    int y { 0 };
    std::int64_t clickCount { 1 };
    // The press opens a contextual menu (the right button, or Control with the left).
    bool contextual { false };
};

class ViewSink {
public:
    // `painter` draws in the object's points from its top left; `area` is the part to draw.
    virtual void sinkDraw(QPainter& painter, const QRectF& area) {}
    // True takes the press: the drag and the release follow.
    virtual bool sinkMouseDown(const MouseInput& input) { return false; }
    virtual void sinkMouseDrag(const MouseInput& input) {}
    virtual void sinkMouseUp(const MouseInput& input) {}
    virtual void sinkMouseMove(const MouseInput& input) {}
    virtual void sinkMouseEnter() {}
    virtual void sinkMouseExit() {}
    // Deltas in lines, positive downward and rightward. True: handled.
    virtual bool sinkMouseWheel(const MouseInput& input, int deltaX, int deltaY) { return false; }
    // True: handled; otherwise the key goes on along the responder chain.
    virtual bool sinkKeyDown(const String& key) { return false; }
    virtual void sinkKeyUp(const String& key) {}
    virtual bool sinkAcceptsFocus() const { return false; }
    // Whether Tab stops at the view (it must accept the focus too).
    virtual bool sinkIsTabStop() const { return true; }
    virtual void sinkFocusChanged(bool focused) {}
    virtual bool sinkAllowsFocusRing() const { return false; }
    virtual bool sinkIsOpaque() const { return false; }
    // Whether sinkDraw would draw nothing at all: a layer-backed view then makes no layer to draw in.
    virtual bool sinkDrawsNothing() const { return false; }
    // Presses the object does not take go on to the window (a window's content, whose background
    // may move the window).
    virtual bool sinkIsWindowBackground() const { return false; }
    virtual void sinkResized() {}
    // The view was sent `layout`, before its window draws.
    virtual void sinkLayout() {}
    // The live resize of the view's window ended.
    virtual void sinkLiveResizeEnded() {}
    // AppKit code changed what the view shows through `setter` (setImage:, setFont:, ...); the view
    // holds the new value.
    virtual void sinkViewChanged(SEL setter) {}
    // The same for a setter of one segment of a segmented control (setImage:forSegment:, ...): only
    // that segment changed.
    virtual void sinkSegmentChanged(SEL setter, NSInteger segment) { sinkViewChanged(setter); }
    // A drag over the view: whether the object takes what it carries, and what happens with it.
    virtual bool sinkAcceptsDrag(const DragItem& item) const { return false; }
    virtual bool sinkDragEnter(const Ref<DragItem>& item, int action) { return false; }
    virtual bool sinkDragOver(const Ref<DragItem>& item, int x, int y, int action) { return false; }
    virtual void sinkDragExit(const Ref<DragItem>& item, int action) {}
    virtual void sinkDrop(const Ref<DragItem>& item, int action) {}
    // A list's rows and columns, and where its rows and cells show now, in the view's coordinates;
    // NSZeroRect for one that is not there or not in sight. The text frame covers the text the cell
    // drew last, NSZeroRect before any.
    virtual NSInteger sinkRowCount() const { return 0; }
    virtual NSInteger sinkColumnCount() const { return 0; }
    virtual NSRect sinkRowRect(NSInteger row) const { return NSZeroRect; }
    virtual NSRect sinkCellFrame(NSInteger column, NSInteger row) const { return NSZeroRect; }
    virtual NSRect sinkCellTextFrame(NSInteger column, NSInteger row) const { return NSZeroRect; }

protected:
    ~ViewSink() = default;
};

// A new framework view of that class (an RDOView subclass) and size, owned by the caller. The sink
// hears of no change until the view is made.
id makeFrameworkView(const char* className, ViewSink* sink, NSSize size = NSMakeSize(0, 0));
// The object goes: the view answers as a plain view from now on.
void unbindView(id view);

} // namespace rendo::native
