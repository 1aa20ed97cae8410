#pragma once

// Colours: components in a colour space, alpha last. The monochrome, RGB and CMYK models are
// supported; CGColorCreate answers NULL for another model, a NULL space or NULL components.

#include "platform/cocoa/coregraphics/CGBase.h"

inline constexpr const char* kCGColorWhite = "kCGColorWhite";
inline constexpr const char* kCGColorBlack = "kCGColorBlack";
inline constexpr const char* kCGColorClear = "kCGColorClear";

// `components` holds the space's components followed by alpha.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components);
CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha);
CGColorRef CGColorCreateGenericCMYK(CGFloat cyan, CGFloat magenta, CGFloat yellow, CGFloat black,
                                    CGFloat alpha);
CGColorRef CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CGColorRef CGColorCreateCopy(CGColorRef color);
CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha);
// The shared white, black or clear colour (not owned by the caller); NULL for another name.
CGColorRef CGColorGetConstantColor(id name);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);

// Components including alpha; 0 and NULL for a NULL colour. The array lives as long as the colour.
std::size_t CGColorGetNumberOfComponents(CGColorRef color);
const CGFloat* CGColorGetComponents(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);
// Not retained.
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);
// Same model and components (two NULL colours are equal).
bool CGColorEqualToColor(CGColorRef color1, CGColorRef color2);
