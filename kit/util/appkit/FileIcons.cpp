#include "kit/util/appkit/FileIcons.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Pictures.h"
#include "platform/cocoa/CoreFoundation.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/rendo/graphics/Graphics.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace KIVO {

namespace {

id missingFileIcon(const rendo::Ref<rendo::FolderItem>& item) {
    id typeIcon = objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFileType:"_sel,
                                 Foundation::NSString(nameExtension(item)));
    return AppKit::NSImage_stamp(typeIcon, AppKit::NSImage_withClassicIcon("cbdg"));
}

id yes() {
    return objc::send<id>(reinterpret_cast<id>(Foundation::NSNumberClass), "numberWithBool:"_sel, YES);
}

// The remove symbol drawn on one bitmap, in its own pixels.
rendo::Ref<rendo::Picture> drawnRemoveBitmap(int pixels, bool asTemplate) {
    auto bitmap = rendo::New<rendo::Picture>(pixels, pixels);
    const rendo::Ref<rendo::Graphics> g = bitmap->Graphics();
    const double w = g->Width();
    const double h = g->Height();
    g->setPenWidth(w / 8);
    g->setPenHeight(h / 8);
    g->setForeColor(rendo::Color::fromValue(asTemplate ? 0x00000000 : 0x88000000));
    g->FillOval(0, 0, w, h);
    CGContextRef cg = CoreGraphics::CGContextInstance(g);
    CGContextSetBlendMode(cg, kCGBlendModeClear);
    g->DrawLine(w * 0.25 - w / 16, h * 0.5 - w / 16, w * 0.75 - w / 16, h * 0.5 - w / 16);
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
    return bitmap;
}

} // namespace

bool isImageFile(const rendo::FolderItem& item) {
    id* noError = nullptr;
    const rendo::String type =
        Foundation::textOf(objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "typeOfFile:error:"_sel,
                                          Foundation::NSString(item.NativePath()), noError));
    return !type.IsEmpty() && UTTypeConformsTo(type, { "public.image" });
}

id thumbnailOptions(double maxPixels) {
    id options = objc::send<id>(reinterpret_cast<id>(Foundation::NSMutableDictionaryClass),
                                "dictionaryWithCapacity:"_sel, NSUInteger(1));
    const auto set = [options](id value, const char* key) {
        objc::send<void>(options, "setValue:forKey:"_sel, value, Foundation::NSString(key));
    };
    set(yes(), "kCGImageSourceCreateThumbnailWithTransform");
    set(yes(), "kCGImageSourceCreateThumbnailFromImageIfAbsent");
    set(objc::send<id>(reinterpret_cast<id>(Foundation::NSNumberClass), "numberWithUnsignedInt:"_sel,
                       std::uint32_t(maxPixels)),
        "kCGImageSourceThumbnailMaxPixelSize");
    set(yes(), "kCGImageSourceShouldCache");
    return options;
}

id thumbnailOf(const rendo::FolderItem& item, Foundation::NSSize wanted, id options) {
    id url = objc::send<id>(reinterpret_cast<id>(Foundation::NSURLClass), "fileURLWithPath:isDirectory:"_sel,
                            Foundation::NSString(item.NativePath()), BOOL(item.IsFolder()));
    // Released also when a worker's stop unwinds from the search's yield points.
    const std::unique_ptr<std::remove_pointer_t<CGImageSourceRef>, void (*)(CFTypeRef)> source(
        CGImageSourceCreateWithURL(url, nil), &CFRelease);
    if (!source)
        return nil;
    const std::int64_t index = CoreGraphics::CGImageSourceClosestMatchingSize(source.get(), wanted);
    CGImageRef thumbnail = CGImageSourceCreateThumbnailAtIndex(source.get(), std::size_t(index), options);
    if (!thumbnail)
        return nil;
    const Foundation::NSSize pixels =
        Foundation::NSMakeSize(double(CGImageGetWidth(thumbnail)), double(CGImageGetHeight(thumbnail)));
    id image = objc::send<id>(objc::send<id>(reinterpret_cast<id>(AppKit::NSImageClass), "alloc"_sel),
                              "initWithCGImage:size:"_sel, thumbnail, pixels);
    CGImageRelease(thumbnail);
    return objc_autorelease(image);
}

id workspaceIconOf(const rendo::FolderItem& item) {
    return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel,
                          Foundation::NSString(item.NativePath()));
}

id IconAsNSImage(const rendo::Ref<rendo::FolderItem>& item, double size) {
    const rendo::FolderItem& file = required(item, "The item is Nil.");
    if (!file.Exists())
        return missingFileIcon(item);
    if (isImageFile(file))
        if (id thumbnail = thumbnailOf(file, Foundation::NSMakeSize(size, size), thumbnailOptions(size)))
            return thumbnail;
    return workspaceIconOf(file);
}

rendo::Ref<rendo::Picture> iconRemoveFreestanding(bool asTemplate) {
    static rendo::Ref<rendo::Picture> kept;
    if (!kept)
        kept = rendo::New<rendo::Picture>(
            14, 14, std::vector { drawnRemoveBitmap(14, asTemplate), drawnRemoveBitmap(28, asTemplate) });
    return kept;
}

rendo::Ref<bridge::NSImage> iconRemoveFreestandingNSImage() {
    static rendo::Ref<bridge::NSImage> kept;
    if (kept)
        return kept;
    if (KIVO::operatingSystemisAtLeastBigSur) {
        kept = bridge::NSImage::withSymbolName("minus.circle.fill", "Remove");
        return kept;
    }
    id image = NSImage(iconRemoveFreestanding(true));
    kept = rendo::New<bridge::NSImage>(image, true);
    objc_release(image);
    objc::send<void>(kept->ptrValue(), "setTemplate:"_sel, YES);
    return kept;
}

} // namespace KIVO
