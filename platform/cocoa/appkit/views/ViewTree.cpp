#include "platform/cocoa/appkit/views/ViewTree.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/DetachedWidgets.h"
#include "platform/cocoa/appkit/views/HostedWidget.h"
#include "platform/cocoa/appkit/views/SightIndex.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/Exception.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace cocoa::appkit {

// Looked up once: every view made or tested asks for it.
Class viewClass() {
    static Class cls = cocoa::requireClass("NSView");
    return cls;
}

namespace {

bool hiddenBelowHost(id view) {
    id host = hostOf(view);
    for (id ancestor = viewData(view).superview; ancestor && ancestor != host;
         ancestor = viewData(ancestor).superview)
        if (viewData(ancestor).hidden)
            return true;
    return false;
}

void collectHosted(id view, std::vector<id>& views) {
    for (id subview : eachSubview(view)) {
        views.push_back(subview);
        if (!clips(subview))
            collectHosted(subview, views);
    }
}

void sendWindowMove(id view, id window, SEL selector) {
    objc_msgSend<void>(view, selector, window);
    for (id subview : eachSubview(view))
        sendWindowMove(subview, window, selector);
}

void setTreeWindow(id view, id window) {
    viewData(view).window = window;
    for (id subview : eachSubview(view))
        setTreeWindow(subview, window);
}

// The position of `view` among its superview's subviews. The position it stood at last (set when it
// was inserted) is checked first; when the list has changed since, every sibling's is counted again
// at once, so a run of look-ups after one change costs one pass over the siblings.
std::size_t siblingIndex(id view, const SubviewList& siblings) {
    const std::size_t known = viewData(view).siblingIndex;
    if (known < siblings.size() && siblings[known].get() == view)
        return known;
    for (std::size_t index = 0; index < siblings.size(); ++index)
        viewData(siblings[index].get()).siblingIndex = std::uint32_t(index);
    return viewData(view).siblingIndex;
}

// Of the siblings above `current`, the lowest whose widget is in the host: siblings held out of
// sight, or with no widget yet, are passed over. Mostly that is the next sibling; when it is not,
// the host's widget, which holds only the widgets in sight, says which are in it, so the cost is
// what is in sight rather than every sibling.
id lowestPlacedAbove(id current, id host) {
    const auto& siblings = viewData(viewData(current).superview).subviews;
    const std::size_t index = siblingIndex(current, siblings);
    if (index + 1 == siblings.size())
        return nil;
    id next = siblings[index + 1].get();
    if (viewData(next).widget && !isHeldOutOfSight(next))
        return next;
    QWidget* widget = viewData(host).widget;
    if (!widget)
        return nil;
    id lowest = nil;
    std::size_t lowestIndex = siblings.size();
    for (QObject* child : widget->children()) {
        id placed = viewOfWidget(child);
        if (!placed || viewData(placed).superview != viewData(current).superview)
            continue;
        const std::size_t placedIndex = siblingIndex(placed, siblings);
        if (placedIndex > index && placedIndex < lowestIndex) {
            lowest = placed;
            lowestIndex = placedIndex;
        }
    }
    return lowest;
}

// The view whose widget comes right above `view`'s subtree in `host`: the next sibling placed in
// the host, else that of the nearest superview below the host that has one. Nil: `view` goes on top.
id nextHosted(id view, id host) {
    for (id current = view; current != host; current = viewData(current).superview)
        if (id above = lowestPlacedAbove(current, host))
            return above;
    return nil;
}

// Puts the widget of `view` (and those of the subviews it hosts for the host) in its place among
// the host's, with one raise or stacking for a view that clips, rather than restacking every
// sibling.
void stackInHost(id view) {
    id host = hostOf(view);
    QWidget* widget = viewData(view).widget;
    // A widget held out of sight takes its place when it comes back.
    if (!host || !widget || isWaiting(widget))
        return;
    if (!clips(view))
        return restack(host);
    id next = nextHosted(view, host);
    QWidget* above = next ? static_cast<QWidget*>(viewData(next).widget) : nullptr;
    if (!next)
        widget->raise();
    else if (above && above->parentWidget() == widget->parentWidget())
        widget->stackUnder(above);
    else
        restack(host);
    keepFocusRingOnTop(widget->parentWidget());
}

// Whether `widget` lies right below `above` among its parent's widgets, or on top of them for none.
bool liesRightBelow(QWidget* widget, QWidget* above) {
    const QObjectList& children = widget->parentWidget()->children();
    for (auto next = std::next(std::ranges::find(children, widget)); next != children.end(); ++next)
        if ((*next)->isWidgetType() && !isFocusRingWidget(*next))
            return *next == above;
    return above == nullptr;
}

} // namespace

void restackUnlessInPlace(id view) {
    id host = hostOf(view);
    ViewWidget* widget = viewData(view).widget;
    if (!host || !widget || isWaiting(widget) || !widget->parentWidget())
        return;
    if (clips(view)) {
        id next = nextHosted(view, host);
        QWidget* above = next ? static_cast<QWidget*>(viewData(next).widget) : nullptr;
        if ((!next || above) && liesRightBelow(widget, above))
            return;
    }
    stackInHost(view);
}

namespace {

std::uint64_t s_geometryClock = 0;

} // namespace

void noteGeometryChanged(id view) {
    ViewIvars& data = viewData(view);
    data.geometryStamp = ++s_geometryClock;
    if (data.superview) {
        noteSubviewMoved(data.superview, view, data.geometryStamp);
        viewData(data.superview).subviewsStamp = data.geometryStamp;
    }
}

void noteSubviewsChanged(id view) {
    viewData(view).subviewsStamp = ++s_geometryClock;
}

// Edges rounded one by one, so neighbouring views meet without gaps.
QRect toWidgetRect(NSRect rect) {
    const int left = int(std::lround(NSMinX(rect)));
    const int top = int(std::lround(NSMinY(rect)));
    return QRect(left, top, int(std::lround(NSMaxX(rect))) - left, int(std::lround(NSMaxY(rect))) - top);
}

bool clips(id view) {
    return viewData(view).clipsSubviews || !viewData(view).superview;
}

QWidget* hostWidget(id view) {
    if (id host = hostOf(view))
        return ensureWidget(host);
    id window = viewExtras(view).frameViewOf;
    return window ? windowWidget(window) : nullptr;
}

// From the frames alone: the widgets between may not have followed their views yet.
QRect rectInHost(id view, QWidget* host) {
    id superview = viewData(view).superview;
    if (!superview)
        return QRect(QPoint(), toWidgetRect(viewData(view).frame).size());
    const QRect rect = toWidgetRect(frameInTopLeft(placement(superview), viewData(view).frame));
    // A superview that does not clip has its widget in the same host.
    return viewData(superview).widget == host ? rect : rect.translated(rectInHost(superview, host).topLeft());
}

id viewOfWidget(QObject* child) {
    const QObject& object = *child;
    return typeid(object) == typeid(ViewWidget) ? static_cast<ViewWidget*>(child)->view() : nil;
}

bool isView(id object) {
    return object && cocoa::isKind(object, viewClass());
}

void requireView(id object, id self, SEL cmd) {
    if (!isView(object))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             std::string("the argument is not a view (") +
                                 (object ? object_getClassName(object) : "nil") + ")");
}

bool isFlipped(id view) {
    static SEL selector = "isFlipped"_sel;
    return objc_msgSend<BOOL>(view, selector);
}

ViewPlacement placement(id view) {
    return ViewPlacement { viewData(view).frame, viewBounds(view), isFlipped(view) };
}

std::vector<id> subviewsOf(id view) {
    std::vector<id> subviews;
    for (const auto& subview : viewData(view).subviews)
        subviews.push_back(subview.get());
    return subviews;
}

SubviewLoop eachSubview(id view) {
    return SubviewLoop(viewData(view).subviews);
}

id superviewOf(id view) {
    return viewData(view).superview;
}

std::size_t positionAmongSiblings(id view) {
    return siblingIndex(view, viewData(viewData(view).superview).subviews);
}

id hostOf(id view) {
    for (id ancestor = viewData(view).superview; ancestor; ancestor = viewData(ancestor).superview)
        if (clips(ancestor))
            return ancestor;
    return nil;
}

namespace {

// Whether a view with no widget gets one now: its host has a widget and the view lies in sight in
// it. A view that does not clip may have subviews in sight anywhere: it always gets one.
bool entersSight(id view) {
    id host = hostOf(view);
    if (!host)
        return viewExtras(view).frameViewOf != nil;
    QWidget* hostWidget = viewData(host).widget;
    if (!hostWidget || viewData(host).subviewsAwaitLayout)
        return false;
    // Out of any window, the host's widget has no size of its view's yet.
    return !clips(view) || !hostWidget->parentWidget() ||
           rectInHost(view, hostWidget).intersects(sightOf(hostWidget));
}

// The widget Qt's focus lay in within `widget`, which it takes away when it gives `widget` another
// parent; nil when the focus lay elsewhere.
QPointer<QWidget> reparent(QWidget& widget, QWidget& host) {
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && focused != &widget && !widget.isAncestorOf(focused))
        focused = nullptr;
    const WidgetMove move;
    widget.setParent(&host);
    return focused;
}

// Parents, places and shows the view's existing widget. A focused view keeps Qt's focus: a canvas
// that draws its subviews outside it hands their widgets to an ancestor once it is first drawn,
// which may be just after Tab focused one of them.
void placeExistingWidget(id view) {
    ViewWidget* widget = viewData(view).widget;
    QWidget* host = hostWidget(view);
    if (!host) {
        viewData(view).widgetDetachPending = false;
        return detachWidget(widget);
    }
    // Held out of sight (WidgetPlacement.h), it stays held until its frame brings it into sight.
    if (staysOutOfSight(view, host)) {
        viewData(view).widgetUnplaced = false;
        viewData(view).widgetDetachPending = false;
        return;
    }
    const bool reparented = widget->parentWidget() != host;
    const bool readded = viewData(view).widgetDetachPending;
    viewData(view).widgetDetachPending = false;
    QPointer<QWidget> focused;
    if (reparented) {
        focused = reparent(*widget, *host);
        // Its subviews' sight changed with its ancestors.
        if (clips(view))
            noteUnplaced(view, false, true);
    }
    viewData(view).widgetUnplaced = false;
    viewData(view).widgetParked = false;
    setWidgetGeometry(view, rectInHost(view, host));
    if (reparented && clips(view))
        placeMadeSubviewWidgets(view);
    if (reparented)
        stackInHost(view);
    else if (readded)
        noteRestack(view);
    updateVisibility(view);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    if (!clips(view))
        placeSubviews(view);
}

// Makes the widget and places it, then the subviews' widgets in it: those in sight are made.
void placeNewWidget(id view) {
    ViewIvars& data = viewData(view);
    data.widget = new ViewWidget(view);
    // Qt decides before the first paint whether to draw what lies behind: learnt at that paint, the
    // answer took a second one.
    data.widget->setAttribute(Qt::WA_OpaquePaintEvent, objc::send<BOOL>(view, "isOpaque"_sel));
    syncWidgetState(view);
    if (id appearance = viewExtras(view).appearance.get())
        applyAppearancePalette(data.widget, appearance);
    makeHostedWidget(view);
    placeExistingWidget(view);
    if (clips(view))
        placeSubviews(view);
    // A focused view an ancestor drew has its ring drawn over its siblings from now on.
    if (id responder = data.window ? objc::send<id>(data.window, "firstResponder"_sel) : nil;
        isView(responder) && focusRingViewOf(responder) == view)
        invalidateFocusRing(view);
}

} // namespace

ViewWidget* ensureWidget(id view) {
    if (viewData(view).widget)
        return viewData(view).widget;
    if (drawnByAncestor(view))
        needOwnWidget(view);
    // The ancestors' widgets first: making them may make this one.
    hostWidget(view);
    if (!viewData(view).widget)
        placeNewWidget(view);
    return viewData(view).widget;
}

void placeWidget(id view) {
    ViewIvars& data = viewData(view);
    if (data.widget)
        return placeExistingWidget(view);
    if (drawnByAncestor(view))
        return placeDrawn(view);
    data.widgetUnplaced = false;
    data.widgetDetachPending = false;
    if (entersSight(view))
        placeNewWidget(view);
}

void placeSubviews(id view) {
    viewData(view).subviewsUnplaced = false;
    for (id subview : eachSubview(view))
        placeWidget(subview);
}

void updateVisibility(id view) {
    if (drawnByAncestor(view))
        return markDrawnArea(view);
    ViewIvars& data = viewData(view);
    if (QWidget* widget = data.widget; widget && widget->parentWidget()) {
        const bool visible = !data.hidden && !hiddenBelowHost(view);
        // A widget not hidden shows with its parent: shown on its own under a parent not shown yet,
        // Qt would lay out what it hosts (measuring a label's text in a font nobody draws) for nothing.
        if (!visible || widget->isHidden() || widget->parentWidget()->isVisible())
            widget->setVisible(visible);
    }
    if (!clips(view))
        for (id subview : eachSubview(view))
            updateVisibility(subview);
}

std::vector<id> hostedBy(id host) {
    std::vector<id> views;
    collectHosted(host, views);
    return views;
}

void restack(id host) {
    if (!host)
        return;
    for (id view : hostedBy(host))
        if (QWidget* widget = viewData(view).widget; widget && !isWaiting(widget))
            widget->raise();
    keepFocusRingOnTop(viewData(host).widget);
}

void insertSubview(id superview, id view, std::size_t index) {
    ViewIvars& data = viewData(view);
    auto& siblings = viewData(superview).subviews;
    if (data.superview == superview) {
        auto current = siblings.begin() + std::ptrdiff_t(siblingIndex(view, siblings));
        cocoa::Retained kept = *current;
        siblings.erase(current);
        data.siblingIndex = std::uint32_t(std::min(index, siblings.size()));
        siblings.insert(siblings.begin() + data.siblingIndex, kept);
        if (drawnByAncestor(view))
            markDrawnArea(view);
        stackInHost(view);
        return;
    }
    cocoa::Retained kept(view);
    removeFromSuperview(view);
    id window = viewData(superview).window;
    objc_msgSend<void>(view, "viewWillMoveToSuperview:"_sel, superview);
    if (window != data.window)
        sendWindowMove(view, window, "viewWillMoveToWindow:"_sel);
    noteJoining(superview, view);
    data.siblingIndex = std::uint32_t(std::min(index, siblings.size()));
    siblings.insert(siblings.begin() + data.siblingIndex, kept);
    data.superview = superview;
    noteGeometryChanged(view);
    objc_msgSend<void>(view, "setNextResponder:"_sel, superview);
    placeWidget(view);
    moveTreeToWindow(view, window);
    objc_msgSend<void>(view, "viewDidMoveToSuperview"_sel);
    if (id framed = viewExtras(superview).frameViewOf)
        frameViewSubviewsChanged(framed);
}

void removeFromSuperview(id view) {
    ViewIvars& data = viewData(view);
    id superview = data.superview;
    if (!superview)
        return;
    cocoa::Retained kept(view);
    objc_msgSend<void>(view, "viewWillMoveToSuperview:"_sel, nil);
    if (data.window) {
        forgetViewsUnder(data.window, view);
        sendWindowMove(view, nil, "viewWillMoveToWindow:"_sel);
    }
    if (drawnByAncestor(view))
        markDrawnArea(view);
    // Searched from the frontmost: a view taken out to be added back in front usually lies there.
    auto& siblings = viewData(superview).subviews;
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(),
                                    [&](const auto& entry) { return entry.get() == view; });
    siblings.erase(std::next(found).base());
    data.superview = nil;
    noteGeometryChanged(view);
    noteSubviewsChanged(superview);
    if (objc_msgSend<id>(view, "nextResponder"_sel) == superview)
        objc_msgSend<void>(view, "setNextResponder:"_sel, nil);
    if (data.widget && data.widget->parentWidget()) {
        data.widgetDetachPending = true;
        noteUnplaced(view, true, false);
    }
    placeSubviews(view);
    moveTreeToWindow(view, nil);
    objc_msgSend<void>(view, "viewDidMoveToSuperview"_sel);
    if (id framed = viewExtras(superview).frameViewOf)
        frameViewSubviewsChanged(framed);
}

void moveTreeToWindow(id view, id window) {
    if (viewData(view).window == window)
        return;
    setTreeWindow(view, window);
    sendToTree(view, "viewDidMoveToWindow"_sel);
}

void sendToTree(id view, SEL selector) {
    objc_msgSend<void>(view, selector);
    for (id subview : eachSubview(view))
        sendToTree(subview, selector);
}

} // namespace cocoa::appkit
