#pragma once

// Icons of files and the remove icon. Main thread, but the thumbnail helpers, which the icon grid's
// worker uses too.

#include "bridge/core/Geometry.h"
#include "bridge/wrappers/NSImage.h"
#include "platform/objc/Types.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Picture.h"

namespace KIVO {

// The image that stands for the file, held by the current autorelease pool:
// - a file that does not exist: the icon of its name extension's type with the caution badge over it;
// - an image file: a thumbnail from ImageIO, turned upright by its orientation, `size` pixels at most
//   on its longer side and one point per pixel;
// - any other file, or an image without a thumbnail: the workspace's icon of the file.
// Never nil for an item; NilObjectException for Nil.
id IconAsNSImage(const rendo::Ref<rendo::FolderItem>& item, double size);

// Whether the workspace takes the file for an image ("public.image").
bool isImageFile(const rendo::FolderItem& item);
// ImageIO's thumbnail options: upright, made from the image when the file has none, at most
// `maxPixels` on the longer side, cached. Autoreleased.
id thumbnailOptions(double maxPixels);
// An autoreleased image of the thumbnail, one point per pixel, of the file's image closest to
// `wanted`; nil when ImageIO gives none.
id thumbnailOf(const rendo::FolderItem& item, Foundation::NSSize wanted, id options);
// The workspace's icon of the file.
id workspaceIconOf(const rendo::FolderItem& item);

// The remove symbol (a disc with a bar cut out of it) as a 14 × 14 picture with a 28 × 28 bitmap:
// opaque black for a template, else black at about 47 per cent opacity. Made on the first call and
// kept: every later call answers that picture, whatever it asks for.
rendo::Ref<rendo::Picture> iconRemoveFreestanding(bool asTemplate);
// The remove symbol as an image: the system symbol "minus.circle.fill" from macOS 11 on, else the
// drawn template picture marked as a template image. Kept once made; Nil (keeping nothing) when the
// system has no such symbol.
rendo::Ref<bridge::NSImage> iconRemoveFreestandingNSImage();

} // namespace KIVO
