// NSBitmapImageRep: pixels in memory, 8 bits a sample, RGBA premultiplied (RGBX without alpha), rows
// top first, as AppKit's default bitmap format. The bytes never move for the life of the object, so a
// bitmap context paints on them in place. Files are read and written through Qt's image plug-ins.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/BitmapFiles.h"
#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSData.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <cstring>
#include <vector>

namespace cocoa::drawing {

namespace {

struct BitmapData {
    std::vector<uchar> bytes;
    int width = 0;
    int height = 0;
    qsizetype bytesPerRow = 0;
};

objc::Ivars<BitmapData> s_bitmap;

Class bitmapClass() {
    static Class cls = cocoa::requireClass("NSBitmapImageRep");
    return cls;
}

QImage::Format formatOf(id rep) {
    return repDataOf(rep).hasAlpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888;
}

QImage view(id rep) {
    BitmapData& data = s_bitmap(rep);
    if (data.bytes.empty())
        return {};
    return QImage(data.bytes.data(), data.width, data.height, data.bytesPerRow, formatOf(rep));
}

// Makes `self` hold a copy of `pixels`, `points` in size.
id adopt(id self, const QImage& pixels, NSSize points) {
    if (pixels.isNull()) {
        objc_release(self);
        return nil;
    }
    RepData& rep = repDataOf(self);
    rep.hasAlpha = pixels.hasAlphaChannel();
    const QImage converted = pixels.convertToFormat(formatOf(self));
    BitmapData& data = s_bitmap(self);
    data.width = converted.width();
    data.height = converted.height();
    data.bytesPerRow = converted.bytesPerLine();
    data.bytes.assign(converted.constBits(), converted.constBits() + converted.sizeInBytes());
    rep.pixelsWide = data.width;
    rep.pixelsHigh = data.height;
    rep.size = points.width > 0 && points.height > 0 ? points : NSMakeSize(data.width, data.height);
    rep.render = [](id r, QSize, double) { return view(r); };
    return self;
}

// A decoded image has a point per pixel: Qt reports files without a resolution as 96 dots per inch,
// so a file's own resolution cannot be told apart from none. Double-resolution files are named
// "@2x" and sized by whoever loads them.
NSSize pointsOf(const QImage& image) {
    return NSMakeSize(image.width(), image.height());
}

QByteArray bytesOf(id data) {
    if (!data)
        return {};
    return QByteArray(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                      static_cast<qsizetype>(objc::send<NSUInteger>(data, "length"_sel)));
}

// Read with `format` named and not probed when one is given.
std::vector<QImage> decodeAs(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAutoTransform(true);
    std::vector<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frames.push_back(frame);
        if (!reader.jumpToNextImage())
            break;
    }
    return frames;
}

// Data that names its format plainly is read as that format, so that probing does not load every
// image plug-in; when that reads nothing, Qt probes as usual.
std::vector<QImage> decodeAll(const QByteArray& bytes) {
    if (const QByteArray format = formatOfData(bytes); !format.isEmpty())
        if (std::vector<QImage> frames = decodeAs(bytes, format); !frames.empty())
            return frames;
    return decodeAs(bytes, {});
}

id initRepWithData(id self, SEL, id data) {
    const std::vector<QImage> frames = decodeAll(bytesOf(data));
    if (frames.empty()) {
        objc_release(self);
        return nil;
    }
    return adopt(self, frames.front(), pointsOf(frames.front()));
}

id repsWithData(id cls, SEL, id data) {
    std::vector<id> reps;
    for (const QImage& frame : decodeAll(bytesOf(data)))
        reps.push_back(objc_autorelease(adopt(objc::send<id>(cls, "alloc"_sel), frame, pointsOf(frame))));
    return makeNSArray(reps);
}

id initRepWithCGImage(id self, SEL, CGImageRef image) {
    return adopt(self, cocoa::toQImage(image), NSSize {});
}

// Only what the layout above can hold: 8-bit samples, RGB or RGBA, meshed.
id initWithPlanes(id self, SEL, unsigned char** planes, NSInteger width, NSInteger height,
                  NSInteger bitsPerSample, NSInteger samplesPerPixel, BOOL hasAlpha, BOOL isPlanar, id,
                  NSInteger bytesPerRow, NSInteger bitsPerPixel) {
    const NSInteger samples = hasAlpha ? 4 : 3;
    const bool supported = width > 0 && height > 0 && width < 65536 && height < 65536 && bitsPerSample == 8 &&
                           samplesPerPixel == samples && !isPlanar &&
                           (bitsPerPixel == 0 || bitsPerPixel == 8 * samples || bitsPerPixel == 32);
    if (!supported) {
        objc_release(self);
        return nil;
    }
    const NSInteger pixelBytes = bitsPerPixel ? bitsPerPixel / 8 : samples;
    const NSInteger rowBytes = bytesPerRow ? bytesPerRow : width * pixelBytes;
    QImage image(int(width), int(height),
                 hasAlpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    image.fill(Qt::transparent);
    if (planes && planes[0])
        for (int y = 0; y < image.height(); ++y) {
            const unsigned char* row = planes[0] + y * rowBytes;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                std::memcpy(out + 4 * x, row + x * pixelBytes, samples);
                if (!hasAlpha)
                    out[4 * x + 3] = 255;
            }
        }
    return adopt(self, image, NSMakeSize(double(width), double(height)));
}

id colorAt(id self, SEL, NSInteger x, NSInteger y) {
    const QImage pixels = view(self);
    if (x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height())
        return nil;
    return makeColor(fromQColor(pixels.pixelColor(int(x), int(y))), ColorSpaceId::DeviceRGB);
}

void setColorAt(id self, SEL, id color, NSInteger x, NSInteger y) {
    QImage pixels = view(self);
    const auto components = colorComponents(color);
    if (!components || x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height())
        return;
    pixels.setPixelColor(int(x), int(y), toQColor(*components));
}

struct FileType {
    NSBitmapImageFileType type;
    const char* format;
};

constexpr FileType kFileTypes[] = {
    { NSBitmapImageFileTypeTIFF, "tiff" }, { NSBitmapImageFileTypeBMP, "bmp" },
    { NSBitmapImageFileTypeGIF, "gif" },   { NSBitmapImageFileTypeJPEG, "jpeg" },
    { NSBitmapImageFileTypePNG, "png" },
};

int qualityFrom(id properties) {
    id factor =
        properties ? objc::send<id>(properties, "objectForKey:"_sel, makeNSString("NSImageCompressionFactor"))
                   : nil;
    if (!factor)
        return -1;
    return int(std::lround(std::clamp(objc::send<double>(factor, "doubleValue"_sel), 0.0, 1.0) * 100));
}

// An unsupported type (JPEG 2000, or a format without a writer here) gives nil.
id encode(id self, NSBitmapImageFileType type, id properties) {
    const char* format = nullptr;
    for (const FileType& candidate : kFileTypes)
        if (candidate.type == type)
            format = candidate.format;
    const QImage pixels = view(self);
    if (!format || pixels.isNull() || !QImageWriter::supportedImageFormats().contains(format))
        return nil;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(qualityFrom(properties));
    const QImage image =
        pixels.convertToFormat(repDataOf(self).hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!writer.write(image))
        return nil;
    return makeNSData(buffer.data().constData(), std::size_t(buffer.data().size()));
}

void addPixelMethods(objc::ClassBuilder& builder) {
    builder.method("bitmapData", [](id self, SEL) { return s_bitmap(self).bytes.data(); })
        .method("bytesPerRow", [](id self, SEL) { return NSInteger(s_bitmap(self).bytesPerRow); })
        .method("bitsPerPixel", [](id, SEL) { return NSInteger(32); })
        .method("samplesPerPixel", [](id self, SEL) { return NSInteger(repDataOf(self).hasAlpha ? 4 : 3); })
        .method("bitmapFormat", [](id, SEL) { return NSUInteger(0); })
        .method("isPlanar", [](id, SEL) { return NO; })
        .method("colorAtX:y:", &colorAt)
        .method("setColor:atX:y:", &setColorAt)
        .method("CGImage",
                [](id self, SEL) { return objc_autorelease(asId(makeCGImage(view(self).copy()))); });
}

void addFileMethods(objc::ClassBuilder& builder) {
    builder
        .method("representationUsingType:properties:",
                [](id self, SEL, NSBitmapImageFileType type, id properties) {
                    return encode(self, type, properties);
                })
        .method("TIFFRepresentation",
                [](id self, SEL) { return encode(self, NSBitmapImageFileTypeTIFF, nil); })
        .classMethod("imageRepWithData:",
                     [](id cls, SEL cmd, id data) {
                         return objc_autorelease(
                             initRepWithData(objc::send<id>(cls, "alloc"_sel), cmd, data));
                     })
        .classMethod("imageRepsWithData:", &repsWithData);
}

} // namespace

bool isBitmapImageRep(id object) {
    return object && cocoa::isKind(object, bitmapClass());
}

id newBitmapImageRep(const QImage& pixels, NSSize points) {
    return objc_autorelease(
        adopt(objc::send<id>(reinterpret_cast<id>(bitmapClass()), "alloc"_sel), pixels, points));
}

QImage bitmapPixels(id rep) {
    return isBitmapImageRep(rep) ? view(rep) : QImage();
}

CGContextRef makeBitmapRepContext(id rep) {
    if (!isBitmapImageRep(rep) || s_bitmap(rep).bytes.empty())
        return nullptr;
    BitmapData& data = s_bitmap(rep);
    const RepData& info = repDataOf(rep);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef cg =
        CGBitmapContextCreate(data.bytes.data(), std::size_t(data.width), std::size_t(data.height), 8,
                              std::size_t(data.bytesPerRow), space,
                              info.hasAlpha ? kCGImageAlphaPremultipliedLast : kCGImageAlphaNoneSkipLast);
    CGColorSpaceRelease(space);
    if (cg && info.size.width > 0 && info.size.height > 0)
        CGContextScaleCTM(cg, data.width / info.size.width, data.height / info.size.height);
    return cg;
}

void registerBitmapImageRepClass() {
    objc::ClassBuilder builder("NSBitmapImageRep", "NSImageRep");
    builder.storage(s_bitmap)
        .method("initWithData:", &initRepWithData)
        .method("initWithCGImage:", &initRepWithCGImage)
        .method(
            "initWithBitmapDataPlanes:pixelsWide:pixelsHigh:bitsPerSample:samplesPerPixel:hasAlpha:isPlanar:"
            "colorSpaceName:bytesPerRow:bitsPerPixel:",
            &initWithPlanes)
        .method("copyWithZone:", [](id self, SEL, void*) {
            return objc_retain(newBitmapImageRep(view(self).copy(), repDataOf(self).size));
        });
    addPixelMethods(builder);
    addFileMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::drawing

namespace cocoa {

id makeBitmapImageRep(const QImage& image) {
    return image.isNull() ? nil : drawing::newBitmapImageRep(image, NSSize {});
}

QImage bitmapImageRepPixels(id rep) {
    return drawing::bitmapPixels(rep).copy();
}

} // namespace cocoa
