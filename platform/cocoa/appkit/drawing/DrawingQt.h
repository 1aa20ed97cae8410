#pragma once

// AppKit's drawing objects between the runtime and Qt, for the stand-ins that paint with Qt (the
// framework's pictures, menus' icons, the workspace's icons, views that cache their drawing). Never
// included by the system's code.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/coregraphics/CGBase.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>

#include <optional>

namespace cocoa {

// The backing scale of the primary screen (device pixels per point), 1 without a screen.
double screenScale();

// The whole image drawn stretched over `pixels`, on transparency, for a surface of `devicePixelRatio`
// pixels per logical unit; a null QImage for nil, an empty size or an image with nothing to draw.
QImage toQImage(id image, QSize pixels, double devicePixelRatio = 1);

// A new autoreleased NSImage of `size` points (the image's pixel size when empty) holding one bitmap
// representation with a copy of `image`; nil for a null image.
id makeNSImage(const QImage& image, NSSize size = NSSize {});
// A new autoreleased NSImage of `size` points whose representation renders `icon` at the size it is
// drawn, as the theme's icons are.
id makeNSImage(const QIcon& icon, NSSize size);

// A new autoreleased NSBitmapImageRep holding a copy of `image`, one point per pixel.
id makeBitmapImageRep(const QImage& image);
// A copy of the representation's pixels; a null QImage for nil or another kind of object.
QImage bitmapImageRepPixels(id rep);

// The colour's components as Qt paints them, resolved for the current appearance; nil (or a pattern)
// gives an invalid QColor.
QColor toQColor(id color);

// The Qt font of an NSFont, sized in points for a device of 72 dots per inch (one point, one pixel);
// an NSFont of a font name ("DejaVuSans-Bold", or a family name); nullopt for a name no installed
// font has.
QFont toQFont(id font);

// The horizontal alignment Qt gives text of that AppKit alignment; natural is left.
Qt::Alignment toQtAlignment(NSTextAlignment alignment);
std::optional<QFont> qFontNamed(const QString& fontName);

// An NSGraphicsContext on `context` is this thread's current context for as long as the scope lives
// (the framework's Graphics while it paints, views drawing through their widget's painter).
class GraphicsContextScope {
public:
    GraphicsContextScope(CGContextRef context, bool flipped);
    ~GraphicsContextScope();
    GraphicsContextScope(const GraphicsContextScope&) = delete;
    GraphicsContextScope& operator=(const GraphicsContextScope&) = delete;
};

} // namespace cocoa
