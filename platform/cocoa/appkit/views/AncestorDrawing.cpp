#include "platform/cocoa/appkit/views/AncestorDrawing.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/SightIndex.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// Marks made by moves, one rectangle for each drawing widget until the widgets are next placed: a
// layout pass moving hundreds of views in sight costs one update, not Qt's union of hundreds of
// rectangles. A widget's first mark goes to Qt at once as well. Qt paints a widget marked after a
// repaint of its window was asked for in a pass of its own, after the window's, over what that drew:
// a window repainted right after moves would draw each moved view twice, as the moves' marks join
// it only when the repaint places the widgets.
struct PendingMark {
    QPointer<QWidget> widget;
    QRect rect;
};
std::vector<PendingMark> s_pendingMarks;

void collectMark(QWidget& widget, const QRect& rect) {
    const QRect inWidget = rect & widget.rect();
    if (inWidget.isEmpty())
        return;
    for (PendingMark& mark : s_pendingMarks)
        if (mark.widget == &widget) {
            mark.rect |= inWidget;
            return;
        }
    if (s_pendingMarks.empty())
        requestPlacement();
    s_pendingMarks.push_back({ &widget, inWidget });
    // While a widget paints, marks wait for the paint to end.
    if (!isPaintingWidgets())
        widget.update(inWidget);
}

// The view's frame in its superview's top-left space, rounded as a widget's geometry is.
QRect frameRect(const ViewPlacement& superview, id view) {
    return toWidgetRect(frameInTopLeft(superview, viewData(view).frame));
}

struct DrawnPlace {
    ViewWidget* widget;
    QRect rect;
};

// Where a view drawn by an ancestor lies in the widget that draws it.
std::optional<DrawnPlace> drawnPlace(id view) {
    id superview = viewData(view).superview;
    QRect rect = frameRect(placement(superview), view);
    while (drawnByAncestor(superview)) {
        id above = viewData(superview).superview;
        rect.translate(frameRect(placement(above), superview).topLeft());
        superview = above;
    }
    ViewWidget* widget = viewData(superview).widget;
    if (!widget)
        return std::nullopt;
    return DrawnPlace { widget, rect };
}

// The whole of a view that draws or is drawn, marked with the moves of a round.
void collectWholeMark(id view) {
    if (drawnByAncestor(view)) {
        if (const std::optional<DrawnPlace> place = drawnPlace(view))
            collectMark(*place->widget, place->rect);
    } else if (ViewWidget* widget = viewData(view).widget) {
        collectMark(*widget, widget->rect());
    }
}

// Many siblings moved in one round (a layout pass) mark their superview whole, once, rather than
// each its own rectangles: the superview the last moves were in, and how many there were.
constexpr int kMovesMarkedOneByOne = 16;
struct RoundOfMoves {
    // Not retained: a view that goes leaves the round (forgetDrawn).
    id superview { nil };
    int moves { 0 };
};
RoundOfMoves s_round;

// Whether a drawn view that moves marks its own rectangle; past a number of moves among the same
// siblings, their superview is marked whole instead.
bool marksOwnRect(id view) {
    id superview = viewData(view).superview;
    if (s_round.superview != superview)
        s_round = RoundOfMoves { superview, 0 };
    if (++s_round.moves < kMovesMarkedOneByOne)
        return true;
    if (s_round.moves == kMovesMarkedOneByOne)
        collectWholeMark(superview);
    return false;
}

// Whether the round's moves marked the view's superview whole, which covers all the view shows.
bool markedWithRound(id view) {
    return s_round.superview && s_round.superview == viewData(view).superview &&
           s_round.moves >= kMovesMarkedOneByOne;
}

// Where a drawn view stands, its focus ring included (moving the view clears it too), marked with the
// round's moves.
void collectMoveMark(id view) {
    if (!marksOwnRect(view))
        return;
    if (const std::optional<DrawnPlace> place = drawnPlace(view))
        collectMark(*place->widget, place->rect.adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth,
                                                         kFocusRingWidth));
}

// A view drawn here that stops clipping its subviews needs a widget for them to draw outside it;
// the change waits until the paint is over.
void noteDrawnClipping(id view) {
    if (objc::send<BOOL>(view, "wantsDefaultClipping"_sel) || !viewData(view).clipsSubviews)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [kept = cocoa::Retained(view)] {
            id current = kept.get();
            if (!viewData(current).clipsSubviews)
                return;
            viewData(current).clipsSubviews = false;
            if (id superview = viewData(current).superview)
                noteSubviewsChanged(superview);
            giveSubviewsOwnWidgets(current);
        },
        Qt::QueuedConnection);
}

// `area` of the view's top-left space in its bounds, a unit wider all round for the rounding of
// frames to widget rectangles.
NSRect boundsArea(const ViewPlacement& place, const QRect& area) {
    const NSRect inBounds =
        rectFromCorners(topLeftToBounds(place, NSMakePoint(area.left(), area.top())),
                        topLeftToBounds(place, NSMakePoint(area.right() + 1, area.bottom() + 1)));
    return NSInsetRect(inBounds, -1, -1);
}

bool overlaps(const NSRect& a, const NSRect& b) {
    return NSMinX(a) < NSMaxX(b) && NSMinX(b) < NSMaxX(a) && NSMinY(a) < NSMaxY(b) && NSMinY(b) < NSMaxY(a);
}

// Visits the subviews of `view` in order (the last on top) that may meet `inBounds`: of thousands
// standing still, only those the sight index finds.
template <class Visit> void forSubviewsMeeting(id view, const NSRect& inBounds, Visit visit) {
    if (std::optional<std::vector<id>> some = subviewsMeeting(view, inBounds)) {
        std::ranges::sort(*some, {}, [](id subview) { return positionAmongSiblings(subview); });
        for (id subview : *some)
            visit(subview);
        return;
    }
    for (id subview : eachSubview(view))
        visit(subview);
}

void drawSubviewsAt(id view, QPainter& painter, QPoint origin, const QRect& clip);

// Draws a view at `rect` of the widget, clipped to `clip`, then its subviews over it.
void drawDrawnView(id view, QPainter& painter, const QRect& rect, const QRect& clip) {
    const QRect visible = rect & clip;
    if (visible.isEmpty())
        return;
    noteDrawnClipping(view);
    painter.save();
    painter.resetTransform();
    painter.setClipRect(visible);
    painter.translate(rect.topLeft());
    drawViewContent(view, painter, QRect(QPoint(), rect.size()), visible.translated(-rect.topLeft()));
    painter.restore();
    viewData(view).needsDisplay = false;
    drawSubviewsAt(view, painter, rect.topLeft(), visible);
}

// Thousands of subviews moved since the last paint are each looked at: by their frames first.
void drawSubviewsAt(id view, QPainter& painter, QPoint origin, const QRect& clip) {
    const ViewPlacement place = placement(view);
    const NSRect area = boundsArea(place, clip.translated(-origin));
    forSubviewsMeeting(view, area, [&](id subview) {
        const ViewIvars& data = viewData(subview);
        if (!data.hidden && overlaps(data.frame, area))
            drawDrawnView(subview, painter, frameRect(place, subview).translated(origin), clip);
    });
}

// The views drawn by the widget under `point`, from the outermost to the deepest.
std::vector<id> drawnChainAt(const ViewWidget& widget, QPoint point) {
    std::vector<id> chain;
    id view = widget.view();
    if (!view || viewData(view).subviewsOwnWidgets || !widget.rect().contains(point))
        return chain;
    QPoint origin;
    for (bool found = true; found;) {
        found = false;
        const ViewPlacement place = placement(view);
        const auto& subviews = viewData(view).subviews;
        for (std::size_t index = subviews.size(); index-- > 0;) {
            id subview = subviews[index].get();
            if (viewData(subview).hidden)
                continue;
            const QRect rect = frameRect(place, subview).translated(origin);
            if (rect.contains(point)) {
                chain.push_back(subview);
                origin = rect.topLeft();
                view = subview;
                found = true;
                break;
            }
        }
    }
    return chain;
}

// The views the pointer is in, drawn by one widget, from the outermost.
struct Hover {
    QPointer<ViewWidget> widget;
    // Not retained: a view that goes leaves the list (forgetDrawn).
    std::vector<id> views;
};
Hover s_hover;

// Leaves the hovered views from `keep` on, the deepest first.
void leaveHovered(std::size_t keep, ViewWidget& fallback) {
    QWidget& receiver = s_hover.widget ? *s_hover.widget : fallback;
    while (s_hover.views.size() > keep) {
        const cocoa::Retained left(s_hover.views.back());
        s_hover.views.pop_back();
        sendPointerCrossing(receiver, false, left.get());
    }
}

} // namespace

void allowDrawingByAncestor(id view) {
    ViewIvars& data = viewData(view);
    // Views that already have a widget, or are in a superview, keep what they have.
    if (!data.widget && !data.superview)
        data.drawableByAncestor = true;
}

bool drawnByAncestor(id view) {
    id superview = viewData(view).superview;
    return superview && !viewData(superview).subviewsOwnWidgets;
}

id drawingViewOf(id view) {
    while (drawnByAncestor(view))
        view = viewData(view).superview;
    return view;
}

void needOwnWidget(id view) {
    ViewIvars& data = viewData(view);
    data.drawableByAncestor = false;
    if (data.superview)
        giveSubviewsOwnWidgets(data.superview);
}

void giveSubviewsOwnWidgets(id view) {
    id top = nil;
    for (id current = view; current && !viewData(current).subviewsOwnWidgets;
         current = viewData(current).superview) {
        viewData(current).subviewsOwnWidgets = true;
        top = current;
    }
    if (!top)
        return;
    // What the top view drew of its subviews, their widgets draw from now on.
    if (QWidget* widget = viewData(top).widget)
        widget->update();
    noteUnplaced(top, false, true);
}

void noteJoining(id superview, id view) {
    const ViewIvars& data = viewData(view);
    if (!data.drawableByAncestor || data.subviewsOwnWidgets || data.widget || !data.clipsSubviews)
        giveSubviewsOwnWidgets(superview);
}

std::optional<QRect> drawnRect(id view) {
    if (std::optional<DrawnPlace> place = drawnPlace(view))
        return place->rect;
    return std::nullopt;
}

void markDrawnArea(id view, std::optional<QRect> rect) {
    const std::optional<DrawnPlace> place = drawnPlace(view);
    if (!place)
        return;
    const QRect local(QPoint(), place->rect.size());
    place->widget->update((rect ? *rect & local : local).translated(place->rect.topLeft()));
}

void noteDrawnMoving(id view) {
    ViewIvars& data = viewData(view);
    if (data.drawnAreaMarked || !drawnByAncestor(view))
        return;
    data.drawnAreaMarked = true;
    collectMoveMark(view);
}

void placeDrawn(id view) {
    ViewIvars& data = viewData(view);
    data.widgetUnplaced = false;
    data.widgetDetachPending = false;
    data.drawnAreaMarked = false;
    collectMoveMark(view);
}

void placeDrawnSubviews(id view) {
    viewData(view).subviewsUnplaced = false;
    // Among many siblings moved in the round, their superview is marked whole already.
    if (!markedWithRound(view))
        collectWholeMark(view);
    for (id subview : eachSubview(view)) {
        ViewIvars& data = viewData(subview);
        data.widgetUnplaced = false;
        data.widgetDetachPending = false;
        data.drawnAreaMarked = false;
    }
}

void forgetDrawn(id view) {
    if (s_round.superview == view)
        s_round = {};
    std::erase(s_hover.views, view);
}

bool drawnMarksPending() {
    return !s_pendingMarks.empty();
}

void flushDrawnMarks() {
    s_round = {};
    for (const PendingMark& mark : std::exchange(s_pendingMarks, {}))
        if (mark.widget)
            mark.widget->update(mark.rect);
}

void drawSubviewsByAncestor(id view, QPainter& painter, const QRect& dirty) {
    if (viewData(view).subviews.empty())
        return;
    painter.save();
    drawSubviewsAt(view, painter, QPoint(), dirty);
    painter.restore();
}

void trackDrawnHover(ViewWidget& widget, const QEvent& event) {
    std::vector<id> chain;
    switch (event.type()) {
    case QEvent::Enter:
        chain = drawnChainAt(widget, static_cast<const QEnterEvent&>(event).position().toPoint());
        break;
    case QEvent::MouseMove:
        // A drag stays with the view that took the press; crossings wait for the release.
        if (static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton)
            return;
        chain = drawnChainAt(widget, static_cast<const QMouseEvent&>(event).position().toPoint());
        break;
    case QEvent::Leave:
        if (s_hover.widget != &widget)
            return;
        break;
    default:
        return;
    }
    if (chain.empty() && s_hover.views.empty())
        return;
    if (s_hover.widget != &widget)
        leaveHovered(0, widget);
    std::size_t kept = 0;
    while (kept < chain.size() && kept < s_hover.views.size() && s_hover.views[kept] == chain[kept])
        ++kept;
    leaveHovered(kept, widget);
    s_hover.widget = &widget;
    for (std::size_t index = kept; index < chain.size(); ++index) {
        s_hover.views.push_back(chain[index]);
        sendPointerCrossing(widget, true, chain[index]);
    }
}

} // namespace cocoa::appkit
