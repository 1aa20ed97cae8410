#include "platform/rendo/graphics/Graphics.h"

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/coregraphics/CGContext.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/graphics/GraphicsPath.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/FontFamilies.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"
#include "platform/rendo/graphics/detail/PictureQt.h"
#include "platform/rendo/graphics/detail/TextBlock.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rendo {

namespace detail {

// The painter a Graphics and those made from it by Clip draw with, and the CGContext on it.
struct PaintTarget {
    QPainter* painter { nullptr };
    std::unique_ptr<QPainter> ownedPainter;
    // The painter's transform when the Graphics was made: the space of its surface.
    QTransform surfaceTransform;
    bool cgFlipped { false };
    CGContextRef cgContext { nullptr };
    // From the space of the Graphics that made the context, at that moment, to the context's user
    // space: what a Graphics' own transform is followed by when it draws through the context.
    QTransform graphicsToCGUser;
    std::function<void(const QRectF& frame, bool elided)> textDrawn;

    ~PaintTarget() { end(); }

    void end() {
        if (cgContext) {
            cocoa::detachCGContext(cgContext);
            CGContextRelease(std::exchange(cgContext, nullptr));
        }
        ownedPainter.reset();
        painter = nullptr;
    }
};

// A Graphics' transform (from its space to its surface's) and clip (in the surface's space).
struct Frame {
    QTransform transform;
    QPainterPath clip;
    bool clipped { false };
    std::vector<std::tuple<QTransform, QPainterPath, bool>> saved;
};

Ref<Graphics> makeGraphics(QPainter& painter, double width, double height, double deviceScale,
                           bool cgFlipped) {
    GraphicsSurface surface;
    surface.painter = &painter;
    surface.width = width;
    surface.height = height;
    surface.deviceScale = deviceScale;
    surface.cgFlipped = cgFlipped;
    return New<Graphics>(std::move(surface));
}

void endGraphics(Graphics& graphics) {
    graphics.m_target->end();
}

} // namespace detail

namespace {

constexpr double kDefaultFontSize = 13;
constexpr double kDefaultSmallFontSize = 11;
constexpr double kPointsPerInch = 72;

QColor qtColor(Color color) {
    return QColor(color.Red(), color.Green(), color.Blue(), 255 - color.Transparency());
}

QPainterPath rectanglePath(const QRectF& rectangle) {
    QPainterPath path;
    path.addRect(rectangle);
    return path;
}

QPainterPath roundRectanglePath(const QRectF& rectangle, double radiusX, double radiusY) {
    QPainterPath path;
    path.addRoundedRect(rectangle, std::max(0.0, radiusX), std::max(0.0, radiusY));
    return path;
}

QPainterPath ovalPath(const QRectF& rectangle) {
    QPainterPath path;
    path.addEllipse(rectangle);
    return path;
}

// The rectangle along whose middle a pen of the given sides runs when it stays inside `outer`; empty
// when the pen covers all of `outer`.
QRectF penPathInside(const QRectF& outer, double penWidth, double penHeight) {
    if (outer.width() <= 2 * penWidth || outer.height() <= 2 * penHeight)
        return {};
    return outer.adjusted(penWidth / 2, penHeight / 2, -penWidth / 2, -penHeight / 2);
}

// Points from the framework's array: element 0 unused, then x and y in turn.
std::vector<Point> pointsOf(const std::vector<double>& coordinates) {
    if (coordinates.size() > 1 && coordinates.size() % 2 == 0)
        throw InvalidArgumentException("A polygon array needs a y for every x after its unused element 0; "
                                       "it has " +
                                       std::to_string(coordinates.size()) + " elements.");
    std::vector<Point> points;
    for (std::size_t i = 1; i + 1 < coordinates.size(); i += 2)
        points.push_back({ coordinates[i], coordinates[i + 1] });
    return points;
}

QPolygonF polygonOf(const std::vector<Point>& points, double dx = 0, double dy = 0) {
    QPolygonF polygon;
    for (const Point& point : points)
        polygon << QPointF(point.X + dx, point.Y + dy);
    return polygon;
}

const GraphicsPath& requirePath(const Ref<GraphicsPath>& path) {
    if (!path)
        throw NilObjectException("The GraphicsPath is Nil.");
    return *path;
}

const Picture& requirePicture(const Ref<Picture>& picture) {
    if (!picture)
        throw NilObjectException("DrawPicture was given a Nil picture.");
    return *picture;
}

double pointsPer(FontUnits unit) {
    switch (unit) {
    case FontUnits::Inch:
        return kPointsPerInch;
    case FontUnits::Millimeter:
        return kPointsPerInch / 25.4;
    case FontUnits::Default:
    case FontUnits::Pixel:
    case FontUnits::Point:
        break;
    }
    return 1;
}

// Device pixels per unit of the painter's current state.
double pixelScaleOf(const QPainter& painter) {
    return std::sqrt(std::abs(painter.worldTransform().determinant())) *
           painter.device()->devicePixelRatioF();
}

bool isTargetOf(const QPainter& painter, const QImage& image) {
    const QPaintDevice* device = painter.device();
    return device->devType() == QInternal::Image &&
           static_cast<const QImage*>(device)->constBits() == image.constBits();
}

// Turns y upward in a space `height` tall, and back.
QTransform flipped(double height) {
    return QTransform(1, 0, 0, -1, 0, height);
}

} // namespace

Graphics::Graphics(detail::GraphicsSurface surface)
    : m_target(std::make_shared<detail::PaintTarget>())
    , m_frame(std::make_unique<detail::Frame>())
    , m_pixelWidth(surface.width * surface.deviceScale)
    , m_pixelHeight(surface.height * surface.deviceScale) {
    m_target->painter = surface.painter;
    m_target->ownedPainter = std::move(surface.ownedPainter);
    m_target->surfaceTransform = surface.painter->worldTransform();
    m_target->cgFlipped = surface.cgFlipped;
    m_target->cgContext = surface.cgContext;
    m_target->graphicsToCGUser = surface.graphicsToCGUser;
    m_target->textDrawn = std::move(surface.textDrawn);
    m_state.scaleX = m_state.scaleY = surface.deviceScale;
}

Graphics::Graphics(const Graphics& parent, double x, double y, double width, double height)
    : m_target(parent.m_target)
    , m_frame(std::make_unique<detail::Frame>())
    , m_madeByClip(true)
    , m_state(parent.m_state)
    , m_pixelWidth(width * parent.m_state.scaleX)
    , m_pixelHeight(height * parent.m_state.scaleY) {
    m_frame->transform = QTransform::fromTranslate(x, y) * parent.m_frame->transform;
    m_frame->clip = m_frame->transform.map(rectanglePath(QRectF(0, 0, width, height)));
    m_frame->clipped = true;
    if (parent.m_frame->clipped)
        m_frame->clip = m_frame->clip.intersected(parent.m_frame->clip);
}

Graphics::~Graphics() = default;

void detail::drawWith(const Graphics& graphics, const std::function<void(QPainter&)>& draw) {
    graphics.paint(draw);
}

QPainter& Graphics::painter() const {
    if (!m_target->painter)
        throw UnsupportedOperationException(
            "The Graphics can no longer draw: the paint it was made for has ended.");
    return *m_target->painter;
}

void Graphics::applyStyle(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, m_state.antiAlias);
    painter.setRenderHint(QPainter::TextAntialiasing, m_state.antiAlias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          m_state.antiAliasMode != AntiAliasModes::LowQuality);
    painter.setOpacity(painter.opacity() * (1 - m_state.transparency / 100));
}

void Graphics::paint(const std::function<void(QPainter&)>& draw, const QRectF* bounds) const {
    QPainter& owner = painter();
    const detail::PaintTarget& target = *m_target;
    const auto drawInFrame = [&](QPainter& painter, const QTransform& space) {
        if (m_frame->clipped) {
            painter.setWorldTransform(target.surfaceTransform);
            painter.setClipPath(m_frame->clip, Qt::IntersectClip);
        }
        painter.setWorldTransform(m_frame->transform * space);
        applyStyle(painter);
        draw(painter);
    };
    if (target.cgContext) {
        const auto userBounds =
            bounds ? std::optional((m_frame->transform * target.graphicsToCGUser).mapRect(*bounds))
                   : std::nullopt;
        cocoa::drawInCGContext(
            target.cgContext,
            [&](QPainter& painter) {
                drawInFrame(painter, target.graphicsToCGUser * painter.worldTransform());
            },
            userBounds);
        return;
    }
    owner.save();
    drawInFrame(owner, target.surfaceTransform);
    owner.restore();
}

void Graphics::setTransparency(double percent) {
    m_state.transparency = std::clamp(percent, 0.0, 100.0);
}

void Graphics::setPenSize(double size) {
    setPenWidth(size);
    setPenHeight(size);
}

void Graphics::setPenWidth(double width) {
    m_state.penWidth = std::max(width, 0.0);
}

void Graphics::setPenHeight(double height) {
    m_state.penHeight = std::max(height, 0.0);
}

void Graphics::setLineDash(std::vector<double> pattern) {
    if (std::any_of(pattern.begin(), pattern.end(), [](double length) { return length < 0; }))
        throw InvalidArgumentException("LineDash lengths cannot be negative.");
    m_state.lineDash = std::move(pattern);
}

QPen Graphics::pen(double thickness, bool squareEnds) const {
    QPen pen(qtColor(m_state.color), thickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const auto& dash = m_state.lineDash;
    const bool dashed = std::any_of(dash.begin(), dash.end(), [](double length) { return length > 0; });
    if (!dashed) {
        pen.setCapStyle(squareEnds ? Qt::SquareCap : Qt::FlatCap);
        return pen;
    }
    // Qt measures dashes in pen widths and wants pairs; an odd pattern repeats to make them.
    QList<qreal> pattern;
    for (int round = 0; round < (dash.size() % 2 ? 2 : 1); ++round)
        for (double length : dash)
            pattern << length / thickness;
    pen.setDashPattern(pattern);
    pen.setDashOffset(m_state.lineDashOffset / thickness);
    return pen;
}

void Graphics::stroke(const QPainterPath& path, bool squareEnds) {
    const double penWidth = m_state.penWidth;
    const double penHeight = m_state.penHeight;
    if (penWidth <= 0 || penHeight <= 0)
        return;
    // A pen with unequal sides is the square pen of the shorter side, stretched along the longer one.
    const double thickness = std::min(penWidth, penHeight);
    const QTransform stretch = QTransform::fromScale(penWidth / thickness, penHeight / thickness);
    // Filling the outline, rather than stroking, joins the corners of thin lines too.
    const QPainterPath outline =
        QPainterPathStroker(pen(thickness, squareEnds)).createStroke(stretch.inverted().map(path));
    paint([&](QPainter& painter) {
        painter.setWorldTransform(stretch * painter.worldTransform());
        painter.fillPath(outline, qtColor(m_state.color));
    });
}

// A rectangle on whole device pixels is filled as a rectangle: the same pixels as the path, without
// Qt's path rasterizer.
void Graphics::fill(const QPainterPath& path) {
    const QRectF bounds = path.controlPointRect();
    paint(
        [&](QPainter& painter) {
            if (const std::optional<QRectF> rectangle = cocoa::wholePixelRectangle(painter, path)) {
                painter.fillRect(*rectangle, qtColor(m_state.color));
                return;
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(qtColor(m_state.color));
            painter.drawPath(path);
        },
        &bounds);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    const double dx = m_state.penWidth / 2;
    const double dy = m_state.penHeight / 2;
    QPainterPath path(QPointF(x1 + dx, y1 + dy));
    path.lineTo(x2 + dx, y2 + dy);
    stroke(path, true);
}

void Graphics::frame(const QRectF& outer, const ShapeIn& shape) {
    const QRectF inner = penPathInside(outer, m_state.penWidth, m_state.penHeight);
    if (inner.isEmpty())
        return fill(shape(outer, 0, 0));
    stroke(shape(inner, m_state.penWidth / 2, m_state.penHeight / 2), false);
}

void Graphics::DrawRectangle(double x, double y, double width, double height) {
    frame(QRectF(x, y, width, height),
          [](const QRectF& rectangle, double, double) { return rectanglePath(rectangle); });
}

void Graphics::FillRectangle(double x, double y, double width, double height) {
    fill(rectanglePath(QRectF(x, y, width, height)));
}

void Graphics::DrawRoundRectangle(double x, double y, double width, double height, double arcWidth,
                                  double arcHeight) {
    frame(QRectF(x, y, width, height), [&](const QRectF& rectangle, double insetX, double insetY) {
        return roundRectanglePath(rectangle, arcWidth / 2 - insetX, arcHeight / 2 - insetY);
    });
}

void Graphics::FillRoundRectangle(double x, double y, double width, double height, double arcWidth,
                                  double arcHeight) {
    fill(roundRectanglePath(QRectF(x, y, width, height), arcWidth / 2, arcHeight / 2));
}

void Graphics::DrawOval(double x, double y, double width, double height) {
    frame(QRectF(x, y, width, height),
          [](const QRectF& rectangle, double, double) { return ovalPath(rectangle); });
}

void Graphics::FillOval(double x, double y, double width, double height) {
    fill(ovalPath(QRectF(x, y, width, height)));
}

void Graphics::DrawPolygon(const std::vector<double>& points) {
    DrawPolygon(pointsOf(points));
}

void Graphics::FillPolygon(const std::vector<double>& points) {
    FillPolygon(pointsOf(points));
}

void Graphics::DrawPolygon(const std::vector<Point>& points) {
    if (points.empty())
        return;
    QPainterPath path;
    path.addPolygon(polygonOf(points, m_state.penWidth / 2, m_state.penHeight / 2));
    path.closeSubpath();
    stroke(path, true);
}

void Graphics::FillPolygon(const std::vector<Point>& points) {
    QPainterPath path;
    path.addPolygon(polygonOf(points));
    path.setFillRule(Qt::WindingFill);
    fill(path);
}

void Graphics::DrawPath(const Ref<GraphicsPath>& path, bool closePath) {
    QPainterPath outline = requirePath(path).qtPath();
    if (closePath)
        outline.closeSubpath();
    stroke(outline, false);
}

void Graphics::FillPath(const Ref<GraphicsPath>& path) {
    QPainterPath area = requirePath(path).qtPath();
    area.setFillRule(Qt::WindingFill);
    fill(area);
}

void Graphics::ClearRectangle(double x, double y, double width, double height) {
    paint([&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(QRectF(x, y, width, height), Qt::transparent);
    });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y) {
    const Picture& whole = requirePicture(picture);
    DrawPicture(picture, x, y, whole.Width(), whole.Height());
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y, double width, double height) {
    const Picture& whole = requirePicture(picture);
    DrawPicture(picture, x, y, width, height, 0, 0, whole.Width(), whole.Height());
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y, double width, double height,
                           double sourceX, double sourceY, double sourceWidth, double sourceHeight) {
    requirePicture(picture);
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    paint([&](QPainter& painter) {
        // The bitmap whose pixels come closest to those the whole picture covers at this size.
        const Ref<Picture> bitmap =
            picture->BestRepresentation(picture->Width() * width / sourceWidth,
                                        picture->Height() * height / sourceHeight, pixelScaleOf(painter));
        QImage image = detail::drawableImage(*bitmap);
        if (isTargetOf(painter, image))
            image = image.copy();
        const double pixelsPerPoint = double(bitmap->Width()) / picture->Width();
        const QRectF source(sourceX * pixelsPerPoint, sourceY * pixelsPerPoint, sourceWidth * pixelsPerPoint,
                            sourceHeight * pixelsPerPoint);
        painter.drawImage(QRectF(x, y, width, height), image, source);
    });
}

QFont Graphics::font(const QPaintDevice* device) const {
    const bool small = m_state.fontName == "SmallSystem";
    const bool system = small || m_state.fontName == "System" || m_state.fontName.IsEmpty();
    QFont font = system ? cocoa::drawing::systemFont(NSFontWeightRegular)
                        : QFont(detail::desktopFamily(detail::toQString(m_state.fontName)));
    double points = m_state.fontSize * pointsPer(m_state.fontUnit);
    if (points <= 0)
        points = small ? kDefaultSmallFontSize : kDefaultFontSize;
    // A point of text is a unit of drawing, whatever resolution the device reports.
    font.setPointSizeF(points * kPointsPerInch / device->logicalDpiY());
    font.setBold(m_state.bold);
    font.setItalic(m_state.italic);
    font.setUnderline(m_state.underline);
    // Unhinted advances scale with the drawing, so text measures the same at every ScaleX.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void Graphics::DrawText(const String& text, double x, double y, double wrapWidth, bool condense) {
    if (text.IsEmpty())
        return;
    paint([&](QPainter& painter) {
        const auto block = detail::TextBlock::shaped(detail::toQString(text), font(painter.device()),
                                                     painter.device(), wrapWidth, condense);
        painter.setPen(qtColor(m_state.color));
        block->draw(painter, x, y);
        if (m_target->textDrawn) {
            const double ascent = QFontMetricsF(font(painter.device()), painter.device()).ascent();
            m_target->textDrawn(
                m_frame->transform.mapRect(QRectF(x, y - ascent, block->width(), block->height())),
                block->isElided());
        }
    });
}

double Graphics::TextWidth(const String& text) const {
    const QPaintDevice* device = painter().device();
    return detail::TextBlock::shaped(detail::toQString(text), font(device), device, 0, false)->width();
}

double Graphics::TextHeight() const {
    const QPaintDevice* device = painter().device();
    return QFontMetricsF(font(device), device).lineSpacing();
}

double Graphics::TextHeight(const String& text, double wrapWidth) const {
    const QPaintDevice* device = painter().device();
    return detail::TextBlock::shaped(detail::toQString(text), font(device), device, wrapWidth, false)
        ->height();
}

double Graphics::TextAscent() const {
    const QPaintDevice* device = painter().device();
    return QFontMetricsF(font(device), device).ascent();
}

void Graphics::setScaleX(double scale) {
    if (!(scale > 0))
        throw InvalidArgumentException("ScaleX must be above 0.");
    transformBy(QTransform::fromScale(scale / m_state.scaleX, 1));
    m_state.scaleX = scale;
}

void Graphics::setScaleY(double scale) {
    if (!(scale > 0))
        throw InvalidArgumentException("ScaleY must be above 0.");
    transformBy(QTransform::fromScale(1, scale / m_state.scaleY));
    m_state.scaleY = scale;
}

void Graphics::SaveState() {
    m_frame->saved.emplace_back(m_frame->transform, m_frame->clip, m_frame->clipped);
    m_savedStates.push_back(m_state);
}

void Graphics::RestoreState() {
    if (m_savedStates.empty())
        throw UnsupportedOperationException("RestoreState was called without a SaveState before it.");
    std::tie(m_frame->transform, m_frame->clip, m_frame->clipped) = m_frame->saved.back();
    m_frame->saved.pop_back();
    m_state = std::move(m_savedStates.back());
    m_savedStates.pop_back();
}

void Graphics::transformBy(const QTransform& transform) {
    m_frame->transform = transform * m_frame->transform;
}

void Graphics::Translate(double dx, double dy) {
    transformBy(QTransform::fromTranslate(dx, dy));
}

void Graphics::Rotate(double angle, double centerX, double centerY) {
    transformBy(QTransform().translate(centerX, centerY).rotateRadians(angle).translate(-centerX, -centerY));
}

void Graphics::Scale(double sx, double sy) {
    transformBy(QTransform::fromScale(sx, sy));
}

void Graphics::clipTo(const QPainterPath& path) {
    const QPainterPath onSurface = m_frame->transform.map(path);
    m_frame->clip = m_frame->clipped ? m_frame->clip.intersected(onSurface) : onSurface;
    m_frame->clipped = true;
}

void Graphics::ClipToRect(double x, double y, double width, double height) {
    clipTo(rectanglePath(QRectF(x, y, width, height)));
}

void Graphics::ClipToPath(const Ref<GraphicsPath>& path) {
    QPainterPath area = requirePath(path).qtPath();
    area.setFillRule(Qt::WindingFill);
    clipTo(area);
}

Ref<Graphics> Graphics::Clip(double x, double y, double width, double height) {
    painter();
    return Ref<Graphics>(new Graphics(*this, x, y, width, height));
}

std::int64_t Graphics::Handle(int type) const {
    if (type != HandleTypeCGContext)
        throw InvalidArgumentException("A Graphics has no handle of type " + std::to_string(type) +
                                       "; its CGContext is type 5.");
    if (m_madeByClip)
        throw UnsupportedOperationException(
            "A Graphics made by Clip has no CGContext of its own; use its parent's.");
    QPainter& owner = painter();
    detail::PaintTarget& target = *m_target;
    if (!target.cgContext) {
        // The context's user space is this Graphics' space now, y turned upward unless flipped.
        const QTransform flip = target.cgFlipped ? QTransform() : flipped(Height());
        owner.save();
        owner.setWorldTransform(m_frame->transform * target.surfaceTransform);
        target.cgContext = cocoa::makeCGContextForPainter(&owner, Height(), target.cgFlipped);
        owner.restore();
        target.graphicsToCGUser = m_frame->transform.inverted() * flip;
    }
    return reinterpret_cast<std::int64_t>(target.cgContext);
}

} // namespace rendo
