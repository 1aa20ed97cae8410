#pragma once

// Reading a file that outside hands may have put in place (settings, documents, bundles): only a
// regular file is read, and only up to a size. The file is opened without blocking (a FIFO would
// otherwise wait for a writer) and checked on the descriptor that is read, so a name that points
// at a FIFO, a device such as /dev/zero or a folder is refused instead of hanging the process or
// filling its memory.

#include <QByteArray>
#include <QString>

namespace cocoa {

struct RegularFile {
    QByteArray bytes;
    // 0 once the bytes are read; otherwise errno of the failure: that of open() or read(), EISDIR for
    // a folder, EINVAL for any other file that is not a regular one, EFBIG for one above the size.
    int error = 0;
};

RegularFile readRegularFile(const QString& path, qint64 maximumSize);
// The same for `name` inside the open folder `folder` (a descriptor), never through a symbolic link
// (ELOOP): the files of a package are read inside it alone.
RegularFile readRegularFileAt(int folder, const QByteArray& name, qint64 maximumSize);

} // namespace cocoa
