// RectControl: its view, its place in the window and its properties. Input is in
// RectControlEvents.cpp.

#include "platform/rendo/ui/RectControl.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/views/GeometryStamp.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/MouseCursor.h"
#include "platform/rendo/graphics/detail/CursorQt.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/Window.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

namespace rendo {

namespace {

// The control moving into a new owner and the parent control it goes to, while moveInto runs: its
// parentChanged takes the parent, so that the view goes straight there.
struct Arriving {
    const RectControl* control { nullptr };
    RectControl* parent { nullptr };
};
Arriving s_arriving;

// Where the view stands in its tree's base coordinates (the window's, once in one).
struct ScreenSpot {
    id root;
    NSRect rect;
};

id viewTreeRoot(id view) {
    while (id superview = objc::send<id>(view, "superview"_sel))
        view = superview;
    return view;
}

ScreenSpot screenSpotOf(id view) {
    return ScreenSpot { viewTreeRoot(view), objc::send<NSRect>(view, "convertRect:toView:"_sel,
                                                               objc::send<NSRect>(view, "bounds"_sel), nil) };
}

// Frames are nearly always whole points: those need no rounding call.
int wholePoints(double value) {
    if (std::abs(value) < 1e9)
        if (const int whole = int(value); whole == value)
            return whole;
    return int(std::lround(value));
}

void returnToScreenSpot(id view, const ScreenSpot& spot) {
    id superview = objc::send<id>(view, "superview"_sel);
    if (superview && viewTreeRoot(view) == spot.root)
        objc::send<void>(view, "setFrame:"_sel,
                         objc::send<NSRect>(superview, "convertRect:fromView:"_sel, spot.rect, nil));
}

} // namespace

RectControl::RectControl(const char* viewClass)
    : m_view(nil) {
    m_view = native::makeFrameworkView(viewClass, this, NSMakeSize(Placement {}.width, Placement {}.height));
    applyLocks();
}

id RectControl::makeBoundView(const char* viewClass, NSSize size) {
    return native::makeFrameworkView(viewClass, this, size);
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

id RectControl::hostView() const {
    if (auto parent = m_parentControl.lock())
        return parent->nativeView();
    return parentHolder() ? parentHolder()->controlsView() : nil;
}

// Controls of one parent share their superview and owner, and a layout pass reads and writes each
// in turn: the last owner space made is kept while the geometry from the superview up to the owner's
// view is unchanged (main thread only, as every control).
RectControl::OwnerSpace RectControl::ownerSpace() const {
    ControlParent* owner = parentHolder();
    id superview = owner ? objc::send<id>(m_view, "superview"_sel) : nil;
    if (!superview)
        return OwnerSpace {};
    id root = owner->controlsView();
    static struct {
        OwnerSpace space;
        std::uint64_t stamp { 0 };
    } s_lastSpace;
    const std::uint64_t stamp = cocoa::geometryStamp(superview, root);
    if (s_lastSpace.space.superview == superview && s_lastSpace.space.root == root &&
        s_lastSpace.stamp == stamp)
        return s_lastSpace.space;
    s_lastSpace.space =
        OwnerSpace { root, superview, objc::send<NSRect>(root, "bounds"_sel),
                     bool(objc::send<BOOL>(root, "isFlipped"_sel)),
                     superview == root ? cocoa::AncestorMap {} : cocoa::mapToAncestor(superview, root) };
    s_lastSpace.stamp = stamp;
    return s_lastSpace.space;
}

// A view directly in the owner's controls view (most controls) needs no conversion through the
// views between.
RectControl::Placement RectControl::placementIn(const OwnerSpace& space) const {
    const NSRect frame = objc::send<NSRect>(m_view, "frame"_sel);
    if (!space.superview)
        return Placement { m_pending->left, m_pending->top, frame.size.width, frame.size.height };
    const NSRect rect = space.superview == space.root ? frame : space.superviewToRoot.map(frame);
    const double top =
        space.flipped ? rect.origin.y - space.bounds.origin.y : NSMaxY(space.bounds) - NSMaxY(rect);
    return Placement { rect.origin.x - space.bounds.origin.x, top, frame.size.width, frame.size.height };
}

void RectControl::placeIn(const OwnerSpace& space, const Placement& placement, std::optional<NSSize> kept) {
    if (!space.superview) {
        setPending(placement.left, placement.top);
        objc::send<void>(m_view, "setFrameSize:"_sel, NSMakeSize(placement.width, placement.height));
        return;
    }
    const double y = space.flipped ? space.bounds.origin.y + placement.top
                                   : NSMaxY(space.bounds) - placement.top - placement.height;
    const NSRect inRoot =
        NSMakeRect(space.bounds.origin.x + placement.left, y, placement.width, placement.height);
    const NSRect frame = space.superview == space.root ? inRoot : space.superviewToRoot.unmap(inRoot);
    // What setFrame: would do with a size it keeps, one send the fewer: a layout pass moves thousands.
    if (kept && NSEqualSizes(frame.size, *kept))
        objc::send<void>(m_view, "setFrameOrigin:"_sel, frame.origin);
    else
        objc::send<void>(m_view, "setFrame:"_sel, frame);
}

RectControl::Placement RectControl::placement() const {
    return placementIn(ownerSpace());
}

void RectControl::place(const Placement& placement) {
    placeIn(ownerSpace(), placement);
}

// One write reads the owner's coordinates and the frame once and stores one frame. A write that
// changes nothing stores none, but still ends an animation of the frame, as storing it would.
template <class Edit> void RectControl::editPlacement(Edit edit) {
    const OwnerSpace space = ownerSpace();
    const Placement before = placementIn(space);
    Placement where = before;
    edit(where);
    if (where == before)
        cocoa::appkit::stopAnimationForDirectSet(m_view, cocoa::appkit::AnimatedProperty::Frame);
    else
        placeIn(space, where, NSMakeSize(before.width, before.height));
}

void RectControl::notePending() {
    const Placement where = placement();
    setPending(where.left, where.top);
}

// A spot at the owner's origin, where most controls are made, takes no storage.
void RectControl::setPending(double left, double top) {
    if (left != 0 || top != 0 || m_pending->left != 0 || m_pending->top != 0)
        m_pending = Spot { left, top };
}

void RectControl::setResponderView(id view) {
    if (view != m_extras->responderView)
        m_extras.edit().responderView = view;
}

// Leaving its owner, the control leaves its parent control too.
void RectControl::parentWillChange() {
    notePending();
    m_parentControl.reset();
}

// A control keeps its Left and Top: in the new owner's coordinates it stands where it stood in
// the old one's.
void RectControl::parentChanged(ControlParent* parent) {
    if (parent) {
        RectControl* arriving =
            s_arriving.control == this ? std::exchange(s_arriving.parent, nullptr) : nullptr;
        m_parentControl.reset();
        if (arriving)
            m_parentControl = std::static_pointer_cast<RectControl>(arriving->shared_from_this());
    }
    rehome();
}

void RectControl::rehome() {
    id host = hostView();
    if (objc::send<id>(m_view, "superview"_sel) != host) {
        objc::send<void>(m_view, "removeFromSuperview"_sel);
        if (host)
            objc::send<void>(host, "addSubview:"_sel, m_view);
    }
    place(placementIn(OwnerSpace {}));
    if (host)
        m_pending.reset();
}

void RectControl::moveInto(ControlParent& owner, const Ref<RectControl>& parent) {
    if (parentHolder() != &owner) {
        // Straight into the parent control's view: by way of the owner's, its widget would change
        // windows twice, and each change walks every widget of the window.
        const Arriving outer = std::exchange(s_arriving, Arriving { this, parent.get() });
        try {
            owner.AddControl(std::static_pointer_cast<Control>(shared_from_this()));
        } catch (...) {
            s_arriving = outer;
            throw;
        }
        s_arriving = outer;
    }
    notePending();
    m_parentControl = parent;
    rehome();
}

int RectControl::Left() const {
    return wholePoints(placement().left);
}

void RectControl::setLeft(int left) {
    editPlacement([&](Placement& where) { where.left = left; });
    didSetPositionByCode();
}

int RectControl::Top() const {
    return wholePoints(placement().top);
}

void RectControl::setTop(int top) {
    editPlacement([&](Placement& where) { where.top = top; });
    didSetPositionByCode();
}

void RectControl::moveTo(int left, int top) {
    editPlacement([&](Placement& where) {
        where.left = left;
        where.top = top;
    });
    didSetPositionByCode();
}

// A size needs no conversion into the owner's coordinates.
int RectControl::Width() const {
    return wholePoints(objc::send<NSRect>(m_view, "frame"_sel).size.width);
}

void RectControl::setWidth(int width) {
    editPlacement([&](Placement& where) { where.width = std::max(0, width); });
}

int RectControl::Height() const {
    return wholePoints(objc::send<NSRect>(m_view, "frame"_sel).size.height);
}

void RectControl::setHeight(int height) {
    editPlacement([&](Placement& where) { where.height = std::max(0, height); });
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
    return m_offPage ? m_visibleOnPage : !objc::send<BOOL>(m_view, "isHidden"_sel);
}

void RectControl::setVisible(bool visible) {
    if (m_offPage)
        m_visibleOnPage = visible;
    else
        showView(visible);
}

// Switching pages leaves the control's own Visible alone, so a control its owner hid stays hidden
// when its page comes back.
void RectControl::setOnShownPage(bool shown) {
    if (shown != m_offPage)
        return;
    if (shown) {
        m_offPage = false;
        showView(m_visibleOnPage);
    } else {
        m_visibleOnPage = Visible();
        m_offPage = true;
        showView(false);
    }
}

void RectControl::showView(bool visible) {
    const bool was = !objc::send<BOOL>(m_view, "isHidden"_sel);
    objc::send<void>(m_view, "setHidden:"_sel, BOOL(!visible));
    if (visible != was)
        visibleChanged(visible);
}

void RectControl::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    cocoa::widgetOfView(m_view)->setEnabled(enabled);
    // A standard control's view is an NSControl, whose state code reads; its answer through
    // nativeViewChanged is not taken back, whatever a replaced setEnabled: did.
    if (objc::send<BOOL>(m_view, "respondsToSelector:"_sel, "isEnabled"_sel)) {
        const bool wasTelling = m_tellingViewEnabled;
        m_tellingViewEnabled = true;
        objc::send<void>(m_view, "setEnabled:"_sel, BOOL(enabled));
        m_tellingViewEnabled = wasTelling;
    }
    Invalidate();
    enabledChanged(enabled);
}

void RectControl::nativeViewChanged(SEL setter) {
    if (setter == "setEnabled:"_sel && !m_tellingViewEnabled)
        setEnabled(objc::send<BOOL>(m_view, "isEnabled"_sel));
}

bool RectControl::Active() const {
    Ref<rendo::Window> window = TrueWindow();
    if (!window)
        return false;
    id native = objc::toId(window->Handle());
    return objc::send<BOOL>(native, "isKeyWindow"_sel) || objc::send<BOOL>(native, "isMainWindow"_sel);
}

Ref<RectControl> RectControl::Parent() const {
    if (auto parent = m_parentControl.lock())
        return parent;
    Ref<ControlParent> owner = Window();
    ContainerControl* container = owner ? owner->asContainerControl() : nullptr;
    return container ? Ref<RectControl>(owner, container) : nullptr;
}

bool RectControl::liesWithin(const RectControl& outer) const {
    for (const RectControl* control = this; control;) {
        if (control == &outer)
            return true;
        Ref<RectControl> next = control->Parent();
        control = next.get();
    }
    return false;
}

void RectControl::requireParent(const Ref<RectControl>& parent) const {
    if (!parent->holdsControls())
        throw InvalidParentException("A control cannot lie inside a control that holds no controls.");
    if (parent->liesWithin(*this))
        throw InvalidParentException("A control cannot lie inside itself.");
    ControlParent* owner = parent->parentHolder();
    if (!owner)
        throw InvalidParentException("The parent control is in no window or container.");
}

void RectControl::setParent(const Ref<RectControl>& parent) {
    auto container = std::dynamic_pointer_cast<ContainerControl>(parent);
    if (container && container->liesWithin(*this))
        throw InvalidParentException("A control cannot lie inside itself.");
    if (parent && !container) {
        requireParent(parent);
        if (parentHolder() && &parentHolder()->loopRoot() != &parent->parentHolder()->loopRoot())
            throw InvalidParentException("The parent control belongs to another window.");
        moveInto(parentHolder() ? *parentHolder() : *parent->parentHolder(), parent);
        return;
    }
    Ref<ControlParent> owner = container;
    if (!owner)
        owner = TrueWindow();
    if (!owner)
        throw NilObjectException("The control is in no window to move to.");
    const ScreenSpot spot = screenSpotOf(m_view);
    moveInto(*owner, nullptr);
    returnToScreenSpot(m_view, spot);
}

void RectControl::setTooltip(String tooltip) {
    String& kept = m_extras.edit().tooltip;
    kept = std::move(tooltip);
    objc::send<void>(m_view, "setToolTip:"_sel, cocoa::makeNSString(kept.str()));
}

void RectControl::setMouseCursor(Ref<rendo::MouseCursor> cursor) {
    m_extras.edit().cursor = std::move(cursor);
    QWidget* widget = cocoa::widgetOfView(m_view);
    if (const auto& kept = m_extras->cursor)
        widget->setCursor(detail::toQCursor(*kept, widget->devicePixelRatioF()));
    else
        widget->unsetCursor();
}

void RectControl::setAllowFocusRing(bool allow) {
    m_allowFocusRing = allow;
    objc::send<void>(m_view, "noteFocusRingMaskChanged"_sel);
}

void RectControl::setTabIndex(std::int64_t index) {
    if (index != TabIndex())
        m_extras.edit().tabIndex = index;
}

// The loop keeps a control that is no tab stop and passes it while it is none (canBecomeKeyView).
void RectControl::setTabStop(bool stop) {
    m_tabStop = stop;
}

void RectControl::Invalidate(bool) {
    objc::send<void>(m_view, "setNeedsDisplay:"_sel, YES);
}

void RectControl::Invalidate(int x, int y, int width, int height, bool) {
    const NSRect bounds = objc::send<NSRect>(m_view, "bounds"_sel);
    objc::send<void>(m_view, "setNeedsDisplayInRect:"_sel,
                     NSMakeRect(bounds.origin.x + x, NSMaxY(bounds) - y - height, width, height));
}

void RectControl::setNeedsLayout() {
    objc::send<void>(m_view, "setNeedsLayout:"_sel, YES);
}

void RectControl::Refresh(bool) {
    objc::send<void>(m_view, "display"_sel);
}

void RectControl::DrawInto(Graphics& g, int x, int y) {
    QWidget* widget = cocoa::widgetOfView(m_view);
    detail::drawWith(g, [&](QPainter& painter) {
        widget->render(&painter, QPoint(x, y), QRegion(), QWidget::DrawChildren);
    });
}

void RectControl::SetFocus() {
    objc::send<BOOL>(objc::send<id>(m_view, "window"_sel), "makeFirstResponder:"_sel, responderView());
}

} // namespace rendo
