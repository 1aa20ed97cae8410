#pragma once

// What the drawing stand-ins ask of NSImage and NSImageRep objects without a message send.
//
// Every representation renders itself into a QImage: a bitmap gives its pixels (whatever size is
// asked), a theme icon renders at the size asked. A representation whose pixel size is 0 (AppKit's
// NSImageRepMatchesDevice) draws sharply at any size.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/coregraphics/CGBase.h"

#include <QIcon>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace cocoa::drawing {

struct RepData {
    NSSize size {};
    NSInteger pixelsWide = 0;
    NSInteger pixelsHigh = 0;
    bool hasAlpha = true;
    // The representation's pixels for drawing at `pixels` on a surface of `devicePixelRatio` pixels
    // per logical unit; a null image when it has none.
    std::function<QImage(id rep, QSize pixels, double devicePixelRatio)> render;
};

bool isImageRep(id object);
RepData& repDataOf(id rep);
// The representation's pixels to draw its whole area at `pixels` on a surface of `devicePixelRatio`
// (a bitmap answers its own).
QImage renderRep(id rep, QSize pixels, double devicePixelRatio = 1);

// Bitmap representations keep premultiplied RGBA (RGBX without alpha), 8 bits a sample, rows
// top first; a context on one paints on those bytes in place.
bool isBitmapImageRep(id object);
// A new autoreleased bitmap representation of `points` holding a copy of `pixels`.
id newBitmapImageRep(const QImage& pixels, NSSize points);
// The representation's pixels (shared with it: paint on them only while it lives).
QImage bitmapPixels(id rep);
// A new bitmap context (owned by the caller) painting on the representation's pixels, its user space
// the representation's points with the origin at the bottom left; NULL for no bitmap rep.
CGContextRef makeBitmapRepContext(id rep);

// A new autoreleased representation rendering `icon`; `silhouette` draws it black, keeping its
// alpha, as template images are.
id newIconImageRep(const QIcon& icon, NSSize points, bool silhouette);
// A new autoreleased representation drawing the SVG document `bytes` at whatever size it is drawn,
// of the document's own size in points; nil when the bytes are no SVG document.
id newSvgImageRep(const QByteArray& bytes);

bool isImage(id object);
// A new autoreleased image of `size` holding `reps`.
id newImage(NSSize size, const std::vector<id>& reps, bool isTemplate);
// Records the name an image answers (the registry is ImageLookup's).
void setImageName(id image, const std::string& name);
// Draws a representation's `source` (in its points, origin at the bottom left) into `destination`
// of the current context's user space. Without `respectFlipped` the image stands upright only in a
// context whose y points up, as AppKit's older drawing methods do.
void drawRep(id rep, NSRect destination, NSRect source, NSCompositingOperation operation, CGFloat fraction,
             bool respectFlipped);

} // namespace cocoa::drawing
