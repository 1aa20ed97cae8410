#pragma once

// Contexts: drawing with a graphics state, a current path and transparency layers. Bitmap contexts
// (CGBitmapContext.h) draw into memory; cocoa::makeCGContextForPainter (CGContextQt.h) draws on a
// painter someone else owns. Every function ignores a NULL context with a warning, as CoreGraphics
// does. Drawing reaches the pixels at once, so CGContextFlush has nothing left to do.

#include "platform/cocoa/coregraphics/CGBase.h"

CGContextRef CGContextRetain(CGContextRef context);
void CGContextRelease(CGContextRef context);
void CGContextFlush(CGContextRef context);

// Graphics state
void CGContextSaveGState(CGContextRef context);
// A restore without a matching save is refused with a warning.
void CGContextRestoreGState(CGContextRef context);
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef context, CGFloat angle);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
CGAffineTransform CGContextGetCTM(CGContextRef context);
void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef context, CGColorRef color);
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha);
void CGContextSetGrayFillColor(CGContextRef context, CGFloat gray, CGFloat alpha);
void CGContextSetGrayStrokeColor(CGContextRef context, CGFloat gray, CGFloat alpha);
void CGContextSetCMYKFillColor(CGContextRef context, CGFloat cyan, CGFloat magenta, CGFloat yellow,
                               CGFloat black, CGFloat alpha);
void CGContextSetCMYKStrokeColor(CGContextRef context, CGFloat cyan, CGFloat magenta, CGFloat yellow,
                                 CGFloat black, CGFloat alpha);
// A negative width is ignored.
void CGContextSetLineWidth(CGContextRef context, CGFloat width);
void CGContextSetLineCap(CGContextRef context, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef context, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef context, CGFloat limit);
// No lengths (or a count of 0) make lines solid again; negative lengths, or lengths that are all 0,
// are refused with a warning.
void CGContextSetLineDash(CGContextRef context, CGFloat phase, const CGFloat* lengths, std::size_t count);
// Clamped to 0...1.
void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
// A value that is no blend mode is refused with a warning.
void CGContextSetBlendMode(CGContextRef context, CGBlendMode mode);
// The offset is in the context's base space (y up), untouched by the CTM; the colour is black at a
// third opacity. A NULL colour turns the shadow off.
void CGContextSetShadow(CGContextRef context, CGSize offset, CGFloat blur);
void CGContextSetShadowWithColor(CGContextRef context, CGSize offset, CGFloat blur, CGColorRef color);
void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias);
void CGContextSetShouldSmoothFonts(CGContextRef context, bool shouldSmoothFonts);
void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality);
CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef context);

// The current path (in user space when it is read back)
void CGContextBeginPath(CGContextRef context);
void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef context, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef context, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
// `clockwise` is 1 for clockwise, as seen with y pointing up.
void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
void CGContextAddArcToPoint(CGContextRef context, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2,
                            CGFloat radius);
void CGContextAddRect(CGContextRef context, CGRect rect);
void CGContextAddRects(CGContextRef context, const CGRect* rects, std::size_t count);
void CGContextAddLines(CGContextRef context, const CGPoint* points, std::size_t count);
void CGContextAddEllipseInRect(CGContextRef context, CGRect rect);
void CGContextAddPath(CGContextRef context, CGPathRef path);
void CGContextClosePath(CGContextRef context);
bool CGContextIsPathEmpty(CGContextRef context);
CGPoint CGContextGetPathCurrentPoint(CGContextRef context);
CGRect CGContextGetPathBoundingBox(CGContextRef context);
// A new path (owned by the caller) with the current path in user space; NULL when it is empty.
CGPathRef CGContextCopyPath(CGContextRef context);

// Painting; the path functions consume the current path
void CGContextFillPath(CGContextRef context);
void CGContextEOFillPath(CGContextRef context);
void CGContextStrokePath(CGContextRef context);
void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode);
void CGContextFillRect(CGContextRef context, CGRect rect);
void CGContextFillRects(CGContextRef context, const CGRect* rects, std::size_t count);
void CGContextFillEllipseInRect(CGContextRef context, CGRect rect);
void CGContextStrokeRect(CGContextRef context, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef context, CGRect rect, CGFloat width);
void CGContextStrokeEllipseInRect(CGContextRef context, CGRect rect);
// Pairs of points, each pair one segment.
void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, std::size_t count);
void CGContextClearRect(CGContextRef context, CGRect rect);
// The image fills `rect` upright in y-up user space: its top row along the rectangle's maximum y. In
// a flipped CTM it therefore shows upside down, as with CoreGraphics.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);

// Clipping
void CGContextClip(CGContextRef context);
void CGContextEOClip(CGContextRef context);
void CGContextClipToRect(CGContextRef context, CGRect rect);
void CGContextClipToRects(CGContextRef context, const CGRect* rects, std::size_t count);
// In user space; the whole surface when nothing clips.
CGRect CGContextGetClipBoundingBox(CGContextRef context);

// Transparency layers. `auxiliaryInfo` (a dictionary) is accepted and not used.
void CGContextBeginTransparencyLayer(CGContextRef context, id auxiliaryInfo);
void CGContextBeginTransparencyLayerWithRect(CGContextRef context, CGRect rect, id auxiliaryInfo);
void CGContextEndTransparencyLayer(CGContextRef context);
