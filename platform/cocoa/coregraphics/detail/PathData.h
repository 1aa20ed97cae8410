#pragma once

#include "platform/cocoa/coregraphics/CGBase.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

namespace cocoa::cg {

// A new path object holding `path`, owned by the caller.
CGMutablePathRef newPath(QPainterPath path);

const QPainterPath& pathData(CGPathRef path, const char* function);

inline QTransform toQTransform(const CGAffineTransform& t) {
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

inline CGAffineTransform fromQTransform(const QTransform& t) {
    return CGAffineTransform { t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy() };
}

} // namespace cocoa::cg
