#pragma once

// AppKit's drawing classes (NSColor, NSColorSpace, NSFont and its manager, descriptors and
// collections, paragraph styles and tab stops, attributed strings, NSGraphicsContext, NSBezierPath,
// NSImage and its representations, NSCursor) are runtime classes reached by message sends. This
// header holds the constants and C functions that go with them; DrawingQt.h holds the C++ helpers
// for the stand-ins built on Qt.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <cstdint>
#include <string_view>

// Compositing operations (NSGraphicsContext, NSImage drawing, NSRectFillUsingOperation)
enum NSCompositingOperation : NSUInteger {
    NSCompositingOperationClear = 0,
    NSCompositingOperationCopy = 1,
    NSCompositingOperationSourceOver = 2,
    NSCompositingOperationSourceIn = 3,
    NSCompositingOperationSourceOut = 4,
    NSCompositingOperationSourceAtop = 5,
    NSCompositingOperationDestinationOver = 6,
    NSCompositingOperationDestinationIn = 7,
    NSCompositingOperationDestinationOut = 8,
    NSCompositingOperationDestinationAtop = 9,
    NSCompositingOperationXOR = 10,
    NSCompositingOperationPlusDarker = 11,
    NSCompositingOperationHighlight = 12,
    NSCompositingOperationPlusLighter = 13,
    NSCompositingOperationMultiply = 14,
    NSCompositingOperationScreen = 15,
    NSCompositingOperationOverlay = 16,
    NSCompositingOperationDarken = 17,
    NSCompositingOperationLighten = 18,
    NSCompositingOperationColorDodge = 19,
    NSCompositingOperationColorBurn = 20,
    NSCompositingOperationSoftLight = 21,
    NSCompositingOperationHardLight = 22,
    NSCompositingOperationDifference = 23,
    NSCompositingOperationExclusion = 24,
    NSCompositingOperationHue = 25,
    NSCompositingOperationSaturation = 26,
    NSCompositingOperationColor = 27,
    NSCompositingOperationLuminosity = 28,
};

enum NSImageInterpolation : NSUInteger {
    NSImageInterpolationDefault = 0,
    NSImageInterpolationNone = 1,
    NSImageInterpolationLow = 2,
    NSImageInterpolationHigh = 3,
    NSImageInterpolationMedium = 4,
};

// Colours
enum NSColorType : NSInteger {
    NSColorTypeComponentBased = 0,
    NSColorTypePattern = 1,
    NSColorTypeCatalog = 2
};
enum NSColorSpaceModel : NSInteger {
    NSColorSpaceModelUnknown = -1,
    NSColorSpaceModelGray = 0,
    NSColorSpaceModelRGB = 1,
    NSColorSpaceModelPatterned = 6,
};
enum NSColorSystemEffect : NSInteger {
    NSColorSystemEffectNone = 0,
    NSColorSystemEffectPressed = 1,
    NSColorSystemEffectDeepPressed = 2,
    NSColorSystemEffectDisabled = 3,
    NSColorSystemEffectRollover = 4,
};

// Fonts
inline constexpr CGFloat NSFontWeightUltraLight = -0.8;
inline constexpr CGFloat NSFontWeightThin = -0.6;
inline constexpr CGFloat NSFontWeightLight = -0.4;
inline constexpr CGFloat NSFontWeightRegular = 0.0;
inline constexpr CGFloat NSFontWeightMedium = 0.23;
inline constexpr CGFloat NSFontWeightSemibold = 0.3;
inline constexpr CGFloat NSFontWeightBold = 0.4;
inline constexpr CGFloat NSFontWeightHeavy = 0.56;
inline constexpr CGFloat NSFontWeightBlack = 0.62;

// NSFontManager's traits
inline constexpr NSUInteger NSItalicFontMask = 0x00000001;
inline constexpr NSUInteger NSBoldFontMask = 0x00000002;
inline constexpr NSUInteger NSUnboldFontMask = 0x00000004;
inline constexpr NSUInteger NSNonStandardCharacterSetFontMask = 0x00000008;
inline constexpr NSUInteger NSNarrowFontMask = 0x00000010;
inline constexpr NSUInteger NSExpandedFontMask = 0x00000020;
inline constexpr NSUInteger NSCondensedFontMask = 0x00000040;
inline constexpr NSUInteger NSSmallCapsFontMask = 0x00000080;
inline constexpr NSUInteger NSPosterFontMask = 0x00000100;
inline constexpr NSUInteger NSCompressedFontMask = 0x00000200;
inline constexpr NSUInteger NSFixedPitchFontMask = 0x00000400;
inline constexpr NSUInteger NSUnitalicFontMask = 0x01000000;

// NSFontDescriptor's symbolic traits
inline constexpr std::uint32_t NSFontDescriptorTraitItalic = 1u << 0;
inline constexpr std::uint32_t NSFontDescriptorTraitBold = 1u << 1;
inline constexpr std::uint32_t NSFontDescriptorTraitExpanded = 1u << 5;
inline constexpr std::uint32_t NSFontDescriptorTraitCondensed = 1u << 6;
inline constexpr std::uint32_t NSFontDescriptorTraitMonoSpace = 1u << 10;

// Text
enum NSTextAlignment : NSInteger {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentRight = 1,
    NSTextAlignmentCenter = 2,
    NSTextAlignmentJustified = 3,
    NSTextAlignmentNatural = 4,
};
enum NSLineBreakMode : NSUInteger {
    NSLineBreakByWordWrapping = 0,
    NSLineBreakByCharWrapping = 1,
    NSLineBreakByClipping = 2,
    NSLineBreakByTruncatingHead = 3,
    NSLineBreakByTruncatingTail = 4,
    NSLineBreakByTruncatingMiddle = 5,
};
inline constexpr NSUInteger NSStringDrawingUsesLineFragmentOrigin = 1 << 0;
inline constexpr NSUInteger NSStringDrawingUsesFontLeading = 1 << 1;
inline constexpr NSInteger NSUnderlineStyleNone = 0;
inline constexpr NSInteger NSUnderlineStyleSingle = 1;

// Paths
enum NSWindingRule : NSUInteger { NSWindingRuleNonZero = 0, NSWindingRuleEvenOdd = 1 };
enum NSLineCapStyle : NSUInteger {
    NSLineCapStyleButt = 0,
    NSLineCapStyleRound = 1,
    NSLineCapStyleSquare = 2
};
enum NSLineJoinStyle : NSUInteger {
    NSLineJoinStyleMiter = 0,
    NSLineJoinStyleRound = 1,
    NSLineJoinStyleBevel = 2
};

// Bitmaps
enum NSBitmapImageFileType : NSUInteger {
    NSBitmapImageFileTypeTIFF = 0,
    NSBitmapImageFileTypeBMP = 1,
    NSBitmapImageFileTypeGIF = 2,
    NSBitmapImageFileTypeJPEG = 3,
    NSBitmapImageFileTypePNG = 4,
    NSBitmapImageFileTypeJPEG2000 = 5,
};
inline constexpr NSUInteger NSBitmapFormatAlphaFirst = 1 << 0;
inline constexpr NSUInteger NSBitmapFormatAlphaNonpremultiplied = 1 << 1;

// The address of AppKit's data constant of that name (a CGFloat font weight such as
// "NSFontWeightBold", or an NSString: image names "NSImageNameFolder", text styles
// "NSFontTextStyleBody", attribute names "NSFontAttributeName", bitmap property keys
// "NSImageCompressionFactor"); nullptr for a name AppKit does not export. What a reader of
// exported symbols answers for the AppKit and Cocoa frameworks.
const void* appKitDataSymbol(std::string_view name);

namespace cocoa {

// An autoreleased image for a classic four-character type code, alone or between single quotes
// ("fldr", "'docu'"); nil for a code without one. What NSWorkspace's iconForFileType: shows for an
// HFS type.
id imageForClassicTypeCode(std::string_view code);

} // namespace cocoa

// Filling and framing in the current graphics context, in its user space. Filling copies the colour
// (transparent colours make the pixels transparent); frames are drawn inside the rectangle with the
// context's compositing operation. Without a current context they draw nothing, as AppKit.
void NSRectFill(NSRect rect);
void NSRectFillUsingOperation(NSRect rect, NSCompositingOperation operation);
void NSRectFillList(const NSRect* rects, NSInteger count);
void NSRectFillListUsingOperation(const NSRect* rects, NSInteger count, NSCompositingOperation operation);
void NSFrameRect(NSRect rect);
void NSFrameRectWithWidth(NSRect rect, CGFloat width);
void NSFrameRectWithWidthUsingOperation(NSRect rect, CGFloat width, NSCompositingOperation operation);
// Fills with white, copying.
void NSEraseRect(NSRect rect);
// Narrows the clip to the rectangle.
void NSRectClip(NSRect rect);
