#pragma once

// ImageIO: reading images (CGImageSource) and writing them (CGImageDestination) through Qt's image
// readers and writers, and the format libraries' writers of JPEG, TIFF, HEIC and OpenEXR. Types are
// uniform type identifiers ("public.png"); the formats are those the installed Qt image plug-ins read
// or write, and those four. Option and property keys are NSStrings whose text is the
// constant's own name, as ImageIO's are, so a dictionary built from the literal names works too.
//
// Image sources may be used from any thread: a source's bytes never change after it is made, and its
// cache of decoded images is guarded by a lock.
//
// An image declaring more pixels than fit Qt's allocation limit at four bytes each is never decoded,
// however small its file: it has no properties, no image and no thumbnail (imageio/ImageIndex.h).

#include "platform/cocoa/coregraphics/CGBase.h"

#include <string>

struct CGImageSource;
struct CGImageDestination;
using CGImageSourceRef = CGImageSource*;
using CGImageDestinationRef = CGImageDestination*;

enum CGImageSourceStatus : std::int32_t {
    kCGImageStatusUnexpectedEOF = -5,
    kCGImageStatusInvalidData = -4,
    kCGImageStatusUnknownType = -3,
    kCGImageStatusReadingHeader = -2,
    kCGImageStatusIncomplete = -1,
    kCGImageStatusComplete = 0,
};

// Options of sources and thumbnails
inline constexpr const char* kCGImageSourceShouldCache = "kCGImageSourceShouldCache";
inline constexpr const char* kCGImageSourceCreateThumbnailFromImageIfAbsent =
    "kCGImageSourceCreateThumbnailFromImageIfAbsent";
inline constexpr const char* kCGImageSourceCreateThumbnailFromImageAlways =
    "kCGImageSourceCreateThumbnailFromImageAlways";
inline constexpr const char* kCGImageSourceThumbnailMaxPixelSize = "kCGImageSourceThumbnailMaxPixelSize";
inline constexpr const char* kCGImageSourceCreateThumbnailWithTransform =
    "kCGImageSourceCreateThumbnailWithTransform";
inline constexpr const char* kCGImageDestinationLossyCompressionQuality =
    "kCGImageDestinationLossyCompressionQuality";

// Image properties
inline constexpr const char* kCGImagePropertyPixelWidth = "PixelWidth";
inline constexpr const char* kCGImagePropertyPixelHeight = "PixelHeight";
inline constexpr const char* kCGImagePropertyDepth = "Depth";
inline constexpr const char* kCGImagePropertyHasAlpha = "HasAlpha";
inline constexpr const char* kCGImagePropertyColorModel = "ColorModel";
inline constexpr const char* kCGImagePropertyOrientation = "Orientation";
inline constexpr const char* kCGImagePropertyDPIWidth = "DPIWidth";
inline constexpr const char* kCGImagePropertyDPIHeight = "DPIHeight";
inline constexpr const char* kCGImagePropertyFileSize = "FileSize";
inline constexpr const char* kCGImagePropertyTIFFDictionary = "{TIFF}";
inline constexpr const char* kCGImagePropertyJFIFDictionary = "{JFIF}";
inline constexpr const char* kCGImagePropertyJFIFIsProgressive = "IsProgressive";

// Sources. A URL is an NSURL or any object answering "path"; an NSString is taken as a path (or a
// file URL's text). NULL when the file cannot be read; a source of bytes no reader knows has no
// images and the status kCGImageStatusUnknownType.
CGImageSourceRef CGImageSourceCreateWithURL(id url, id options);
CGImageSourceRef CGImageSourceCreateWithData(id data, id options);
// The readable types, retained for the caller.
id CGImageSourceCopyTypeIdentifiers();
// The source's type (not retained); nil when no reader knows it.
id CGImageSourceGetType(CGImageSourceRef source);
CGImageSourceStatus CGImageSourceGetStatus(CGImageSourceRef source);
// Images in the source: frames of an animation, entries of an icon, pages of a TIFF.
std::size_t CGImageSourceGetCount(CGImageSourceRef source);
// {"FileSize"}; retained for the caller.
id CGImageSourceCopyProperties(CGImageSourceRef source, id options);
// {"PixelWidth", "PixelHeight", "Depth", "HasAlpha", "ColorModel", "Orientation" when not upright},
// as stored (before any orientation is applied); retained for the caller, NULL past the last image.
id CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, std::size_t index, id options);
// The decoded image, owned by the caller; NULL past the last image or when it cannot be decoded.
// Decoded images are kept unless kCGImageSourceShouldCache is false.
CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, std::size_t index, id options);
// A thumbnail made from the full image: files here carry no embedded thumbnails that Qt reads, so
// without ...FromImageIfAbsent or ...FromImageAlways there is none (NULL). It is scaled down (never
// up) to fit kCGImageSourceThumbnailMaxPixelSize and turned upright when ...WithTransform is true.
CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, std::size_t index, id options);

// Destinations: one image per file. NULL for a type no writer knows, a count other than 1, or a
// folder that does not exist or cannot be written.
CGImageDestinationRef CGImageDestinationCreateWithURL(id url, id type, std::size_t count, id options);
// Writes into an NSMutableData at CGImageDestinationFinalize.
CGImageDestinationRef CGImageDestinationCreateWithData(id data, id type, std::size_t count, id options);
// The writable types, retained for the caller.
id CGImageDestinationCopyTypeIdentifiers();
// Properties: kCGImageDestinationLossyCompressionQuality (0...1), "DPIWidth", "DPIHeight" (72 when
// absent), "{TIFF}" texts (Software, Artist, Copyright, HostComputer, ImageDescription: TIFF tags,
// EXIF in JPEG and HEIC, attributes in OpenEXR, text chunks in PNG) and "{JFIF}" "IsProgressive".
// The file carries the image's colour profile where its format can.
void CGImageDestinationAddImage(CGImageDestinationRef destination, CGImageRef image, id properties);
// Writes the image (a file atomically); false when no image was added, it was finalised already, or
// writing fails.
bool CGImageDestinationFinalize(CGImageDestinationRef destination);

namespace cocoa {

CGImageSourceRef createImageSourceAtPath(const std::string& path);
CGImageDestinationRef createImageDestinationAtPath(const std::string& path, const std::string& type);

} // namespace cocoa
