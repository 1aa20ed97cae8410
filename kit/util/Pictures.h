#pragma once

// Images between AppKit and the framework: an NSImage drawn into a Graphics or rendered into a new
// Picture (with its double-resolution rendering), a Picture as an NSImage, an NSImage shown in an
// image well, a snapshot of a control's view, and the marching-ants selection frame. Main thread.

#include "bridge/core/AppKitTypes.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/controls/ImageWell.h"

namespace KIVO {

// The whole image scaled into the rectangle (in the Graphics' units) with that opacity and
// operation. A nil image draws nothing. NilObjectException for a Nil Graphics.
void drawNSImage(const rendo::Ref<rendo::Graphics>& graphics, id image, double x, double y, double width,
                 double height, double opacity, AppKit::NSCompositingOperation operation);
// A new picture of width × height with the whole image stretched over it; with `retina` it also
// holds a rendering of twice the pixels, drawn where the backing scale is 2.
rendo::Ref<rendo::Picture> rendoPictureFromNSImage(id image, int width, int height, double opacity,
                                                   bool retina);
// The picture as a new NSImage the caller owns. NilObjectException for Nil.
id NSImage(const rendo::Ref<rendo::Picture>& picture);
// The well shows the image; nil empties it. NilObjectException for a Nil well.
void setNSImage(const rendo::Ref<rendo::ImageWell>& well, id image);
// The control's view and its subviews as they look now, at the backing scale; nil when the view
// gives no bitmap. The image belongs to the current autorelease pool.
CGImageRef copyViewAsCGImage(const rendo::Ref<rendo::RectControl>& control);

// A white frame with dashes of 5 in the colour over it; the dashes move on one step when painted
// again 6 ticks or more after the last step, through 11 phases (0 to 10). Leaves the Graphics
// antialiased, without dashes, in the colour.
void drawMarchingAntz(const rendo::Ref<rendo::Graphics>& graphics, double x, double y, double width,
                      double height, rendo::Color color);
// The phase the last frame was drawn with.
std::int64_t marchingAntzPhase();
// Tests: the phase, with the next frame stepping it on.
void setMarchingAntzPhaseForTesting(std::int64_t phase);

} // namespace KIVO
