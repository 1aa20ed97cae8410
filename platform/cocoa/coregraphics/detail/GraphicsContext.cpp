#include "platform/cocoa/coregraphics/detail/GraphicsContext.h"

#include "platform/cocoa/coregraphics/TransientImageQt.h"
#include "platform/cocoa/coregraphics/detail/Blend.h"
#include "platform/cocoa/coregraphics/detail/Compositor.h"

#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace cocoa::cg {

namespace {

// A transparency layer's pixels, painted like any surface: the whole geometry of the surface under
// it, or the part at `origin` it is clipped to. A layer clipped to nothing has no pixels and paints
// nothing.
class LayerSurface final : public Surface {
public:
    LayerSurface(QImage image, QPoint origin)
        : m_image(std::move(image))
        , m_origin(origin) {}

    QPainter* beginPainting() override {
        if (m_image.isNull())
            return nullptr;
        m_painter.begin(&m_image);
        paintFrom(m_painter, m_origin);
        return &m_painter;
    }
    void endPainting() override { m_painter.end(); }
    QImage* pixels() override { return &m_image; }
    QImage newLayer() const override {
        return transientImage(m_image.size(), m_image.format(), m_image.devicePixelRatio());
    }
    QImage newLayer(const QRect& area) const override {
        const qreal ratio = m_image.devicePixelRatio();
        if (ratio != std::round(ratio))
            return {};
        return transientImage(area.size() * ratio, m_image.format(), ratio);
    }
    QPoint origin() const override { return m_origin; }
    QSizeF size() const override { return m_image.deviceIndependentSize(); }
    const QImage& image() const { return m_image; }

    // Takes the whole geometry of `under`, the pixels kept where they were.
    void widenTo(const Surface& under) {
        if (m_origin == under.origin() && size() == under.size())
            return;
        QImage whole = under.newLayer();
        QPainter painter(&whole);
        paintFrom(painter, under.origin());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(m_origin, m_image);
        painter.end();
        m_image = std::move(whole);
        m_origin = under.origin();
    }

private:
    QImage m_image;
    QPoint m_origin;
    QPainter m_painter;
};

Qt::PenCapStyle qtCap(CGLineCap cap) {
    switch (cap) {
    case kCGLineCapRound:
        return Qt::RoundCap;
    case kCGLineCapSquare:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

Qt::PenJoinStyle qtJoin(CGLineJoin join) {
    switch (join) {
    case kCGLineJoinRound:
        return Qt::RoundJoin;
    case kCGLineJoinBevel:
        return Qt::BevelJoin;
    default:
        return Qt::SvgMiterJoin;
    }
}

QPainterPath taken(QPainterPath& path) {
    return std::exchange(path, QPainterPath());
}

std::atomic<std::uint64_t> s_layerFills { 0 };

// A path filled into a layer before, with the layer's pixels: the same path, colour, transform and
// antialiasing on a layer of the same place, size and pixel ratio fill the same pixels. A view that
// repaints fills the same shadowed shapes again (the graphics page's ring casting its inner shadow at
// every turn of its card): the last two of layers up to 512 x 512 pixels are kept per thread.
struct KeptLayerFill {
    QPainterPath path;
    QColor fill;
    QTransform transform;
    bool antialias { true };
    QRect area;
    QImage pixels;
};

constexpr std::size_t kKeptLayerFills = 2;
constexpr qint64 kMostKeptLayerPixels = 512 * 512;

// Element by element and exactly: Qt's comparison lets points differ by a fraction of the path's size.
bool samePath(const QPainterPath& one, const QPainterPath& other) {
    if (one.fillRule() != other.fillRule() || one.elementCount() != other.elementCount())
        return false;
    for (int index = 0; index < one.elementCount(); ++index) {
        const QPainterPath::Element a = one.elementAt(index);
        const QPainterPath::Element b = other.elementAt(index);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return false;
    }
    return true;
}

std::vector<KeptLayerFill>& keptLayerFills() {
    thread_local std::vector<KeptLayerFill> kept;
    return kept;
}

bool sameFill(const KeptLayerFill& kept, const KeptLayerFill& fill, const QImage& layer) {
    return kept.area == fill.area && kept.antialias == fill.antialias && kept.fill == fill.fill &&
           kept.transform == fill.transform && kept.pixels.size() == layer.size() &&
           kept.pixels.format() == layer.format() &&
           kept.pixels.devicePixelRatio() == layer.devicePixelRatio() && samePath(kept.path, fill.path);
}

// Copies the pixels kept from the same fill into the layer; false when none were kept.
bool takeKeptFill(const KeptLayerFill& fill, QImage& layer) {
    std::vector<KeptLayerFill>& kept = keptLayerFills();
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const KeptLayerFill& entry) { return sameFill(entry, fill, layer); });
    if (found == kept.end())
        return false;
    const auto bytes = static_cast<std::size_t>(std::min(layer.bytesPerLine(), found->pixels.bytesPerLine()));
    for (int y = 0; y < layer.height(); ++y)
        std::memcpy(layer.scanLine(y), found->pixels.constScanLine(y), bytes);
    std::rotate(kept.begin(), found, found + 1);
    return true;
}

void keepFill(KeptLayerFill fill, const QImage& layer) {
    if (qint64(layer.width()) * layer.height() > kMostKeptLayerPixels)
        return;
    std::vector<KeptLayerFill>& kept = keptLayerFills();
    if (kept.size() == kKeptLayerFills)
        kept.pop_back();
    fill.pixels = layer.copy();
    kept.insert(kept.begin(), std::move(fill));
}

} // namespace

std::uint64_t layerFillCount() {
    return s_layerFills.load();
}

struct GraphicsContext::Layer {
    LayerSurface surface;
    GState composite;       // the state the layer is drawn with when it ends
    std::size_t savedDepth; // the saved states below the layer
};

GraphicsContext::GraphicsContext(std::unique_ptr<Surface> surface, const QTransform& initialCTM)
    : m_surface(std::move(surface))
    , m_base(1, 0, 0, -1, 0, m_surface->size().height()) {
    m_state.ctm = initialCTM;
}

GraphicsContext::~GraphicsContext() = default;

Surface& GraphicsContext::target() {
    return m_layers.empty() ? *m_surface : m_layers.back()->surface;
}

void GraphicsContext::save() {
    m_saved.push_back(m_state);
}

void GraphicsContext::restore() {
    std::size_t floor = m_layers.empty() ? 0 : m_layers.back()->savedDepth + 1;
    if (m_saved.size() <= floor) {
        qWarning("CGContextRestoreGState: invalid context restore: no state saved.");
        return;
    }
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
}

QPen GraphicsContext::pen() const {
    QPen pen(m_state.stroke, m_state.lineWidth, Qt::SolidLine, qtCap(m_state.lineCap),
             qtJoin(m_state.lineJoin));
    pen.setMiterLimit(m_state.miterLimit);
    if (!m_state.dashes.empty()) {
        qreal unit = m_state.lineWidth > 0 ? m_state.lineWidth : 1;
        QList<qreal> pattern;
        for (qreal dash : m_state.dashes)
            pattern << dash / unit;
        if (pattern.size() % 2)
            pattern << pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(m_state.dashPhase / unit);
    }
    return pen;
}

void GraphicsContext::fillPath(Qt::FillRule rule) {
    QPainterPath path = taken(m_path);
    if (path.elementCount() == 0)
        return;
    path.setFillRule(rule);
    QColor fill = m_state.fill;
    paint(
        [&](QPainter& painter) {
            painter.setWorldTransform(QTransform());
            painter.fillPath(path, fill);
        },
        path.controlPointRect(), &path);
}

void GraphicsContext::strokePath() {
    QPainterPath path = taken(m_path);
    bool invertible = false;
    QTransform toUser = userToPainting().inverted(&invertible);
    if (path.elementCount() == 0 || !invertible)
        return;
    QPainterPath userPath = toUser.map(path);
    QPen stroke = pen();
    paint([&](QPainter& painter) { painter.strokePath(userPath, stroke); });
}

void GraphicsContext::drawPath(CGPathDrawingMode mode) {
    QPainterPath path = m_path;
    if (mode == kCGPathFill || mode == kCGPathFillStroke)
        fillPath(Qt::WindingFill);
    if (mode == kCGPathEOFill || mode == kCGPathEOFillStroke)
        fillPath(Qt::OddEvenFill);
    if (mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke) {
        m_path = path;
        strokePath();
    }
}

void GraphicsContext::clipToPath(Qt::FillRule rule) {
    QPainterPath path = taken(m_path);
    path.setFillRule(rule);
    clipTo(path);
}

void GraphicsContext::clipTo(const QPainterPath& path) {
    m_state.clips.push_back(path);
}

void GraphicsContext::paint(const std::function<void(QPainter&)>& draw, const std::optional<QRectF>& bounds,
                            const QPainterPath* filled) {
    if (m_state.shadow || !compositionMode(m_state.blendMode))
        paintThroughLayer(draw, bounds, filled);
    else
        paintDirect(draw);
}

void GraphicsContext::paintDirect(const std::function<void(QPainter&)>& draw) {
    Surface& surface = target();
    QPainter* painter = surface.beginPainting();
    if (!painter)
        return;
    applyState(*painter, m_state);
    painter->setWorldTransform(userToPainting());
    draw(*painter);
    surface.endPainting();
}

// A shadow's blur and a blend mode Qt lacks read the pixels around what is drawn, as far as the
// surface reaches: layers holding a part of it take the whole of it first, so both give the pixels
// they give in a whole layer.
void GraphicsContext::widenLayers() {
    for (std::size_t index = 0; index < m_layers.size(); ++index)
        m_layers[index]->surface.widenTo(index == 0 ? *m_surface : m_layers[index - 1]->surface);
}

// What can show of a drawing through a layer lies in the target's clip and the state's clips, and what
// is drawn in its bounds, where they are known; a shadow falls from as far as it reaches around both.
// The layer covers that much of the target and no more: one as large as the view cost a shadowed knob
// of a few points every pixel of the view, read, blurred around and composited. A blend mode Qt lacks
// blends the target's whole pixels.
QRect GraphicsContext::throughLayerArea(const QRect& whole, const std::optional<QRectF>& bounds) {
    if (!compositionMode(m_state.blendMode))
        return whole;
    std::optional<QRectF> shown = target().shownArea();
    for (const QPainterPath& clip : m_state.clips)
        shown = shown ? *shown & clip.boundingRect() : clip.boundingRect();
    if (shown && shown->isEmpty())
        return {};
    // A pixel more for antialiasing at the edges.
    const qreal reach = (m_state.shadow ? shadowReach(*m_state.shadow) : 0) + 1;
    const auto reached = [reach](const QRectF& rect) {
        return rect.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    };
    QRect area = whole;
    if (shown)
        area &= reached(*shown);
    if (bounds)
        area &= reached(*bounds);
    return area;
}

void GraphicsContext::paintThroughLayer(const std::function<void(QPainter&)>& draw,
                                        const std::optional<QRectF>& bounds, const QPainterPath* filled) {
    widenLayers();
    const QRect whole = QRectF(target().origin(), target().size()).toAlignedRect();
    QRect area = throughLayerArea(whole, bounds);
    if (area.isEmpty())
        return;
    QImage layer = area == whole ? QImage() : target().newLayer(area);
    if (layer.isNull()) {
        area = whole;
        layer = target().newLayer();
    }
    if (layer.isNull())
        return;
    std::optional<KeptLayerFill> fill;
    if (filled)
        fill = KeptLayerFill { *filled, m_state.fill, userToPainting(), m_state.antialias, area, QImage() };
    if (!fill || !takeKeptFill(*fill, layer)) {
        QPainter painter(&layer);
        paintFrom(painter, area.topLeft());
        painter.setRenderHint(QPainter::Antialiasing, m_state.antialias);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_state.interpolation != kCGInterpolationNone);
        painter.setWorldTransform(userToPainting());
        draw(painter);
        painter.end();
        if (fill) {
            ++s_layerFills;
            keepFill(std::move(*fill), layer);
        }
    }
    composite(target(), layer, area.topLeft(), m_state);
}

void GraphicsContext::clear(const QRectF& userRect) {
    Surface& surface = target();
    QPainter* painter = surface.beginPainting();
    if (!painter)
        return;
    GState clearing = m_state;
    clearing.alpha = 1;
    clearing.blendMode = kCGBlendModeClear;
    applyState(*painter, clearing);
    painter->setWorldTransform(userToPainting());
    painter->fillRect(userRect, Qt::black);
    surface.endPainting();
}

// A layer clipped to bounds under a plain state holds only the pixels the bounds reach: its
// transparent pixels elsewhere would leave the surface as it is, so the layer need not cover them
// (a shadow reaches past the bounds, and some blend modes change what a transparent pixel covers).
// An icon's tint layer in a list's row then costs the row, not the whole list.
std::unique_ptr<GraphicsContext::Layer> GraphicsContext::newLayer(const std::optional<QRectF>& userBounds) {
    Surface& surface = target();
    if (userBounds && !m_state.shadow && m_state.blendMode == kCGBlendModeNormal) {
        const QRect area = userToPainting().mapRect(*userBounds).toAlignedRect() &
                           QRectF(surface.origin(), surface.size()).toAlignedRect();
        QImage image = area.isEmpty() ? QImage() : surface.newLayer(area);
        if (area.isEmpty() || !image.isNull())
            return std::unique_ptr<Layer>(
                new Layer { LayerSurface(std::move(image), area.topLeft()), m_state, m_saved.size() });
    }
    return std::unique_ptr<Layer>(
        new Layer { LayerSurface(surface.newLayer(), surface.origin()), m_state, m_saved.size() });
}

void GraphicsContext::beginLayer(std::optional<QRectF> userBounds) {
    std::unique_ptr<Layer> layer = newLayer(userBounds);
    save();
    m_state.alpha = 1;
    m_state.blendMode = kCGBlendModeNormal;
    m_state.shadow.reset();
    if (userBounds)
        clipTo(userToPainting().map(rectPath(*userBounds)));
    m_layers.push_back(std::move(layer));
}

void GraphicsContext::endLayer() {
    if (m_layers.empty()) {
        qWarning("CGContextEndTransparencyLayer: no transparency layer to end.");
        return;
    }
    std::unique_ptr<Layer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    m_saved.resize(layer->savedDepth + 1);
    restore();
    composite(target(), layer->surface.image(), layer->surface.origin(), layer->composite);
}

} // namespace cocoa::cg
