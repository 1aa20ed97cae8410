#include "platform/cocoa/coregraphics/detail/GraphicsContext.h"

#include "platform/cocoa/coregraphics/TransientImageQt.h"
#include "platform/cocoa/coregraphics/detail/Blend.h"
#include "platform/cocoa/coregraphics/detail/Compositor.h"

#include <QtDebug>

namespace cocoa::cg {

namespace {

// A transparency layer's pixels, painted like any surface.
class LayerSurface final : public Surface {
public:
    explicit LayerSurface(QImage image)
        : m_image(std::move(image)) {}

    QPainter* beginPainting() override {
        m_painter.begin(&m_image);
        return &m_painter;
    }
    void endPainting() override { m_painter.end(); }
    QImage* pixels() override { return &m_image; }
    QImage newLayer() const override {
        return transientImage(m_image.size(), m_image.format(), m_image.devicePixelRatio());
    }
    QSizeF size() const override { return m_image.deviceIndependentSize(); }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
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

} // namespace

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
    paint([&](QPainter& painter) {
        painter.setWorldTransform(QTransform());
        painter.fillPath(path, fill);
    });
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

void GraphicsContext::paint(const std::function<void(QPainter&)>& draw) {
    if (m_state.shadow || !compositionMode(m_state.blendMode))
        paintThroughLayer(draw);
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

void GraphicsContext::paintThroughLayer(const std::function<void(QPainter&)>& draw) {
    QImage layer = target().newLayer();
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, m_state.antialias);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_state.interpolation != kCGInterpolationNone);
        painter.setWorldTransform(userToPainting());
        draw(painter);
    }
    composite(target(), layer, m_state);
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

void GraphicsContext::beginLayer(std::optional<QRectF> userBounds) {
    std::unique_ptr<Layer> layer(new Layer { LayerSurface(target().newLayer()), m_state, m_saved.size() });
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
    composite(target(), layer->surface.image(), layer->composite);
}

} // namespace cocoa::cg
