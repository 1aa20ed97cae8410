#pragma once

// NSImages for the rest of the system: by name, path or AppKit constant, SF Symbols with a fallback,
// system icons of file types, classic type codes and applications, images read from files, and new
// images made from old ones. Images are ids; none of them is owned by the caller (each is
// autoreleased or AppKit's), so a caller that keeps one retains it. Main thread only.
//
// Several operations have an older and a newer name; both run the same steps.

#include "bridge/core/AppKitImageClone.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/files/FolderItem.h"

namespace AppKit {

// Whether AppKit offers symbol images (the NSImage class answers "respondsToSelector:" for the symbol
// factory), asked on the first call of `available` and kept for the life of the object. Each symbol
// function keeps one of its own, so each decides once.
class SymbolImageAvailability {
public:
    bool available();
    // The symbol image of that name, nil for a name AppKit does not know; after `available` said True.
    id symbol(const rendo::String& symbolName, const rendo::String& description) const;

private:
    bool m_tested = false;
    SEL m_respondsToSelector = nullptr;
    SEL m_symbolSelector = nullptr;
    bool m_available = false;
};

// The first of these that gives an image: AppKit's named image; for a name starting with "/", the
// image file at that path; for a name holding "/", the file at that path inside the bundle's
// resources; the AppKit image-name constant of that name; the name without its first "ImageName"
// ("NSImageNameFolder" is "NSFolder"). nil when none does.
id NSImageFromName(const rendo::String& name);
id NSImage_withName(const rendo::String& name);

// Where AppKit has symbol images (asked once per function, and kept): the symbol, nil for one it
// does not know. Elsewhere the image of the fallback name.
id NSImageWithSymbolNameAndFallBack(const rendo::String& symbolName, const rendo::String& description,
                                    const rendo::String& fallbackName);
id NSImage_withSymbolNameAndFallBack(const rendo::String& symbolName, const rendo::String& description,
                                     const rendo::String& fallbackName);

// The icon of a classic four-character type code, given alone ("fldr") or between single quotes.
id NSImageForClassicIcon(const rendo::String& code);
id NSImage_withClassicIcon(const rendo::String& code);

// The workspace's icon of a file-name extension, a type identifier or an HFS type between quotes.
id NSImageForFileType(const rendo::String& type);

// The icon of the application with that bundle identifier; nil, after a log line, when none has it.
id NSImageForBundleIdentifier(const rendo::String& identifier);
id NSImage_withBundleIdentifier(const rendo::String& identifier);

// The image in the file; nil when it holds none. A Nil file raises NilObjectException.
id NSImageFromFile(const rendo::Ref<rendo::FolderItem>& file);
// The image in the file at the POSIX path; nil when it holds none.
id NSImage_withPath(const rendo::String& path);

// Fits the image's own size into width × height, keeping its aspect ratio; small images grow. A zero
// or negative size of either the image or the box raises InvalidArgumentException, as it has no
// fitting size.
void NSImageScaleToSize(id image, double width, double height);
// The image's silhouette in the colour (an NSColor): covered pixels take the colour with their own
// opacity, transparent pixels stay transparent.
id NSImageColorize(id image, id color);
// The image with the overlay drawn over it, stretched to the image's whole area.
id NSImage_stamp(id image, id overlay);

} // namespace AppKit
