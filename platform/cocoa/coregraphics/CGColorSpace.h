#pragma once

// Colour spaces: the device spaces and the named spaces the application asks for. Names are
// CFStrings (NSStrings here) whose text is the constant's own name, as CoreGraphics' are. Colours are
// not converted between two spaces of the same model: a component means the same in all of them.

#include "platform/cocoa/coregraphics/CGBase.h"

inline constexpr const char* kCGColorSpaceSRGB = "kCGColorSpaceSRGB";
inline constexpr const char* kCGColorSpaceGenericRGB = "kCGColorSpaceGenericRGB";
inline constexpr const char* kCGColorSpaceGenericRGBLinear = "kCGColorSpaceGenericRGBLinear";
inline constexpr const char* kCGColorSpaceLinearSRGB = "kCGColorSpaceLinearSRGB";
inline constexpr const char* kCGColorSpaceExtendedSRGB = "kCGColorSpaceExtendedSRGB";
inline constexpr const char* kCGColorSpaceExtendedLinearSRGB = "kCGColorSpaceExtendedLinearSRGB";
inline constexpr const char* kCGColorSpaceDisplayP3 = "kCGColorSpaceDisplayP3";
inline constexpr const char* kCGColorSpaceDCIP3 = "kCGColorSpaceDCIP3";
inline constexpr const char* kCGColorSpaceAdobeRGB1998 = "kCGColorSpaceAdobeRGB1998";
inline constexpr const char* kCGColorSpaceROMMRGB = "kCGColorSpaceROMMRGB";
inline constexpr const char* kCGColorSpaceITUR_709 = "kCGColorSpaceITUR_709";
inline constexpr const char* kCGColorSpaceITUR_2020 = "kCGColorSpaceITUR_2020";
inline constexpr const char* kCGColorSpaceGenericGray = "kCGColorSpaceGenericGray";
inline constexpr const char* kCGColorSpaceGenericGrayGamma2_2 = "kCGColorSpaceGenericGrayGamma2_2";
inline constexpr const char* kCGColorSpaceLinearGray = "kCGColorSpaceLinearGray";
inline constexpr const char* kCGColorSpaceGenericCMYK = "kCGColorSpaceGenericCMYK";
inline constexpr const char* kCGColorSpaceGenericLab = "kCGColorSpaceGenericLab";
inline constexpr const char* kCGColorSpaceGenericXYZ = "kCGColorSpaceGenericXYZ";

CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();
// NULL for a nil name or a name that is no colour space.
CGColorSpaceRef CGColorSpaceCreateWithName(id name);
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);

// The space's name (not retained); the device spaces are named "kCGColorSpaceDevice...".
id CGColorSpaceGetName(CGColorSpaceRef space);
// The same name, retained for the caller.
id CGColorSpaceCopyName(CGColorSpaceRef space);
// 0 for NULL.
std::size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
// kCGColorSpaceModelUnknown for NULL.
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
// The named space's ICC profile as NSData, retained for the caller; NULL for the device spaces and
// those without a profile (CMYK, Lab, XYZ).
id CGColorSpaceCopyICCData(CGColorSpaceRef space);
