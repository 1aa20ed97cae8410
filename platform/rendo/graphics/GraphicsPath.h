#pragma once

// A shape made of lines and curves, drawn with Graphics.DrawPath and FillPath or used as a clip.
// Coordinates are those of the Graphics it is drawn on: origin top left, y downward. Angles are in
// radians from the x axis toward positive y, so a growing angle turns clockwise on screen.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/graphics/Point.h"

#include <memory>

class QPainterPath;

namespace rendo {

class GraphicsPath : public Object {
public:
    GraphicsPath();
    ~GraphicsPath() override;

    // Starts a new subpath.
    void MoveToPoint(double x, double y);
    // Lines and curves from the current point; without one they start at (0, 0).
    void AddLineToPoint(double x, double y);
    void AddQuadraticCurveToPoint(double controlX, double controlY, double x, double y);
    void AddCurveToPoint(double control1X, double control1Y, double control2X, double control2Y, double x,
                         double y);
    // An arc of the circle around (centerX, centerY). A path with a current point gets a line from it
    // to the arc's start; a sweep of a full turn or more draws the whole circle.
    void AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                bool clockwise);
    // Closed subpaths of their own.
    void AddRectangle(double x, double y, double width, double height);
    // The corners are quarters of an oval `arcWidth` wide and `arcHeight` high.
    void AddRoundRectangle(double x, double y, double width, double height, double arcWidth,
                           double arcHeight);
    // A line back to the start of the current subpath.
    void CloseSubpath();

    bool IsEmpty() const;
    Point CurrentPoint() const;
    // Whether the point lies inside the filled path.
    bool Contains(double x, double y) const;

    const QPainterPath& qtPath() const { return *m_path; }

private:
    void ensureStart();

    std::unique_ptr<QPainterPath> m_path;
};

} // namespace rendo
