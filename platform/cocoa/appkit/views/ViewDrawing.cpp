#include "platform/cocoa/appkit/views/ViewDrawing.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/DrawnViews.h"
#include "platform/cocoa/appkit/views/ViewLayer.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/MessageSend.h"

#include <QApplication>
#include <QBitmap>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cocoa::appkit {

namespace {

// A little above 3:1, for the ring's antialiased edge.
constexpr double kRingContrast = 3.2;

std::function<void(id, QWidget*)> s_drawnObserver;

void tellDrawn(id view, const QPainter& painter) {
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    s_drawnObserver(view, widget ? widget->window() : nullptr);
}

// A changed answer moves the subviews' widgets, which must not happen while Qt paints.
void noteClipping(id view, ViewWidget& widget) {
    const bool clips = objc::send<BOOL>(view, "wantsDefaultClipping"_sel);
    if (clips == viewData(view).clipsSubviews)
        return;
    viewData(view).clipsSubviews = clips;
    // Subviews that may draw outside it cannot be drawn in its widget.
    if (!clips)
        giveSubviewsOwnWidgets(view);
    // Its superview's subviews are no longer all alike (SightIndex.h).
    if (id superview = viewData(view).superview)
        noteSubviewsChanged(superview);
    QMetaObject::invokeMethod(
        &widget,
        [&widget] {
            // The view may have gone since.
            if (id current = widget.view())
                placeSubviews(current);
        },
        Qt::QueuedConnection);
}

// Qt decides before a paint whether to draw what lies behind; an answer that changed now takes
// effect with a second paint.
void noteOpacity(id view, QWidget& widget) {
    const bool opaque = objc::send<BOOL>(view, "isOpaque"_sel);
    if (opaque == widget.testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    widget.setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    QMetaObject::invokeMethod(
        &widget, [&widget] { widget.update(); }, Qt::QueuedConnection);
}

bool showsFocusRing(id view) {
    id window = viewData(view).window;
    id responder = window ? objc::send<id>(window, "firstResponder"_sel) : nil;
    return isView(responder) && focusRingViewOf(responder) == view &&
           objc::send<BOOL>(window, "isKeyWindow"_sel) &&
           objc::send<NSUInteger>(view, "focusRingType"_sel) != NSFocusRingTypeNone &&
           !NSIsEmptyRect(objc::send<NSRect>(view, "focusRingMaskBounds"_sel));
}

// The shape the view's drawFocusRingMask fills, in its widget's coordinates, pixel by pixel.
QRegion focusRingMask(id view, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setTransform(boundsTransform(view));
        DrawingScope scope(painter, view, isFlipped(view));
        objc::send<void>(view, "drawFocusRingMask"_sel);
    }
    return QRegion(QBitmap::fromImage(image.createAlphaMask()));
}

// The ring around `shape`: it covers no pixel of the shape.
QPainterPath ringAround(const QRegion& shape) {
    QPainterPath mask;
    mask.addRegion(shape);
    mask = mask.simplified();
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kFocusRingWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(mask).subtracted(mask);
}

// The ring around `place`, the view's rectangle in the widget's coordinates.
QPainterPath focusRing(id view, const QRect& place) {
    return ringAround(focusRingMask(view, place.size()).translated(place.topLeft()));
}

// The accent of the view's appearance, opaque and standing out by 3:1 from a ground a shade off that
// appearance's window, where the ring lies beside a panel or a field. The desktop's highlight, made
// translucent, read 2.1:1 in the light and 2.7:1 in the dark.
QColor focusRingColor(id view) {
    const bool dark = isDarkAppearance(objc::send<id>(view, "effectiveAppearance"_sel));
    drawing::Rgba accent = drawing::systemColorFor("controlAccentColor", dark).value();
    accent.alpha = 1;
    return drawing::standingOutFromWindow(accent, dark, kRingContrast);
}

void fillFocusRing(QPainter& painter, const QPainterPath& ring, id view) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ring, focusRingColor(view));
}

// The ring of a view with a widget of its own is drawn by a widget over the view's siblings: drawn on
// the host's surface, it lay under every sibling widget reaching round the view (a group box behind
// a page's controls). It takes no input, and follows the view's widget as it moves, shows or hides.
// How far up the ring of a wrapped view may go for room.
constexpr int kRingHostLevels = 3;

QRect ringArea(const QRect& place) {
    return place.adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth, kFocusRingWidth);
}

class FocusRingOverlay final : public QWidget {
public:
    FocusRingOverlay() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // Rings `target` (nullptr: nothing) while its view shows a focus ring.
    void follow(ViewWidget* target) {
        if (m_target != target) {
            if (m_target)
                m_target->removeEventFilter(this);
            m_target = target;
            if (target)
                target->installEventFilter(this);
        }
        refresh();
    }
    bool follows(id view) const { return m_target && m_target->view() == view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            if (watched == m_target)
                refresh();
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // nil once the view is gone and the ring waits to be hidden.
        if (id view = m_target ? m_target->view() : nil)
            fillFocusRing(painter, m_ring, view);
    }

private:
    void refresh() {
        id view = m_target ? m_target->view() : nil;
        QWidget* host = m_target ? m_target->parentWidget() : nullptr;
        if (!view || !host || !m_target->isVisible() || !showsFocusRing(view))
            return hide();
        // A wrapper about as large as the view (a canvas holding a native field) would cut the ring
        // away: it goes round the view in the nearest ancestor with room for it, a few levels up.
        QRect place = m_target->geometry();
        for (int level = 0; level < kRingHostLevels && host->parentWidget() && !host->isWindow() &&
                            !host->rect().contains(ringArea(place));
             ++level) {
            place.translate(host->pos());
            host = host->parentWidget();
        }
        const QRegion shape = focusRingMask(view, place.size()).translated(place.topLeft());
        const QPainterPath ring = ringAround(shape);
        const QRect area = ring.boundingRect().toAlignedRect();
        m_ring = ring.translated(-area.topLeft());
        if (parentWidget() != host)
            setParent(host);
        setGeometry(area);
        // The ring covers nothing of the view: the overlay leaves the view out, so a repaint within
        // the view (a typed line) paints no ring over it.
        setMask(QRegion(rect()) - shape.translated(-area.topLeft()));
        raise();
        show();
        update();
    }

    QPointer<ViewWidget> m_target;
    QPainterPath m_ring;
};

QPointer<FocusRingOverlay>& focusRingOverlay() {
    static QPointer<FocusRingOverlay> overlay;
    return overlay;
}

FocusRingOverlay& ensureFocusRingOverlay() {
    if (!focusRingOverlay())
        focusRingOverlay() = new FocusRingOverlay;
    return *focusRingOverlay();
}

bool hiddenBelow(id view, id ancestor) {
    for (id current = view; current != ancestor; current = viewData(current).superview)
        if (viewData(current).hidden)
            return true;
    return false;
}

// Where the ring of `ringed`, a view an ancestor draws, goes in the widget of `host`, if `host` is the
// view whose widget draws it.
std::optional<QRect> ringPlace(id ringed, id host) {
    if (drawingViewOf(ringed) != host || hiddenBelow(ringed, host))
        return std::nullopt;
    return drawnRect(ringed);
}

// Only the first responder shows a ring: asking it alone keeps a paint of a view with thousands of
// subviews from visiting them all.
void drawFocusRings(id host, QPainter& painter) {
    id window = viewData(host).window;
    id responder = window ? objc::send<id>(window, "firstResponder"_sel) : nil;
    if (!isView(responder))
        return;
    id ringed = focusRingViewOf(responder);
    if (!drawnByAncestor(ringed))
        return;
    const std::optional<QRect> place = ringPlace(ringed, host);
    if (!place || !showsFocusRing(ringed))
        return;
    painter.resetTransform();
    fillFocusRing(painter, focusRing(ringed, *place), ringed);
}
// What the view shows of its own: its drawRect:, unless it updates its layer instead.
enum class OwnDrawing { drawRect, layerOnly };

// The view's drawRect: with its layer's parts, on `painter`, set to the coordinates of `area`.
void drawContent(id view, QPainter& painter, const QRect& area, const QRect& dirty,
                 OwnDrawing own = OwnDrawing::drawRect) {
    // A layer's corner radius rounds what the view draws.
    if (const double radius = viewCornerRadius(view); radius > 0) {
        QPainterPath corners;
        corners.addRoundedRect(QRectF(area), radius, radius);
        painter.setClipPath(corners);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    const QTransform transform = boundsTransform(view);
    painter.setTransform(transform, true);
    drawLayerUnderContent(view, painter);
    if (own == OwnDrawing::drawRect) {
        painter.save();
        {
            DrawingScope scope(painter, view, isFlipped(view));
            objc::send<void>(view, "drawRect:"_sel, fromQRectF(transform.inverted().mapRect(QRectF(dirty))));
        }
        painter.restore();
    }
    drawLayerOverContent(view, painter);
}

// A layer-backed view draws into a transparent layer of its own, which then goes over what lies
// beneath, so a copy blend mode replaces the layer's pixels and not the window's. The layer holds the
// dirty part alone: a view as tall as a long document would not fit in memory whole.
//
// The layers of paints in quick succession are drawn in one buffer, grown to the largest asked for
// and given back once painting rests: a fresh image each took the memory anew, and the program's
// first paints (a dozen layers three times over) took a page fault for every 4 KB of them, the
// dearest part of its launch. A layer drawn while another is (a view drawn inside another's drawing)
// takes an image of its own.
class LayerBuffer {
public:
    explicit LayerBuffer(QSize size) {
        if (s_inUse) {
            m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            return;
        }
        s_inUse = m_borrowed = true;
        releaseWhenResting();
        const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
        if (s_capacity < bytes) {
            s_buffer.reset(new uchar[bytes]);
            s_capacity = bytes;
        }
        m_image = QImage(s_buffer.get(), size.width(), size.height(), qsizetype(size.width()) * 4,
                         QImage::Format_ARGB32_Premultiplied);
    }
    ~LayerBuffer() {
        if (m_borrowed)
            s_inUse = false;
    }
    LayerBuffer(const LayerBuffer&) = delete;
    LayerBuffer& operator=(const LayerBuffer&) = delete;

    QImage& image() { return m_image; }
    static std::size_t bytesHeld() { return s_capacity; }

private:
    static constexpr int kRestMilliseconds = 250;

    static void releaseWhenResting() {
        static QPointer<QTimer> s_rest;
        if (!s_rest) {
            s_rest = new QTimer(qApp);
            s_rest->setSingleShot(true);
            s_rest->setInterval(kRestMilliseconds);
            QObject::connect(s_rest, &QTimer::timeout, [] {
                // An event loop run from a drawing (a rare modal) waits for the drawing to end.
                if (s_inUse)
                    return s_rest->start();
                s_buffer.reset();
                s_capacity = 0;
            });
        }
        s_rest->start();
    }

    static inline std::unique_ptr<uchar[]> s_buffer;
    static inline std::size_t s_capacity = 0;
    static inline bool s_inUse = false;
    QImage m_image;
    bool m_borrowed { false };
};

void drawLayered(id view, QPainter& target, const QRect& area, const QRect& dirty, OwnDrawing own) {
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1;
    LayerBuffer layer(QSize(qCeil(dirty.width() * ratio), qCeil(dirty.height() * ratio)));
    QImage& image = layer.image();
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-dirty.topLeft());
        drawContent(view, painter, area, dirty, own);
    }
    target.drawImage(dirty.topLeft(), image);
}

// A view that updates its layer itself (wantsUpdateLayer) is not asked to draw: its layer shows
// what its properties give, and nothing at all when it has none. A document view of thousands of
// items, or a transparent canvas drawn in an image of its own (a scroll view's clip view as large as
// the page), that draws nothing so costs no image: the first paint of a window filled, composited
// and took the page faults of one as large as the page for nothing.
std::optional<OwnDrawing> ownDrawing(id view) {
    if (!objc::send<BOOL>(view, "wantsUpdateLayer"_sel))
        return OwnDrawing::drawRect;
    objc::send<void>(view, "updateLayer"_sel);
    if (!hasDrawnLayer(view))
        return std::nullopt;
    return OwnDrawing::layerOnly;
}

std::vector<IMP>& onlyOverDrawings() {
    static std::vector<IMP> s_drawings;
    return s_drawings;
}

bool drawsOnlyOver(id view) {
    const IMP drawing = class_getMethodImplementation(object_getClass(view), "drawRect:"_sel);
    return std::ranges::find(onlyOverDrawings(), drawing) != onlyOverDrawings().end();
}

// An opaque layer hides what lies beneath it wholly, and Core Animation puts it on screen without
// blending; a layer drawn only over what lies beneath goes over the window as its drawing would. Such
// a view draws its layer straight onto the painter: an image for each layer, cleared and blended,
// was most of a paint of a flex view's layer-backed items. A rounded layer leaves its corners clear,
// so it keeps its image.
bool drawsLayerInPlace(id view) {
    return !viewData(view).drawsInOwnImage && viewCornerRadius(view) <= 0 &&
           (objc::send<BOOL>(view, "isOpaque"_sel) || drawsOnlyOver(view));
}

// A tool tip, drops or translucency are a widget's to show.
bool needsWidgetState(id view) {
    const ViewExtras& extras = viewExtras(view);
    const bool hasToolTip = extras.toolTip && !cocoa::toStdString(extras.toolTip.get()).empty();
    return hasToolTip || extras.draggedTypes || extras.alphaValue < 1;
}

} // namespace

std::size_t sharedLayerBytes() {
    return LayerBuffer::bytesHeld();
}

void noteDrawsOnlyOver(IMP drawRect) {
    onlyOverDrawings().push_back(drawRect);
}

QTransform boundsTransform(id view) {
    const ViewPlacement place = placement(view);
    const NSRect& b = place.bounds;
    const double sx = b.size.width != 0 ? place.frame.size.width / b.size.width : 1;
    const double sy = b.size.height != 0 ? place.frame.size.height / b.size.height : 1;
    if (place.flipped)
        return QTransform(sx, 0, 0, sy, -b.origin.x * sx, -b.origin.y * sy);
    return QTransform(sx, 0, 0, -sy, -b.origin.x * sx, NSMaxY(b) * sy);
}

void drawViewContent(id view, QPainter& painter, const QRect& area, const QRect& dirty) {
    if (s_drawnObserver) [[unlikely]]
        tellDrawn(view, painter);
    if (!viewData(view).wantsLayer && !viewData(view).drawsInOwnImage)
        return drawContent(view, painter, area, dirty);
    if (dirty.isEmpty())
        return;
    const std::optional<OwnDrawing> own = ownDrawing(view);
    if (!own)
        return;
    if (drawsLayerInPlace(view))
        drawContent(view, painter, area, dirty, *own);
    else
        drawLayered(view, painter, area, dirty, *own);
}

void drawView(id view, ViewWidget& widget, const QRect& dirty) {
    noteClipping(view, widget);
    noteOpacity(view, widget);
    QPainter painter(&widget);
    drawViewContent(view, painter, widget.rect(), dirty);
    viewData(view).needsDisplay = false;
    if (!viewData(view).subviewsOwnWidgets)
        drawSubviewsByAncestor(view, painter, dirty);
    drawFocusRings(view, painter);
}

void invalidate(id view, std::optional<NSRect> rect) {
    viewData(view).needsDisplay = true;
    if (drawnByAncestor(view))
        return markDrawnArea(
            view, rect ? std::optional(boundsTransform(view).mapRect(toQRectF(*rect)).toAlignedRect())
                       : std::nullopt);
    QWidget* widget = viewData(view).widget;
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_OpaquePaintEvent, objc::send<BOOL>(view, "isOpaque"_sel));
    if (rect)
        widget->update(boundsTransform(view).mapRect(toQRectF(*rect)).toAlignedRect());
    else
        widget->update();
}

void invalidateTree(id view) {
    invalidate(view);
    for (id subview : eachSubview(view))
        invalidateTree(subview);
}

void syncWidgetState(id view) {
    if (drawnByAncestor(view) && needsWidgetState(view))
        needOwnWidget(view);
    QWidget* widget = viewData(view).widget;
    if (!widget)
        return;
    widget->setToolTip(QString::fromStdString(cocoa::toStdString(viewExtras(view).toolTip.get())));
    widget->setAcceptDrops(viewExtras(view).draggedTypes.get() != nil);
    const double alpha = viewExtras(view).alphaValue;
    if (alpha >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

void keepFocusRingOnTop(QWidget* host) {
    if (QWidget* ring = focusRingOverlay(); ring && ring->parentWidget() == host && ring->isVisible())
        ring->raise();
}

bool isFocusRingWidget(const QObject* object) {
    return object && object == focusRingOverlay();
}

// The document of a scroll view takes the focus; the ring goes around the scroll view.
id focusRingViewOf(id responder) {
    id superview = objc::send<id>(responder, "superview"_sel);
    static Class scrollViewClass = objc_getClass("NSScrollView");
    const bool isDocument = superview && objc::send<BOOL>(superview, "isKindOfClass:"_sel, scrollViewClass) &&
                            objc::send<id>(superview, "documentView"_sel) == responder;
    return isDocument ? superview : responder;
}

// A ring an ancestor draws is drawn again with its host; one the overlay draws leaves the host as it
// was: marking the host repainted all it holds (every row of a sidebar's list at its first click).
void invalidateFocusRing(id view) {
    id ringed = focusRingViewOf(view);
    if (drawnByAncestor(ringed)) {
        if (id host = hostOf(ringed))
            invalidate(host);
        return;
    }
    if (ViewWidget* widget = viewData(ringed).widget; widget && showsFocusRing(ringed))
        ensureFocusRingOverlay().follow(widget);
    else if (focusRingOverlay() && focusRingOverlay()->follows(ringed))
        focusRingOverlay()->follow(nullptr);
}

} // namespace cocoa::appkit

void cocoa::setViewDrawnObserver(std::function<void(id view, QWidget* window)> observer) {
    appkit::s_drawnObserver = std::move(observer);
}
