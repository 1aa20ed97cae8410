#include "bridge/appkit/AppKitImages.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/FrameworkConstants.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/services/HFSFileTypes.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/core/TypeCodes.h"
#include "platform/rendo/system/System.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace AppKit {

namespace {

using Foundation::NSRect;
using Foundation::NSSize;

using ImageByName = id (*)(const rendo::String&);

id imageNamed(id name) {
    return objc::send<id>(NSImageClass, "imageNamed:"_sel, name);
}

id autoreleased(id object) {
    return objc::send<id>(object, "autorelease"_sel);
}

id fileURL(const rendo::String& path) {
    return objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                          Foundation::NSString(path), BOOL(NO));
}

// An autoreleased image read from the URL's file; nil when it holds none.
id imageWithContentsOfURL(id url) {
    return autoreleased(
        objc::send<id>(objc::send<id>(NSImageClass, "alloc"_sel), "initWithContentsOfURL:"_sel, url));
}

rendo::String resourcePath() {
    id bundle = objc::send<id>(Foundation::NSBundleClass(), "mainBundle"_sel);
    return Foundation::textOf(objc::send<id>(bundle, "resourcePath"_sel));
}

// An absolute path as it is, a relative one inside the bundle's resources; nil for a plain name,
// which names no file.
id imageFromPathName(const rendo::String& name) {
    const std::string& bytes = name.bytes();
    if (bytes.starts_with('/'))
        return NSImage_withPath(name);
    if (bytes.find('/') != std::string::npos)
        return NSImage_withPath(resourcePath() + "/" + name);
    return nil;
}

// The image of an AppKit image-name constant ("NSImageNameFolder"), or of its value spelled out
// where AppKit does not export the constant. Only image-name constants are read: AppKit's other
// data symbols include numbers (font weights), which must never be taken for an object.
id imageNamedByConstant(const rendo::String& name) {
    if (name.bytes().starts_with("NSImageName"))
        if (auto* constant = static_cast<id*>(KIVO::constantPointer(name, "AppKit")))
            return imageNamed(*constant);
    return imageNamed(Foundation::NSString(rendo::Replace(name, "ImageName", "")));
}

id imageByName(const rendo::String& name) {
    if (id image = imageNamed(Foundation::NSString(name)))
        return image;
    if (id image = imageFromPathName(name))
        return image;
    return imageNamedByConstant(name);
}

id symbolOrFallback(SymbolImageAvailability& availability, const rendo::String& symbolName,
                    const rendo::String& description, const rendo::String& fallbackName, ImageByName byName) {
    if (!availability.available())
        return byName(fallbackName);
    return availability.symbol(symbolName, description);
}

id classicIcon(const rendo::String& code) {
    const std::string& bytes = code.bytes();
    const bool quoted = bytes.size() >= 2 && bytes.front() == '\'' && bytes.back() == '\'';
    if (quoted)
        return NSImageForFileType(code);
    return NSImageForFileType(Foundation::textOf(NSFileTypeForHFSTypeCode(rendo::StringToOSType(code))));
}

id applicationIcon(const rendo::String& identifier, const char* functionName) {
    id url = objc::send<id>(NSWorkspaceSharedWorkspace, "URLForApplicationWithBundleIdentifier:"_sel,
                            Foundation::NSString(identifier));
    if (!url) {
        rendo::System::DebugLog(rendo::String(functionName) + " no URL for the bundleIdentifier: \"" +
                                identifier + "\".");
        return nil;
    }
    return objc::send<id>(NSWorkspaceSharedWorkspace, "iconForFile:"_sel, objc::send<id>(url, "path"_sel));
}

NSSize sizeOf(id image) {
    return objc::send<NSSize>(image, "size"_sel);
}

bool isFittable(double length) {
    return std::isfinite(length) && length > 0;
}

void drawImage(id image, NSRect destination, NSRect source, ::NSCompositingOperation operation) {
    objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, destination, source, operation,
                     CGFloat(1.0));
}

// Keeps the image's focus locked for the scope, so a drawing step that raises still gives the
// graphics context back.
class FocusLock {
public:
    explicit FocusLock(id image)
        : m_image(image) {
        objc::send<void>(m_image, "lockFocus"_sel);
    }
    ~FocusLock() { objc::send<void>(m_image, "unlockFocus"_sel); }
    FocusLock(const FocusLock&) = delete;
    FocusLock& operator=(const FocusLock&) = delete;

private:
    id m_image;
};

// A new autoreleased image of the source's size, drawn by `draw` into the rectangle of that size.
id drawnImage(id source, const std::function<void(NSRect)>& draw) {
    const NSSize size = sizeOf(source);
    id image =
        autoreleased(objc::send<id>(objc::send<id>(NSImageClass, "alloc"_sel), "initWithSize:"_sel, size));
    FocusLock focus(image);
    draw(Foundation::NSMakeRect(0, 0, size.width, size.height));
    return image;
}

} // namespace

bool SymbolImageAvailability::available() {
    if (!m_tested) {
        m_respondsToSelector = "respondsToSelector:"_sel;
        m_symbolSelector = NSSelectorFromString("imageWithSystemSymbolName:accessibilityDescription:");
        m_available = objc_msgSend<BOOL>(NSImageClass, m_respondsToSelector, m_symbolSelector) == YES;
        m_tested = true;
    }
    return m_available;
}

id SymbolImageAvailability::symbol(const rendo::String& symbolName, const rendo::String& description) const {
    return objc_msgSend<id>(NSImageClass, m_symbolSelector, Foundation::NSString(symbolName),
                            Foundation::NSString(description));
}

id NSImageFromName(const rendo::String& name) {
    return imageByName(name);
}

id NSImage_withName(const rendo::String& name) {
    return imageByName(name);
}

id NSImageWithSymbolNameAndFallBack(const rendo::String& symbolName, const rendo::String& description,
                                    const rendo::String& fallbackName) {
    static SymbolImageAvailability s_availability;
    return symbolOrFallback(s_availability, symbolName, description, fallbackName, &NSImageFromName);
}

id NSImage_withSymbolNameAndFallBack(const rendo::String& symbolName, const rendo::String& description,
                                     const rendo::String& fallbackName) {
    static SymbolImageAvailability s_availability;
    return symbolOrFallback(s_availability, symbolName, description, fallbackName, &NSImage_withName);
}

id NSImageForClassicIcon(const rendo::String& code) {
    return classicIcon(code);
}

id NSImage_withClassicIcon(const rendo::String& code) {
    return classicIcon(code);
}

id NSImageForFileType(const rendo::String& type) {
    return objc::send<id>(NSWorkspaceSharedWorkspace, "iconForFileType:"_sel, Foundation::NSString(type));
}

id NSImageForBundleIdentifier(const rendo::String& identifier) {
    return applicationIcon(identifier, "AppKit.NSImageForBundleIdentifier");
}

id NSImage_withBundleIdentifier(const rendo::String& identifier) {
    return applicationIcon(identifier, "AppKit.NSImage_withBundleIdentifier");
}

id NSImageFromFile(const rendo::Ref<rendo::FolderItem>& file) {
    return imageWithContentsOfURL(KIVO::NSURL(file));
}

id NSImage_withPath(const rendo::String& path) {
    id url = fileURL(path);
    return url ? imageWithContentsOfURL(url) : nil;
}

void NSImageScaleToSize(id image, double width, double height) {
    const NSSize size = sizeOf(image);
    if (!isFittable(size.width) || !isFittable(size.height) || !isFittable(width) || !isFittable(height))
        throw rendo::InvalidArgumentException("AppKit.NSImageScaleToSize cannot fit an image of " +
                                              rendo::Str(size.width) + " x " + rendo::Str(size.height) +
                                              " into " + rendo::Str(width) + " x " + rendo::Str(height) +
                                              ": every length must be above zero.");
    const double factor = std::min(width / size.width, height / size.height);
    objc::send<void>(image, "setSize:"_sel,
                     Foundation::NSMakeSize(size.width * factor, size.height * factor));
}

id NSImageColorize(id image, id color) {
    return drawnImage(image, [&](NSRect rect) {
        drawImage(image, rect, rect, NSCompositingOperationCopy);
        objc::send<void>(color, "set"_sel);
        NSRectFillUsingOperation(rect, NSCompositingOperationSourceAtop);
    });
}

id NSImage_stamp(id image, id overlay) {
    return drawnImage(image, [&](NSRect rect) {
        drawImage(image, rect, rect, NSCompositingOperationCopy);
        const NSSize overlaySize = sizeOf(overlay);
        drawImage(overlay, rect, Foundation::NSMakeRect(0, 0, overlaySize.width, overlaySize.height),
                  NSCompositingOperationSourceOver);
    });
}

} // namespace AppKit
