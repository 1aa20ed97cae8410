#include "bridge/wrappers/NSImage.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"

namespace bridge {

NSImage::NSImage(id handle, bool retain)
    : OSObject(handle) {
    if (!retain)
        objc::send<void>(handle, "release"_sel);
}

std::int64_t NSImage::width() const {
    return static_cast<std::int64_t>(imageSize().width);
}

std::int64_t NSImage::height() const {
    return static_cast<std::int64_t>(imageSize().height);
}

Foundation::NSSize NSImage::imageSize() const {
    return objc::send<Foundation::NSSize>(Handle(), "size"_sel);
}

rendo::Ref<NSImage> NSImage::withSymbolName(const rendo::String& name, const rendo::String& description) {
    static AppKit::SymbolImageAvailability s_availability;
    if (!s_availability.available())
        return nullptr;
    return rendo::New<NSImage>(s_availability.symbol(name, description), true);
}

rendo::Ref<NSImage> NSImage::withName(const rendo::String& name) {
    return rendo::New<NSImage>(AppKit::NSImageFromName(name), true);
}

rendo::Ref<NSImage> NSImage::withPath(const rendo::String& path) {
    id url = objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                            Foundation::NSString(path), BOOL(NO));
    id image =
        objc::send<id>(objc::send<id>(AppKit::NSImageClass, "alloc"_sel), "initWithContentsOfURL:"_sel, url);
    return image ? rendo::New<NSImage>(image, false) : nullptr;
}

} // namespace bridge
