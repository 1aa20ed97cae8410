#pragma once

// Image files in the formats Qt decodes itself (PNG, BMP, the portable maps, XBM, XPM) read with
// their format named. Qt's reader, left to find a file's format, first loads every image-format
// plug-in to ask whether it reads the file's suffix: at start-up that maps some twenty libraries and
// most of a megabyte before any image that needs one is read. Thread-safe.

#include <QImage>
#include <QString>

namespace cocoa::drawing {

// The image in a file: one whose suffix names a format Qt decodes itself is read as that format
// without asking the plug-ins; any other, or one whose content is not what its suffix says, is
// probed as Qt does. A null image when nothing could read it.
QImage readImageFile(const QString& path);

// The format of image data that names itself plainly: "png" for the PNG signature, "svg" for XML text
// with an <svg> element near its start; empty for anything else, which is left to Qt's probing.
QByteArray formatOfData(const QByteArray& bytes);

} // namespace cocoa::drawing
