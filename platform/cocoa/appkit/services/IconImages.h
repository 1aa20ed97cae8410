#pragma once

// File and type icons from the freedesktop icon theme, and the NSImages made of them. Icon names
// come from the shared MIME database (the type's icon, then its generic icon); folders, bundles and
// desktop entries have names of their own, and the classic four-character type codes are AppKit's
// (NamedImages.h). Where Qt knows no icon theme (offscreen, a bare X session) the first installed of
// Adwaita, breeze and hicolor becomes the theme. Thread-safe: the icon generator of a worker thread
// asks for file icons too.

#include "platform/objc/Types.h"

#include <QIcon>
#include <QString>

#include <string>

namespace cocoa::services {

// Where the icon theme comes from. Qt learns where themes live, and which one the desktop uses, from
// a platform theme; without one (offscreen, a bare X session) it looks nowhere and finds no icon.
// Then the freedesktop folders become the places themes are looked for in and the first installed of
// the usual themes is used. Cheap: it reads settings and checks a few index files; until a theme is
// known it tries again on each call, as the data folders may be set later. The icon look-ups here call
// it; the application's start calls it for AppKit's named images and symbols.
void useDesktopIconTheme();

// The icon of what is at `path`: a folder's, an application bundle's own, a desktop entry's
// application icon, else the icon of the file's type. A missing file has the generic document icon.
QIcon iconForPath(const QString& path);
// The icon of a type given as a file-name extension ("txt"), a type identifier ("public.folder")
// or a classic type code between single quotes ("'fold'").
QIcon iconForType(const QString& type);
// An application bundle's own icon (CFBundleIconFile in its resources, named with or without its
// image file's extension), else the desktop's icon of a program.
QIcon bundleIcon(const QString& path);
// The icon drawn at every size a window manager asks for (16 to 256 pixels square), for a window's
// icon: X11 hands the window manager one image for each size the icon lists, and an icon of one
// image or of none (a drawing) would list one or a guessed few.
QIcon windowIcon(const QIcon& icon);
// A theme icon by name, or the image file at an absolute path; null when neither gives one.
QIcon namedIcon(const QString& nameOrPath);

// The folder that stands for macOS's folder of document-type icons
// ("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources"): $KIVO_CORETYPES_RESOURCES
// when it is set, else the icon theme's "mimetypes" folder of its largest bitmap size ("512x512");
// empty when there is no theme or it has no such folder.
std::string coreTypesResourcesFolder();

// An autoreleased NSImage of 32 by 32 points that renders the icon at the size it is drawn; nil for
// a null icon.
id makeIconImage(const QIcon& icon);

} // namespace cocoa::services
