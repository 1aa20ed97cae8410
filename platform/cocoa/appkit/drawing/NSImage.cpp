// NSImage: a size in points and the representations that draw it. Drawing picks the representation
// whose pixels best fit the destination; lockFocus draws into a new bitmap representation that
// replaces the others at unlockFocus. Named images, symbols and files are found by ImageLookup.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/Compositing.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/appkit/drawing/ImageLookup.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <sstream>
#include <vector>

namespace cocoa::drawing {

namespace {

struct ImageData {
    NSSize size {};
    bool hasSize = false;
    bool isTemplate = false;
    std::string name;
    std::string accessibilityDescription;
    std::vector<Retained> reps;
    Retained focusRep;
    bool hasFocus = false;
};

objc::Ivars<ImageData> s_image;

Class imageClass() {
    static Class cls = cocoa::requireClass("NSImage");
    return cls;
}

NSSize sizeOf(id image) {
    const ImageData& data = s_image(image);
    if (data.hasSize || data.reps.empty())
        return data.size;
    return repDataOf(data.reps.front().get()).size;
}

bool isDrawableSize(NSSize size) {
    return size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height);
}

double contextScale(id context) {
    CGContextRef cg = context ? cgContextOf(context) : currentCGContext();
    if (!cg)
        return screenScale();
    const CGAffineTransform ctm = CGContextGetCTM(cg);
    return std::sqrt(std::abs(ctm.a * ctm.d - ctm.b * ctm.c));
}

// The representation that draws the whole image at `pixelsWide` best: one that renders at any size,
// else the smallest with enough pixels, else the largest.
id bestRep(id image, double pixelsWide) {
    id best = nil;
    NSInteger bestWidth = 0;
    for (const Retained& retained : s_image(image).reps) {
        const NSInteger width = repDataOf(retained.get()).pixelsWide;
        if (width == 0)
            return retained.get();
        const bool enough = width >= pixelsWide;
        const bool bestEnough = bestWidth >= pixelsWide;
        if (!best || (enough && (!bestEnough || width < bestWidth)) ||
            (!enough && !bestEnough && width > bestWidth)) {
            best = retained.get();
            bestWidth = width;
        }
    }
    return best;
}

void drawImage(id image, NSRect destination, NSRect source, NSCompositingOperation operation,
               CGFloat fraction, bool respectFlipped) {
    requireCompositingOperation(operation, "-[NSImage drawInRect:fromRect:operation:fraction:]");
    const NSSize size = sizeOf(image);
    if (!isDrawableSize(size) || NSIsEmptyRect(destination))
        return;
    if (NSIsEmptyRect(source))
        source = NSMakeRect(0, 0, size.width, size.height);
    const double drawnWidth = size.width * destination.size.width / source.size.width * contextScale(nil);
    id rep = bestRep(image, drawnWidth);
    if (!rep)
        return;
    const NSSize repSize = repDataOf(rep).size;
    const double sx = repSize.width / size.width;
    const double sy = repSize.height / size.height;
    const NSRect repSource = NSMakeRect(source.origin.x * sx, source.origin.y * sy, source.size.width * sx,
                                        source.size.height * sy);
    drawRep(rep, destination, repSource, operation, fraction, respectFlipped);
}

NSRect wholeRect(id image) {
    const NSSize size = sizeOf(image);
    return NSMakeRect(0, 0, size.width, size.height);
}

QImage render(id image, QSize pixels, double devicePixelRatio = 1) {
    if (!image || pixels.isEmpty() || !isDrawableSize(sizeOf(image)))
        return {};
    id rep = bestRep(image, pixels.width());
    if (!rep)
        return {};
    const QImage repPixels = renderRep(rep, pixels, devicePixelRatio);
    if (repPixels.isNull())
        return {};
    // A representation rendered at the very size asked for is the result as it stands: drawing it on
    // transparency would give the same pixels in a second bitmap.
    if (repPixels.size() == pixels && repPixels.format() == QImage::Format_ARGB32_Premultiplied)
        return repPixels;
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(result.rect(), repPixels);
    return result;
}

// Initialisers

id initWithSize(id self, SEL, NSSize size) {
    ImageData& data = s_image(self);
    data.size = size;
    data.hasSize = true;
    return self;
}

id adoptReps(id self, const std::vector<id>& reps) {
    if (reps.empty()) {
        objc_release(self);
        return nil;
    }
    for (id rep : reps)
        s_image(self).reps.emplace_back(rep);
    return self;
}

// An SVG document is drawn at the size it shows, never decoded at its own size and scaled.
id svgRepOf(id data) {
    if (!data)
        return nil;
    return newSvgImageRep(
        QByteArray::fromRawData(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                                qsizetype(objc::send<NSUInteger>(data, "length"_sel))));
}

id initWithData(id self, SEL, id data) {
    if (id svg = svgRepOf(data))
        return adoptReps(self, { svg });
    id reps = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBitmapImageRep")),
                             "imageRepsWithData:"_sel, data);
    std::vector<id> list;
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(reps, "count"_sel); i < n; ++i)
        list.push_back(objc::send<id>(reps, "objectAtIndex:"_sel, i));
    // The largest representation gives the image its size, as for an icon file of many sizes.
    std::sort(list.begin(), list.end(),
              [](id a, id b) { return repDataOf(a).pixelsWide > repDataOf(b).pixelsWide; });
    return adoptReps(self, list);
}

id initWithCGImage(id self, SEL, CGImageRef cgImage, NSSize size) {
    const QImage pixels = cocoa::toQImage(cgImage);
    if (pixels.isNull()) {
        objc_release(self);
        return nil;
    }
    id rep = newBitmapImageRep(pixels, size);
    if (isDrawableSize(size))
        initWithSize(self, nullptr, size);
    return adoptReps(self, { rep });
}

id initWithContentsOfFile(id self, SEL, id path) {
    if (id system = path ? systemImageAtPath(cocoa::toStdString(path)) : nil) {
        objc_release(self);
        return objc_retain(system);
    }
    id data = path ? objc::send<id>(reinterpret_cast<id>(objc_getClass("NSData")),
                                    "dataWithContentsOfFile:"_sel, path)
                   : nil;
    if (!data) {
        objc_release(self);
        return nil;
    }
    return initWithData(self, nullptr, data);
}

// NSURL, or any object that answers `path`.
id initWithContentsOfURL(id self, SEL, id url) {
    const bool hasPath = url && objc::send<BOOL>(url, "respondsToSelector:"_sel, "path"_sel);
    return initWithContentsOfFile(self, nullptr, hasPath ? objc::send<id>(url, "path"_sel) : nil);
}

// An image of the file whether or not it can be read now; isValid tells.
id initByReferencingFile(id self, SEL, id path) {
    id data = path ? objc::send<id>(reinterpret_cast<id>(objc_getClass("NSData")),
                                    "dataWithContentsOfFile:"_sel, path)
                   : nil;
    id reps = data ? objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBitmapImageRep")),
                                    "imageRepsWithData:"_sel, data)
                   : nil;
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(reps, "count"_sel); i < n; ++i)
        s_image(self).reps.emplace_back(objc::send<id>(reps, "objectAtIndex:"_sel, i));
    return self;
}

// Focus

// The image's current look at the focus bitmap's resolution, to draw on.
id makeFocusRep(id image) {
    const NSSize size = sizeOf(image);
    const double scale = screenScale();
    const QSize pixels(int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)));
    QImage start = render(image, pixels, scale);
    if (start.isNull()) {
        start = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        start.fill(Qt::transparent);
    }
    return newBitmapImageRep(start, size);
}

void lockFocus(id self, SEL cmd, BOOL flipped) {
    ImageData& data = s_image(self);
    if (!isDrawableSize(sizeOf(self)))
        cocoa::raiseInMethod("NSImageCacheException", self, cmd,
                             "cannot lock focus on an image whose size is zero");
    if (data.hasFocus)
        cocoa::raiseInMethod(objc::kInternalInconsistencyException, self, cmd, "focus is already locked");
    const NSSize size = sizeOf(self);
    id rep = makeFocusRep(self);
    CGContextRef cg = makeBitmapRepContext(rep);
    if (flipped) {
        CGContextTranslateCTM(cg, 0, size.height);
        CGContextScaleCTM(cg, 1, -1);
    }
    saveCurrentGraphicsState();
    setCurrentGraphicsContext(makeGraphicsContext(cg, flipped));
    CGContextRelease(cg);
    data.focusRep = Retained(rep);
    data.hasFocus = true;
}

void unlockFocus(id self, SEL cmd) {
    ImageData& data = s_image(self);
    if (!data.hasFocus)
        cocoa::raiseInMethod(objc::kInternalInconsistencyException, self, cmd, "focus is not locked");
    restoreCurrentGraphicsState();
    data.reps.clear();
    data.reps.push_back(std::move(data.focusRep));
    data.focusRep = Retained();
    data.hasFocus = false;
}

// Representations

id representations(id self, SEL) {
    std::vector<id> reps;
    for (const Retained& rep : s_image(self).reps)
        reps.push_back(rep.get());
    return makeNSArray(reps);
}

void addRepresentation(id self, SEL, id rep) {
    if (rep && isImageRep(rep))
        s_image(self).reps.emplace_back(rep);
}

void addRepresentations(id self, SEL cmd, id reps) {
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(reps, "count"_sel); i < n; ++i)
        addRepresentation(self, cmd, objc::send<id>(reps, "objectAtIndex:"_sel, i));
}

void removeRepresentation(id self, SEL, id rep) {
    auto& reps = s_image(self).reps;
    std::erase_if(reps, [rep](const Retained& held) { return held.get() == rep; });
}

id bestRepresentation(id self, SEL, NSRect rect, id context, id) {
    const NSSize size = sizeOf(self);
    const double width = NSIsEmptyRect(rect) ? size.width : rect.size.width;
    return bestRep(self, width * (context ? contextScale(context) : 1));
}

id cgImageForRect(id self, SEL, NSRect* proposed, id context, id) {
    const NSRect rect = proposed && !NSIsEmptyRect(*proposed) ? *proposed : wholeRect(self);
    const double scale = context ? contextScale(context) : 1;
    const QImage pixels = render(
        self, QSize(int(std::lround(rect.size.width * scale)), int(std::lround(rect.size.height * scale))));
    return pixels.isNull() ? nil : objc_autorelease(asId(makeCGImage(pixels)));
}

id tiffRepresentation(id self, SEL) {
    const NSSize size = sizeOf(self);
    const double scale = std::max(1.0, screenScale());
    const QImage pixels = render(
        self, QSize(int(std::lround(size.width * scale)), int(std::lround(size.height * scale))), scale);
    if (pixels.isNull())
        return nil;
    return objc::send<id>(newBitmapImageRep(pixels, size), "TIFFRepresentation"_sel);
}

// Names, size, copies

BOOL setName(id self, SEL, id name) {
    const std::string newName = cocoa::toStdString(name);
    if (!registerImageName(self, s_image(self).name, newName))
        return NO;
    s_image(self).name = newName;
    return YES;
}

void setSize(id self, SEL cmd, NSSize size) {
    if (!(size.width >= 0 && size.height >= 0 && std::isfinite(size.width) && std::isfinite(size.height)))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             "the size must be finite and not negative");
    ImageData& data = s_image(self);
    data.size = size;
    data.hasSize = true;
}

id copyImage(id self, SEL, void*) {
    const ImageData& data = s_image(self);
    id copy = objc::send<id>(objc::send<id>(reinterpret_cast<id>(imageClass()), "alloc"_sel), "init"_sel);
    ImageData& target = s_image(copy);
    target.size = data.size;
    target.hasSize = data.hasSize;
    target.isTemplate = data.isTemplate;
    target.accessibilityDescription = data.accessibilityDescription;
    for (const Retained& rep : data.reps)
        target.reps.push_back(Retained::adopt(objc::send<id>(rep.get(), "copy"_sel)));
    return copy;
}

BOOL isValid(id self, SEL) {
    const ImageData& data = s_image(self);
    return data.reps.empty() ? BOOL(data.hasSize && isDrawableSize(data.size)) : YES;
}

id describeImage(id self, SEL) {
    const NSSize size = sizeOf(self);
    std::ostringstream text;
    text << "<NSImage " << static_cast<const void*>(self);
    if (!s_image(self).name.empty())
        text << " Name=" << s_image(self).name;
    text << " Size={" << size.width << ", " << size.height << "} RepProvider=" << s_image(self).reps.size()
         << (s_image(self).isTemplate ? " Template" : "") << ">";
    return makeNSString(text.str());
}

void addInitialisers(objc::ClassBuilder& builder) {
    builder.method("initWithSize:", &initWithSize)
        .method("initWithData:", &initWithData)
        .method("initWithCGImage:size:", &initWithCGImage)
        .method("initWithContentsOfFile:", &initWithContentsOfFile)
        .method("initWithContentsOfURL:", &initWithContentsOfURL)
        .method("initByReferencingFile:", &initByReferencingFile)
        .classMethod("imageNamed:",
                     [](id, SEL, id name) { return name ? imageNamed(cocoa::toStdString(name)) : nil; })
        .classMethod(
            "imageWithSystemSymbolName:accessibilityDescription:", [](id, SEL, id name, id description) {
                return name ? symbolNamed(cocoa::toStdString(name), cocoa::toStdString(description)) : nil;
            });
}

void addDrawing(objc::ClassBuilder& builder) {
    builder
        .method("drawInRect:fromRect:operation:fraction:",
                [](id self, SEL, NSRect destination, NSRect source, NSCompositingOperation operation,
                   CGFloat fraction) { drawImage(self, destination, source, operation, fraction, false); })
        .method("drawInRect:fromRect:operation:fraction:respectFlipped:hints:",
                [](id self, SEL, NSRect destination, NSRect source, NSCompositingOperation operation,
                   CGFloat fraction, BOOL respectFlipped,
                   id) { drawImage(self, destination, source, operation, fraction, respectFlipped); })
        .method("drawAtPoint:fromRect:operation:fraction:",
                [](id self, SEL, NSPoint point, NSRect source, NSCompositingOperation operation,
                   CGFloat fraction) {
                    const NSSize size = NSIsEmptyRect(source) ? sizeOf(self) : source.size;
                    drawImage(self, NSMakeRect(point.x, point.y, size.width, size.height), source, operation,
                              fraction, false);
                })
        .method("drawInRect:",
                [](id self, SEL, NSRect rect) {
                    drawImage(self, rect, NSZeroRect, NSCompositingOperationSourceOver, 1, true);
                })
        .method("lockFocus", [](id self, SEL cmd) { lockFocus(self, cmd, NO); })
        .method("lockFocusFlipped:", &lockFocus)
        .method("unlockFocus", &unlockFocus);
}

void addProperties(objc::ClassBuilder& builder) {
    builder.method("size", [](id self, SEL) { return sizeOf(self); })
        .method("setSize:", &setSize)
        .method("isTemplate", [](id self, SEL) { return BOOL(s_image(self).isTemplate); })
        .method("setTemplate:", [](id self, SEL, BOOL flag) { s_image(self).isTemplate = flag; })
        .method(
            "name",
            [](id self, SEL) { return s_image(self).name.empty() ? nil : makeNSString(s_image(self).name); })
        .method("setName:", &setName)
        .method("accessibilityDescription",
                [](id self, SEL) {
                    const std::string& text = s_image(self).accessibilityDescription;
                    return text.empty() ? nil : makeNSString(text);
                })
        .method(
            "setAccessibilityDescription:",
            [](id self, SEL, id text) { s_image(self).accessibilityDescription = cocoa::toStdString(text); })
        .method("isValid", &isValid)
        .method("representations", &representations)
        .method("addRepresentation:", &addRepresentation)
        .method("addRepresentations:", &addRepresentations)
        .method("removeRepresentation:", &removeRepresentation)
        .method("bestRepresentationForRect:context:hints:", &bestRepresentation)
        .method("CGImageForProposedRect:context:hints:", &cgImageForRect)
        .method("TIFFRepresentation", &tiffRepresentation)
        .method("recache", [](id, SEL) {})
        .method("copyWithZone:", &copyImage)
        .method("description", &describeImage);
}

} // namespace

bool isImage(id object) {
    return object && cocoa::isKind(object, imageClass());
}

id newImage(NSSize size, const std::vector<id>& reps, bool isTemplate) {
    id image = objc::send<id>(objc::send<id>(reinterpret_cast<id>(imageClass()), "alloc"_sel),
                              "initWithSize:"_sel, size);
    for (id rep : reps)
        s_image(image).reps.emplace_back(rep);
    s_image(image).isTemplate = isTemplate;
    return objc_autorelease(image);
}

void setImageName(id image, const std::string& name) {
    s_image(image).name = name;
}

void registerImageClass() {
    objc::ClassBuilder builder("NSImage", "NSObject");
    builder.storage(s_image).conforms("NSCopying");
    addInitialisers(builder);
    addDrawing(builder);
    addProperties(builder);
    builder.registerClass();
    markAvailableFrom("NSImage", "imageWithSystemSymbolName:accessibilityDescription:", 11, 0);
}

} // namespace cocoa::drawing

namespace cocoa {

double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

QImage toQImage(id image, QSize pixels, double devicePixelRatio) {
    return drawing::isImage(image) ? drawing::render(image, pixels, devicePixelRatio) : QImage();
}

id makeNSImage(const QImage& image, NSSize size) {
    if (image.isNull())
        return nil;
    id rep = drawing::newBitmapImageRep(image, size);
    return drawing::newImage(drawing::repDataOf(rep).size, { rep }, false);
}

id makeNSImage(const QIcon& icon, NSSize size) {
    return drawing::newImage(size, { drawing::newIconImageRep(icon, size, false) }, false);
}

} // namespace cocoa
