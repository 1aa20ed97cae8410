#pragma once

// Uniform type identifiers of image files and the Qt formats that read and write them.

#include "platform/objc/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cocoa::imageio {

// The Qt format of a type; empty when there is none.
QByteArray qtFormatOfType(const QString& uti);
// The type of a Qt format; empty when there is none.
QString typeOfQtFormat(const QByteArray& format);

QStringList readableTypes();
QStringList writableTypes();

// A new NSArray of the types, owned by the caller.
id newTypeArray(const QStringList& types);

} // namespace cocoa::imageio
