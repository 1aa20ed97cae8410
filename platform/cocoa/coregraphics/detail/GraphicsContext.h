#pragma once

// A CoreGraphics context: a stack of graphics states, the current path and the transparency layers
// over one surface.
//
// Three spaces: user space (what the caller draws in), the context's device space (y up, what
// CGContextGetCTM maps to) and painting space (the surface's logical device coordinates, y down).
// `base` maps device space to painting space. The current path and the clips are kept in painting
// space, mapped through the CTM when each element is added, as CoreGraphics does; strokes are drawn
// in user space so the line width and dashes follow the CTM at the time of stroking.

#include "platform/cocoa/coregraphics/detail/GState.h"
#include "platform/cocoa/coregraphics/detail/PathBuilder.h"
#include "platform/cocoa/coregraphics/detail/Surface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace cocoa::cg {

// Paths filled into layers so far in the process; a layer kept from the same fill is not filled
// again (for tests).
std::uint64_t layerFillCount();

class GraphicsContext {
public:
    GraphicsContext(std::unique_ptr<Surface> surface, const QTransform& initialCTM);
    ~GraphicsContext();

    Surface& surface() { return *m_surface; }

    GState& state() { return m_state; }
    void save();
    void restore();
    // User space to painting space.
    QTransform userToPainting() const { return m_state.ctm * m_base; }

    QPainterPath& path() { return m_path; }
    PathBuilder pathBuilder(const char* function) { return PathBuilder(m_path, userToPainting(), function); }

    // Fills, strokes or clips to the current path and clears it.
    void fillPath(Qt::FillRule rule);
    void strokePath();
    void drawPath(CGPathDrawingMode mode);
    void clipToPath(Qt::FillRule rule);
    // Adds a clip given in painting space.
    void clipTo(const QPainterPath& path);

    // Runs `draw` with a painter in user space, set up by the current state; a shadow or a blend
    // mode Qt lacks routes the drawing through an offscreen layer, as large as `bounds` (painting
    // space, holding all that `draw` paints) and the clips let what shows reach.
    void paint(const std::function<void(QPainter&)>& draw, const std::optional<QRectF>& bounds = std::nullopt,
               const QPainterPath* filled = nullptr);
    // Makes a rectangle transparent, whatever the alpha, blend mode and shadow.
    void clear(const QRectF& userRect);

    // Drawing goes to an offscreen layer, clipped to `userBounds`, until endLayer composites it with
    // the alpha, blend mode and shadow in force at beginLayer.
    void beginLayer(std::optional<QRectF> userBounds);
    void endLayer();

private:
    struct Layer;

    QPen pen() const;
    Surface& target();
    std::unique_ptr<Layer> newLayer(const std::optional<QRectF>& userBounds);
    void widenLayers();
    void paintDirect(const std::function<void(QPainter&)>& draw);
    // `filled`, when the drawing is that path filled with the state's fill, lets a layer whose fill
    // was kept take the kept pixels.
    void paintThroughLayer(const std::function<void(QPainter&)>& draw, const std::optional<QRectF>& bounds,
                           const QPainterPath* filled = nullptr);
    QRect throughLayerArea(const QRect& whole, const std::optional<QRectF>& bounds);

    std::unique_ptr<Surface> m_surface;
    QTransform m_base;
    GState m_state;
    std::vector<GState> m_saved;
    std::vector<std::unique_ptr<Layer>> m_layers;
    QPainterPath m_path;
};

} // namespace cocoa::cg
