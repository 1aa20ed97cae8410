#pragma once

// CoreGraphics as the stand-in provides it: colour spaces, colours, paths, images, contexts (bitmap
// contexts, and contexts on a painter through coregraphics/CGContextQt.h), geometry and displays.

#include "platform/cocoa/coregraphics/CGBase.h"
#include "platform/cocoa/coregraphics/CGBitmapContext.h"
#include "platform/cocoa/coregraphics/CGColor.h"
#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/coregraphics/CGContext.h"
#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/coregraphics/CGImage.h"
#include "platform/cocoa/coregraphics/CGPath.h"
