#include "platform/cocoa/appkit/views/WidgetPlacement.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/DetachedWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// Noted views, each once, and those of the round being placed; a view that goes leaves nil behind.
std::vector<id> s_unplaced;
std::vector<id> s_placing;
int s_paintDepth = 0;

bool liesOutside(const QRect& rect, const QSize& area) {
    return !rect.intersects(QRect(QPoint(), area));
}

void followFrame(id view);

// A round over thousands of views waits on memory for each view's data, one view after another;
// fetching a few views ahead lets those waits overlap.
constexpr std::size_t kPrefetchAhead = 8;

void prefetchViewData(const std::vector<id>& views, std::size_t index) {
    if (index >= views.size() || !views[index])
        return;
    const ViewIvars& data = viewData(views[index]);
    __builtin_prefetch(&data.frame);
    __builtin_prefetch(&data.superview);
    __builtin_prefetch(&data.widgetUnplaced);
}

// Whether a view stays out of sight where its frame puts it, in a host that is its superview's
// widget: its widget held out of sight, or, in a window, no widget made yet. Asks Qt nothing.
bool staysOutIn(const ViewIvars& data, const ViewPlacement& superview, const QSize& hostSize, bool inWindow) {
    const bool waits =
        (data.widgetParked && data.widgetHeld) || (inWindow && data.clipsSubviews && !data.widget);
    return waits && liesOutside(toWidgetRect(frameInTopLeft(superview, data.frame)), hostSize);
}

// Subviews of a view that clips share its widget as their host: a round over thousands of them
// (the view scrolled by its bounds) asks for the host and the view's placement once, and looks at
// each held subview's own data only.
void followSubviews(id view) {
    const std::vector<id> subviews = subviewsOf(view);
    QWidget* host = clips(view) ? static_cast<QWidget*>(viewData(view).widget) : nullptr;
    const ViewPlacement place = placement(view);
    const QSize hostSize = host ? host->size() : QSize();
    const bool inWindow = host && host->parentWidget();
    for (std::size_t index = 0; index < subviews.size(); ++index) {
        prefetchViewData(subviews, index + kPrefetchAhead);
        ViewIvars& data = viewData(subviews[index]);
        if (host && staysOutIn(data, place, hostSize, inWindow))
            data.widgetUnplaced = false;
        else
            followFrame(subviews[index]);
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
    return host && liesOutside(rectInHost(view, host), host->size());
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
    const bool outOfSight = liesOutside(target, host->size());
    if (widget->parentWidget() != host) {
        data.widgetHeld = outOfSight && isHeldOutOfSight(view);
        if (!data.widgetHeld)
            placeWidget(view);
        return;
    }
    // Leaving the host hides the widget, which repaints where it was, as a move would.
    data.widgetHeld = outOfSight && holdParked(view, widget, host);
    data.widgetParked = data.widgetHeld || (outOfSight && liesOutside(widget->geometry(), host->size()));
    if (!data.widgetParked)
        setWidgetGeometry(view, target);
    if (!clips(view))
        followSubviews(view);
}

void placeUnplaced();

// Input, expose and update events of any window wait for the widgets to follow their views; paint
// events do not.
class PlacementFlusher final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (!s_unplaced.empty() && needsPlacedWidgets(event->type()))
            placeUnplaced();
        return false;
    }

private:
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
    QMetaObject::invokeMethod(s_flusher, &placeUnplaced, Qt::QueuedConnection);
}

void placeUnplaced() {
    if (s_paintDepth > 0) {
        if (!s_unplaced.empty())
            schedulePlacement();
        return;
    }
    // Placing may note views again (a widget made anew): those are placed in a later round of the
    // outer call.
    if (!s_placing.empty())
        return;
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
            if (std::exchange(data.subviewsUnplaced, false))
                followSubviews(view);
            if (std::exchange(data.restackPending, false))
                restackUnlessInPlace(view);
        }
        s_placing.clear();
    }
}

} // namespace

void noteUnplaced(id view, bool widget, bool subviews) {
    ViewIvars& data = viewData(view);
    data.widgetUnplaced = data.widgetUnplaced || widget;
    data.subviewsUnplaced = data.subviewsUnplaced || subviews;
    if (std::exchange(data.unplacedListed, true))
        return;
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
    if (!std::exchange(data.unplacedListed, false))
        return;
    std::ranges::replace(s_unplaced, view, id(nil));
    std::ranges::replace(s_placing, view, id(nil));
}

void setWidgetGeometry(id view, const QRect& rect) {
    ViewWidget* widget = viewData(view).widget;
    const QSize before = widget->size();
    widget->setGeometry(rect);
    if (clips(view) && widget->size() != before)
        noteUnplaced(view, false, true);
}

void placeWidgetsNow() {
    placeUnplaced();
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
    return isHeldOutOfSight(view) && liesOutside(rectInHost(view, host), host->size());
}

PaintingScope::PaintingScope() {
    ++s_paintDepth;
}

PaintingScope::~PaintingScope() {
    --s_paintDepth;
}

} // namespace cocoa::appkit
