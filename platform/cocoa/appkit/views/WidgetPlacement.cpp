#include "platform/cocoa/appkit/views/WidgetPlacement.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/DetachedWidgets.h"
#include "platform/cocoa/appkit/views/SightIndex.h"
#include "platform/cocoa/appkit/views/ViewLayoutCycle.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// Noted views, each once, and those of the round being placed; a view that goes leaves nil behind.
std::vector<id> s_unplaced;
std::vector<id> s_placing;
int s_paintDepth = 0;
// Room for this many views is kept between rounds; a round that placed more (a pass over a hundred
// thousand items) gives its list back rather than keep a pointer of room for each.
constexpr std::size_t kKeptRoom = 1024;

bool liesOutside(const QRect& rect, const QRect& sight) {
    return !rect.intersects(sight);
}

void followFrame(id view);

void prefetchViewData(const std::vector<id>& views, std::size_t index) {
    if (index >= views.size() || !views[index])
        return;
    const ViewIvars& data = viewData(views[index]);
    __builtin_prefetch(&data.frame);
    __builtin_prefetch(&data.superview);
    // The flags, which take bits, lie right after the stamp.
    __builtin_prefetch(&data.geometryStamp);
}

// Whether a view stays out of sight where its frame puts it, in a host that is its superview's
// widget: its widget held out of sight, or, in a window, no widget made yet. Asks Qt nothing.
bool staysOutIn(const ViewIvars& data, const ViewPlacement& superview, const QRect& sight, bool inWindow) {
    const bool waits =
        (data.widgetParked && data.widgetHeld) || (inWindow && data.clipsSubviews && !data.widget);
    return waits && liesOutside(toWidgetRect(frameInTopLeft(superview, data.frame)), sight);
}

// A subview in sight that clips sees its own sight change with its host's, though its widget stays
// where it is: its subviews are placed again in a later round, so a round costs what is in sight.
void noteSightChanged(id view, const ViewIvars& data) {
    if (data.widget && !data.widgetParked && data.clipsSubviews && !data.subviews.empty())
        noteUnplaced(view, false, true);
}

// The subviews of `view` that may be in its host's sight or have a widget in the host: all the
// others wait out of sight and stay there. Nullopt when every subview must be looked at.
std::optional<std::vector<id>> subviewsToFollow(id view, const ViewPlacement& place, QWidget& host,
                                                const QRect& sight) {
    const NSRect area =
        rectFromCorners(topLeftToBounds(place, NSMakePoint(sight.left(), sight.top())),
                        topLeftToBounds(place, NSMakePoint(sight.right() + 1, sight.bottom() + 1)));
    std::optional<std::vector<id>> views = subviewsMeeting(view, area);
    if (!views)
        return views;
    for (QObject* child : host.children())
        if (id placed = viewOfWidget(child); placed && viewData(placed).superview == view)
            views->push_back(placed);
    std::ranges::sort(*views);
    // Not ranges::unique: the fuzz build's clang cannot take the subrange it returns.
    views->erase(std::unique(views->begin(), views->end()), views->end());
    return views;
}

// Subviews of a view that clips share its widget as their host: a round over thousands of them
// (the view scrolled by its bounds) asks for the host and the view's placement once, and looks at
// each held subview's own data only, or, with the subviews standing still, at those that may be in
// sight (SightIndex.h).
void followSubviews(id view) {
    if (!viewData(view).subviewsOwnWidgets)
        return placeDrawnSubviews(view);
    QWidget* host = clips(view) ? static_cast<QWidget*>(viewData(view).widget) : nullptr;
    const ViewPlacement place = placement(view);
    const QRect sight = host ? sightOf(host) : QRect();
    const bool inWindow = host && host->parentWidget();
    const std::optional<std::vector<id>> some =
        inWindow ? subviewsToFollow(view, place, *host, sight) : std::nullopt;
    const std::vector<id> subviews = some ? *some : subviewsOf(view);
    for (std::size_t index = 0; index < subviews.size(); ++index) {
        prefetchViewData(subviews, index + kPrefetchAhead);
        ViewIvars& data = viewData(subviews[index]);
        if (host && staysOutIn(data, place, sight, inWindow)) {
            data.widgetUnplaced = false;
            continue;
        }
        followFrame(subviews[index]);
        if (host)
            noteSightChanged(subviews[index], data);
    }
}

// A view that clips has all its widgets within its own: that one may wait outside the host.
bool holdParked(id view, ViewWidget* widget, QWidget* host) {
    return clips(view) && !host->size().isEmpty() && holdOutOfSight(widget, host);
}

// Whether a widget held out of sight stays held where its frame puts it now. Asks Qt nothing, so
// moving thousands of held views (rows scrolled by) costs a look at each view's own data.
bool staysHeld(id view, const ViewIvars& data) {
    if (!data.widgetParked || !data.widgetHeld)
        return false;
    QWidget* host = hostWidget(view);
    return host && liesOutside(rectInHost(view, host), sightOf(host));
}

// The widget takes the rectangle its frame gives it, unless it stays out of sight (parked).
void followFrame(id view) {
    ViewIvars& data = viewData(view);
    data.widgetUnplaced = false;
    if (staysHeld(view, data))
        return;
    ViewWidget* widget = data.widget;
    // A view with no widget gets one when its frame brings it into sight.
    if (!widget)
        return placeWidget(view);
    QWidget* host = hostWidget(view);
    if (!host)
        return placeWidget(view);
    const QRect target = rectInHost(view, host);
    const QRect sight = sightOf(host);
    const bool outOfSight = liesOutside(target, sight);
    if (widget->parentWidget() != host) {
        data.widgetHeld = outOfSight && isHeldOutOfSight(view);
        if (!data.widgetHeld)
            placeWidget(view);
        return;
    }
    // Leaving the host hides the widget, which repaints where it was, as a move would.
    data.widgetHeld = outOfSight && holdParked(view, widget, host);
    data.widgetParked = data.widgetHeld || (outOfSight && liesOutside(widget->geometry(), sight));
    if (!data.widgetParked)
        setWidgetGeometry(view, target);
    if (!clips(view))
        followSubviews(view);
}

bool placeUnplaced();
bool layOutThenPlace();

// Input, expose and update events of any window wait for the views to be laid out and the widgets
// to follow them; paint events do not.
class PlacementFlusher final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (!needsPlacedWidgets(event->type()) ||
            !(layoutsPending() || layoutsWaiting() || !s_unplaced.empty() || drawnMarksPending()))
            return false;
        // Only what was laid out or placed now asks for paints worth joining. A view waiting for its
        // window to show leaves the placement due at every event, and joining sweeps Qt's whole
        // queue of posted events: thousands of exposes queued by resizes that never let the loop
        // turn each swept all the resizes had posted, for tens of seconds.
        if (layOutThenPlace() && (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest))
            joinPaint();
        return false;
    }

private:
    // A widget shown as it is placed asks Qt for its paint a turn later: after the paint this event
    // is about to make, which then came twice (the demo's sidebar drew a second time after the
    // window's first paint). Asked now, it joins that paint.
    static void joinPaint() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater); }

    static bool needsPlacedWidgets(QEvent::Type type) {
        switch (type) {
        case QEvent::UpdateRequest:
        case QEvent::Expose:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::HoverMove:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }
};

void schedulePlacement() {
    static QPointer<PlacementFlusher> s_flusher;
    if (!s_flusher) {
        s_flusher = new PlacementFlusher(qApp);
        qApp->installEventFilter(s_flusher);
    }
    QMetaObject::invokeMethod(s_flusher, &layOutThenPlace, Qt::QueuedConnection);
}

// What a layout moves is placed with the rest, and drawn in the same paint. Whether it laid out or
// placed anything.
bool layOutThenPlace() {
    const bool laidOut = s_paintDepth == 0 && (layoutsPending() || layoutsWaiting()) && runPendingLayouts();
    return placeUnplaced() || laidOut;
}

// Whether it placed anything.
bool placeUnplaced() {
    if (s_paintDepth > 0) {
        if (layoutsPending() || !s_unplaced.empty() || drawnMarksPending())
            schedulePlacement();
        return false;
    }
    // Placing may note views again (a widget made anew): those are placed in a later round of the
    // outer call.
    if (!s_placing.empty())
        return false;
    const bool placing = !s_unplaced.empty() || drawnMarksPending();
    while (!s_unplaced.empty()) {
        s_placing.swap(s_unplaced);
        for (std::size_t index = 0; index < s_placing.size(); ++index) {
            prefetchViewData(s_placing, index + kPrefetchAhead);
            id view = s_placing[index];
            if (!view)
                continue;
            ViewIvars& data = viewData(view);
            if (data.widgetUnplaced)
                followFrame(view);
            // Subviews noted by the widget's own move are placed now, once.
            data.unplacedListed = false;
            if (data.subviewsUnplaced) {
                data.subviewsUnplaced = false;
                followSubviews(view);
            }
            if (data.restackPending) {
                data.restackPending = false;
                restackUnlessInPlace(view);
            }
        }
        s_placing.clear();
        if (s_placing.capacity() > kKeptRoom)
            s_placing = {};
    }
    flushDrawnMarks();
    return placing;
}

} // namespace

void noteUnplaced(id view, bool widget, bool subviews) {
    ViewIvars& data = viewData(view);
    data.widgetUnplaced = data.widgetUnplaced || widget;
    data.subviewsUnplaced = data.subviewsUnplaced || subviews;
    if (data.unplacedListed)
        return;
    data.unplacedListed = true;
    if (s_unplaced.empty())
        schedulePlacement();
    s_unplaced.push_back(view);
}

void noteRestack(id view) {
    viewData(view).restackPending = true;
    noteUnplaced(view, false, false);
}

void forgetUnplaced(id view) {
    ViewIvars& data = viewData(view);
    data.widgetUnplaced = data.subviewsUnplaced = data.restackPending = false;
    if (!data.unplacedListed)
        return;
    data.unplacedListed = false;
    std::ranges::replace(s_unplaced, view, id(nil));
    std::ranges::replace(s_placing, view, id(nil));
}

void setWidgetGeometry(id view, const QRect& rect) {
    ViewWidget* widget = viewData(view).widget;
    const QRect before = widget->geometry();
    widget->setGeometry(rect);
    // A move changes what of the widget is in sight, as a resize does.
    if (clips(view) && widget->geometry() != before)
        noteUnplaced(view, false, true);
}

void placeMadeSubviewWidgets(id view) {
    QWidget* host = viewData(view).widget;
    for (QObject* child : host->children())
        if (id hosted = viewOfWidget(child); hosted && !viewData(hosted).widgetParked) {
            setWidgetGeometry(hosted, rectInHost(hosted, host));
            if (clips(hosted))
                placeMadeSubviewWidgets(hosted);
        }
}

void placeWidgetsNow() {
    placeUnplaced();
}

void requestPlacement() {
    schedulePlacement();
}

void placeWidgetExactly(id view) {
    placeUnplaced();
    if (s_paintDepth > 0)
        return;
    for (id current = view; current; current = superviewOf(current)) {
        ViewIvars& data = viewData(current);
        QWidget* host = data.widget ? hostWidget(current) : nullptr;
        if (!data.widgetParked || !host)
            continue;
        data.widgetParked = false;
        if (data.widget->parentWidget() != host)
            placeWidget(current);
        else
            setWidgetGeometry(current, rectInHost(current, host));
    }
}

bool isHeldOutOfSight(id view) {
    const ViewIvars& data = viewData(view);
    return data.widgetParked && data.widget && isWaiting(data.widget);
}

bool staysOutOfSight(id view, QWidget* host) {
    return isHeldOutOfSight(view) && liesOutside(rectInHost(view, host), sightOf(host));
}

QRect sightOf(const QWidget* host) {
    QRect sight = host->rect();
    QPoint offset;
    for (const QWidget* widget = host; !widget->isWindow() && widget->parentWidget();
         widget = widget->parentWidget()) {
        // A widget waiting out of sight keeps its subviews' widgets as they were.
        if (isWaiting(widget))
            return host->rect();
        offset += widget->pos();
        sight &= widget->parentWidget()->rect().translated(-offset);
    }
    return sight;
}

bool isPaintingWidgets() {
    return s_paintDepth > 0;
}

PaintingScope::PaintingScope() {
    ++s_paintDepth;
}

PaintingScope::~PaintingScope() {
    --s_paintDepth;
}

} // namespace cocoa::appkit
