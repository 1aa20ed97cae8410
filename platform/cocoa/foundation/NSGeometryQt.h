#pragma once

// Rectangles between Foundation's geometry (NSRect is CGRect) and Qt, for the stand-ins built on Qt
// (never included by the system's code).

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QRectF>

namespace cocoa {

// Standardised, as AppKit and CoreGraphics read a rectangle of negative width or height: the same
// area, from its minimum corner.
inline QRectF toQRectF(CGRect rect) {
    return QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height).normalized();
}

inline CGRect fromQRectF(const QRectF& rect) {
    return CGRectMake(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace cocoa
