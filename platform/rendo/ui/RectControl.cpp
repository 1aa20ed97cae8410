// RectControl: its view, its place in the window and its properties. Input is in
// RectControlEvents.cpp.

#include "platform/rendo/ui/RectControl.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/MouseCursor.h"
#include "platform/rendo/graphics/detail/CursorQt.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/Window.h"

#include <QWidget>

#include <cmath>
#include <utility>

namespace rendo {

namespace {

struct RootFrame {
    NSRect bounds;
    bool flipped;
};

RootFrame rootFrame(id root) {
    return RootFrame { objc::send<NSRect>(root, "bounds"_sel),
                       bool(objc::send<BOOL>(root, "isFlipped"_sel)) };
}

} // namespace

RectControl::RectControl(const char* viewClass)
    : m_view(native::makeFrameworkView(viewClass, this)) {
    objc::send<void>(m_view, "setFrameSize:"_sel, NSMakeSize(m_pending.width, m_pending.height));
    applyLocks();
}

RectControl::~RectControl() {
    native::unbindView(m_view);
    objc::send<void>(m_view, "removeFromSuperview"_sel);
    objc_release(m_view);
}

std::int64_t RectControl::Handle() const {
    return objc::toInteger(m_view);
}

QWidget* RectControl::nativeWidget() const {
    return cocoa::widgetOfView(m_view);
}

bool RectControl::attached() const {
    return parentHolder() && objc::send<id>(m_view, "superview"_sel);
}

RectControl::Placement RectControl::placement() const {
    const NSSize size = objc::send<NSRect>(m_view, "frame"_sel).size;
    if (!attached())
        return Placement { m_pending.left, m_pending.top, size.width, size.height };
    id root = parentHolder()->coordinateRoot();
    const RootFrame frame = rootFrame(root);
    const NSRect rect =
        objc::send<NSRect>(m_view, "convertRect:toView:"_sel, objc::send<NSRect>(m_view, "bounds"_sel), root);
    const double top =
        frame.flipped ? rect.origin.y - frame.bounds.origin.y : NSMaxY(frame.bounds) - NSMaxY(rect);
    return Placement { rect.origin.x - frame.bounds.origin.x, top, size.width, size.height };
}

void RectControl::place(const Placement& placement) {
    if (!attached()) {
        m_pending = placement;
        objc::send<void>(m_view, "setFrameSize:"_sel, NSMakeSize(placement.width, placement.height));
        return;
    }
    id root = parentHolder()->coordinateRoot();
    const RootFrame frame = rootFrame(root);
    const double y = frame.flipped ? frame.bounds.origin.y + placement.top
                                   : NSMaxY(frame.bounds) - placement.top - placement.height;
    const NSRect inRoot =
        NSMakeRect(frame.bounds.origin.x + placement.left, y, placement.width, placement.height);
    id superview = objc::send<id>(m_view, "superview"_sel);
    objc::send<void>(m_view, "setFrame:"_sel,
                     objc::send<NSRect>(superview, "convertRect:fromView:"_sel, inRoot, root));
}

void RectControl::parentWillChange() {
    m_pending = placement();
}

// A control keeps its place: in the new parent's coordinates it stands where it stood in the old.
void RectControl::parentChanged(ControlParent* parent) {
    objc::send<void>(m_view, "removeFromSuperview"_sel);
    if (parent)
        objc::send<void>(parent->controlsView(), "addSubview:"_sel, m_view);
    place(m_pending);
}

int RectControl::Left() const {
    return int(std::lround(placement().left));
}

void RectControl::setLeft(int left) {
    Placement where = placement();
    where.left = left;
    place(where);
}

int RectControl::Top() const {
    return int(std::lround(placement().top));
}

void RectControl::setTop(int top) {
    Placement where = placement();
    where.top = top;
    place(where);
}

int RectControl::Width() const {
    return int(std::lround(placement().width));
}

void RectControl::setWidth(int width) {
    Placement where = placement();
    where.width = std::max(0, width);
    place(where);
}

int RectControl::Height() const {
    return int(std::lround(placement().height));
}

void RectControl::setHeight(int height) {
    Placement where = placement();
    where.height = std::max(0, height);
    place(where);
}

// Locked on both sides stretches; locked on the far side only moves; otherwise the near side holds.
void RectControl::applyLocks() {
    NSUInteger mask =
        m_locks.right ? (m_locks.left ? NSViewWidthSizable : NSViewMinXMargin) : NSViewMaxXMargin;
    mask |= m_locks.bottom ? (m_locks.top ? NSViewHeightSizable : NSViewMaxYMargin) : NSViewMinYMargin;
    objc::send<void>(m_view, "setAutoresizingMask:"_sel, mask);
}

void RectControl::setLockLeft(bool locked) {
    m_locks.left = locked;
    applyLocks();
}

void RectControl::setLockTop(bool locked) {
    m_locks.top = locked;
    applyLocks();
}

void RectControl::setLockRight(bool locked) {
    m_locks.right = locked;
    applyLocks();
}

void RectControl::setLockBottom(bool locked) {
    m_locks.bottom = locked;
    applyLocks();
}

bool RectControl::Visible() const {
    return !objc::send<BOOL>(m_view, "isHidden"_sel);
}

void RectControl::setVisible(bool visible) {
    objc::send<void>(m_view, "setHidden:"_sel, BOOL(!visible));
}

void RectControl::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    cocoa::widgetOfView(m_view)->setEnabled(enabled);
    // A standard control's view is an NSControl, whose state code reads; its answer through
    // nativeViewChanged is not taken back, whatever a replaced setEnabled: did.
    if (objc::send<BOOL>(m_view, "respondsToSelector:"_sel, "isEnabled"_sel)) {
        const bool wasTelling = std::exchange(m_tellingViewEnabled, true);
        objc::send<void>(m_view, "setEnabled:"_sel, BOOL(enabled));
        m_tellingViewEnabled = wasTelling;
    }
    Invalidate();
}

void RectControl::nativeViewChanged(SEL setter) {
    if (setter == "setEnabled:"_sel && !m_tellingViewEnabled)
        setEnabled(objc::send<BOOL>(m_view, "isEnabled"_sel));
}

Ref<ContainerControl> RectControl::Parent() const {
    return std::dynamic_pointer_cast<ContainerControl>(Window());
}

void RectControl::setParent(const Ref<ContainerControl>& container) {
    Ref<ControlParent> target = container;
    if (!target)
        target = TrueWindow();
    if (!target)
        throw NilObjectException("The control is in no window to move to.");
    target->AddControl(std::static_pointer_cast<Control>(shared_from_this()));
}

void RectControl::setTooltip(String tooltip) {
    m_tooltip = std::move(tooltip);
    objc::send<void>(m_view, "setToolTip:"_sel, cocoa::makeNSString(m_tooltip.str()));
}

void RectControl::setMouseCursor(Ref<rendo::MouseCursor> cursor) {
    m_cursor = std::move(cursor);
    QWidget* widget = cocoa::widgetOfView(m_view);
    if (m_cursor)
        widget->setCursor(detail::toQCursor(*m_cursor, widget->devicePixelRatioF()));
    else
        widget->unsetCursor();
}

void RectControl::setAllowFocusRing(bool allow) {
    m_allowFocusRing = allow;
    objc::send<void>(m_view, "noteFocusRingMaskChanged"_sel);
}

void RectControl::setTabIndex(std::int64_t index) {
    m_tabIndex = index;
    if (ControlParent* parent = parentHolder())
        parent->updateKeyViewLoop();
}

void RectControl::setTabStop(bool stop) {
    m_tabStop = stop;
    if (ControlParent* parent = parentHolder())
        parent->updateKeyViewLoop();
}

void RectControl::Invalidate(bool) {
    objc::send<void>(m_view, "setNeedsDisplay:"_sel, YES);
}

void RectControl::Invalidate(int x, int y, int width, int height, bool) {
    const NSRect bounds = objc::send<NSRect>(m_view, "bounds"_sel);
    objc::send<void>(m_view, "setNeedsDisplayInRect:"_sel,
                     NSMakeRect(bounds.origin.x + x, NSMaxY(bounds) - y - height, width, height));
}

void RectControl::Refresh(bool) {
    objc::send<void>(m_view, "display"_sel);
}

void RectControl::SetFocus() {
    objc::send<BOOL>(objc::send<id>(m_view, "window"_sel), "makeFirstResponder:"_sel, m_view);
}

} // namespace rendo
