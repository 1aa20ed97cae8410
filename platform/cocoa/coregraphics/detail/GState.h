#pragma once

// One graphics state of a context: what CGContextSaveGState saves and CGContextRestoreGState brings
// back. The current path is not part of it.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QColor>
#include <QPainterPath>
#include <QTransform>

#include <optional>
#include <vector>

namespace cocoa::cg {

struct Shadow {
    QPointF offset; // in the context's base space, y up
    qreal blur = 0;
    QColor color;
};

struct GState {
    QTransform ctm;                  // user space to the context's y-up device space
    std::vector<QPainterPath> clips; // in painting space, each with its fill rule; all intersect
    QColor fill { Qt::black };
    QColor stroke { Qt::black };
    qreal lineWidth = 1;
    qreal miterLimit = 10;
    CGLineCap lineCap = kCGLineCapButt;
    CGLineJoin lineJoin = kCGLineJoinMiter;
    std::vector<qreal> dashes; // lengths in user space; empty for a solid line
    qreal dashPhase = 0;
    qreal alpha = 1;
    CGBlendMode blendMode = kCGBlendModeNormal;
    std::optional<Shadow> shadow;
    bool antialias = true;
    bool smoothFonts = true;
    CGInterpolationQuality interpolation = kCGInterpolationDefault;
};

} // namespace cocoa::cg
