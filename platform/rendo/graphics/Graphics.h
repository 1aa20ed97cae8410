#pragma once

// The framework's drawing surface: a picture's bitmap, or a control while it paints.
//
// Units are points, origin top left, y downward. ScaleX and ScaleY are device pixels per point: 2 on
// a HiDPI surface, where Width and Height are half the pixel size. Setting them (as code that renders
// a double-resolution picture does) scales what follows, so Width and Height stay in drawing units.
//
// The pen hangs below and to the right of the path it follows, as the framework's pen always has: a
// line from (x1, y1) to (x2, y2) covers PenWidth to the right and PenHeight below each point, and the
// outline of a rectangle, oval or round rectangle lies inside the rectangle given. Paths are the
// exception: DrawPath strokes along the middle of the path.
//
// One surface: the CGContext of Handle(5) paints on the same painter, and once it exists the Graphics
// draws through it, so what CoreGraphics code sets there (a transform, a clip, a blend mode, a
// shadow, a transparency layer) applies to the Graphics' drawing too. The Graphics' own transforms
// and clips stay its own and never change the painter's state.
//
// A Graphics made for a control's paint stops working when the paint ends: drawing, measuring or
// asking for its handle then raises UnsupportedOperationException.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/graphics/Point.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QPen;
class QRectF;
class QTransform;

namespace rendo {

class GraphicsPath;
class Picture;
class Graphics;

namespace detail {
struct GraphicsSurface;
struct PaintTarget;
struct Frame;
void endGraphics(Graphics& graphics);
// Runs `draw` with a painter in the Graphics' space, clipped and styled as its own drawing is.
void drawWith(const Graphics& graphics, const std::function<void(QPainter&)>& draw);
} // namespace detail

// How smoothly scaled pictures are drawn; LowQuality draws them without smoothing.
enum class AntiAliasModes { LowQuality = 0, DefaultQuality = 1, HighQuality = 2 };

// The unit of FontSize.
enum class FontUnits { Default = 0, Pixel = 1, Point = 2, Inch = 3, Millimeter = 4 };

class Graphics : public Object {
public:
    // The Handle type of the CGContext that draws on the same surface.
    static constexpr int HandleTypeCGContext = 5;

    // Surfaces make their Graphics (detail/GraphicsQt.h).
    explicit Graphics(detail::GraphicsSurface surface);
    ~Graphics() override;

    // Colour, opacity and pen
    Color DrawingColor() const { return m_state.color; }
    void setDrawingColor(Color color) { m_state.color = color; }
    Color ForeColor() const { return DrawingColor(); }
    void setForeColor(Color color) { setDrawingColor(color); }
    // Per cent, 0 (opaque) to 100 (invisible), applied to everything drawn; clamped to that range.
    double Transparency() const { return m_state.transparency; }
    void setTransparency(double percent);
    double PenSize() const { return PenWidth(); }
    void setPenSize(double size);
    double PenWidth() const { return m_state.penWidth; }
    void setPenWidth(double width);
    double PenHeight() const { return m_state.penHeight; }
    void setPenHeight(double height);
    // Lengths drawn and left blank in turn, in points; empty for solid lines. InvalidArgumentException
    // for a negative length.
    const std::vector<double>& LineDash() const { return m_state.lineDash; }
    void setLineDash(std::vector<double> pattern);
    double LineDashOffset() const { return m_state.lineDashOffset; }
    void setLineDashOffset(double offset) { m_state.lineDashOffset = offset; }
    bool AntiAlias() const { return m_state.antiAlias; }
    void setAntiAlias(bool antiAlias) { m_state.antiAlias = antiAlias; }
    bool AntiAliased() const { return AntiAlias(); }
    void setAntiAliased(bool antiAlias) { setAntiAlias(antiAlias); }
    AntiAliasModes AntiAliasMode() const { return m_state.antiAliasMode; }
    void setAntiAliasMode(AntiAliasModes mode) { m_state.antiAliasMode = mode; }

    // Shapes
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRectangle(double x, double y, double width, double height);
    void FillRectangle(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height) { DrawRectangle(x, y, width, height); }
    void FillRect(double x, double y, double width, double height) { FillRectangle(x, y, width, height); }
    // The corners are quarters of an oval `arcWidth` wide and `arcHeight` high.
    void DrawRoundRectangle(double x, double y, double width, double height, double arcWidth,
                            double arcHeight);
    void FillRoundRectangle(double x, double y, double width, double height, double arcWidth,
                            double arcHeight);
    void DrawRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) {
        DrawRoundRectangle(x, y, width, height, arcWidth, arcHeight);
    }
    void FillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) {
        FillRoundRectangle(x, y, width, height, arcWidth, arcHeight);
    }
    void DrawOval(double x, double y, double width, double height);
    void FillOval(double x, double y, double width, double height);
    // The framework's point array: element 0 is not used, then x1, y1, x2, y2, ... An x without its y
    // raises InvalidArgumentException.
    void DrawPolygon(const std::vector<double>& points);
    void FillPolygon(const std::vector<double>& points);
    void DrawPolygon(const std::vector<Point>& points);
    void FillPolygon(const std::vector<Point>& points);
    void DrawPath(const Ref<GraphicsPath>& path, bool closePath = false);
    // Areas the path winds around are filled (the non-zero rule).
    void FillPath(const Ref<GraphicsPath>& path);
    // Makes the rectangle fully transparent.
    void ClearRectangle(double x, double y, double width, double height);
    void ClearRect(double x, double y, double width, double height) { ClearRectangle(x, y, width, height); }

    // Pictures. The whole picture at its own size; the whole picture into the destination rectangle;
    // or the source rectangle (in the picture's points) into the destination, scaled smoothly. A
    // picture of several bitmaps draws the one that suits the destination's pixel size best.
    void DrawPicture(const Ref<Picture>& picture, double x, double y);
    void DrawPicture(const Ref<Picture>& picture, double x, double y, double width, double height);
    void DrawPicture(const Ref<Picture>& picture, double x, double y, double width, double height,
                     double sourceX, double sourceY, double sourceWidth, double sourceHeight);

    // Text. "System" is the desktop's general font and "SmallSystem" the same font smaller; a size of
    // 0 is the default size of the font name (13 points, 11 for "SmallSystem").
    String FontName() const { return m_state.fontName; }
    void setFontName(const String& name) { m_state.fontName = name; }
    String TextFont() const { return FontName(); }
    void setTextFont(const String& name) { setFontName(name); }
    double FontSize() const { return m_state.fontSize; }
    void setFontSize(double size) { m_state.fontSize = size; }
    double TextSize() const { return FontSize(); }
    void setTextSize(double size) { setFontSize(size); }
    FontUnits FontUnit() const { return m_state.fontUnit; }
    void setFontUnit(FontUnits unit) { m_state.fontUnit = unit; }
    FontUnits TextUnit() const { return FontUnit(); }
    void setTextUnit(FontUnits unit) { setFontUnit(unit); }
    bool Bold() const { return m_state.bold; }
    void setBold(bool bold) { m_state.bold = bold; }
    bool Italic() const { return m_state.italic; }
    void setItalic(bool italic) { m_state.italic = italic; }
    bool Underline() const { return m_state.underline; }
    void setUnderline(bool underline) { m_state.underline = underline; }

    // Draws with the baseline of the first line at y. A wrap width above 0 breaks lines to fit it, or
    // with `condense` cuts each line to it with an ellipsis. Line ends in the text start new lines.
    void DrawText(const String& text, double x, double y, double wrapWidth = 0, bool condense = false);
    void DrawString(const String& text, double x, double y, double wrapWidth = 0, bool condense = false) {
        DrawText(text, x, y, wrapWidth, condense);
    }
    // The width of the widest line.
    double TextWidth(const String& text) const;
    double StringWidth(const String& text) const { return TextWidth(text); }
    // The height of one line, and of the text's lines wrapped at `wrapWidth` (0 for no wrapping).
    double TextHeight() const;
    double TextHeight(const String& text, double wrapWidth) const;
    double TextAscent() const;

    // Size, scale and state
    double Width() const { return m_pixelWidth / m_state.scaleX; }
    double Height() const { return m_pixelHeight / m_state.scaleY; }
    double ScaleX() const { return m_state.scaleX; }
    double ScaleY() const { return m_state.scaleY; }
    // InvalidArgumentException for a scale that is not above 0.
    void setScaleX(double scale);
    void setScaleY(double scale);
    // Saves and restores the Graphics' transform, clip, colours, pen and font. RestoreState without a
    // save raises UnsupportedOperationException.
    void SaveState();
    void RestoreState();
    void Translate(double dx, double dy);
    // Turns what follows by `angle` radians about (centerX, centerY); positive angles turn clockwise.
    void Rotate(double angle, double centerX = 0, double centerY = 0);
    void Scale(double sx, double sy);
    void ClipToRect(double x, double y, double width, double height);
    void ClipToRectangle(double x, double y, double width, double height) { ClipToRect(x, y, width, height); }
    void ClipToPath(const Ref<GraphicsPath>& path);
    // A Graphics for the rectangle: its origin at the rectangle's top left and its drawing clipped to
    // it. It has its own colours, pen, font and transforms, and draws on this one's surface.
    Ref<Graphics> Clip(double x, double y, double width, double height);

    // The CGContext (an object id) drawing on the same surface, for HandleTypeCGContext; made on first
    // use and kept for the life of the paint. Its user space is this Graphics' space at that moment:
    // points, y down when the surface said so (a flipped view), else y up from the bottom left (a
    // picture). Other types raise InvalidArgumentException; a Graphics made by Clip has none of its own
    // and raises UnsupportedOperationException.
    std::int64_t Handle(int type) const;

private:
    friend void detail::endGraphics(Graphics& graphics);
    friend void detail::drawWith(const Graphics& graphics, const std::function<void(QPainter&)>& draw);

    // What SaveState keeps besides the transform and clip.
    struct State {
        Color color;
        double transparency { 0 };
        double penWidth { 1 };
        double penHeight { 1 };
        std::vector<double> lineDash;
        double lineDashOffset { 0 };
        bool antiAlias { true };
        AntiAliasModes antiAliasMode { AntiAliasModes::DefaultQuality };
        String fontName { "System" };
        double fontSize { 0 };
        FontUnits fontUnit { FontUnits::Default };
        bool bold { false };
        bool italic { false };
        bool underline { false };
        double scaleX { 1 };
        double scaleY { 1 };
    };

    Graphics(const Graphics& parent, double x, double y, double width, double height);

    QPainter& painter() const;
    // Runs `draw` with a painter in this Graphics' space, clipped, with its antialiasing and
    // transparency; through the CGContext once there is one. The painter's state is restored after.
    // `bounds` (this Graphics' space), where known, holds all that `draw` paints.
    void paint(const std::function<void(QPainter&)>& draw, const QRectF* bounds = nullptr) const;
    void applyStyle(QPainter& painter) const;
    QFont font(const QPaintDevice* device) const;
    QPen pen(double thickness, bool squareEnds) const;
    void stroke(const QPainterPath& path, bool squareEnds);
    void fill(const QPainterPath& path);
    // A shape in a rectangle, its corner radii made smaller by the insets.
    using ShapeIn = std::function<QPainterPath(const QRectF& rectangle, double insetX, double insetY)>;
    // The outline of the shape with the pen inside `outer`; the whole shape filled when the pen covers it.
    void frame(const QRectF& outer, const ShapeIn& shape);
    void transformBy(const QTransform& transform);
    void clipTo(const QPainterPath& path);

    std::shared_ptr<detail::PaintTarget> m_target;
    // The Graphics' transform and clip, and those SaveState kept.
    std::unique_ptr<detail::Frame> m_frame;
    bool m_madeByClip { false };
    State m_state;
    std::vector<State> m_savedStates;
    double m_pixelWidth { 0 };
    double m_pixelHeight { 0 };
};

} // namespace rendo
