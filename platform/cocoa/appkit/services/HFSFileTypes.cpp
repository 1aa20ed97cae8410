#include "platform/cocoa/appkit/services/HFSFileTypes.h"

#include "platform/cocoa/foundation/NSStringQt.h"

#include <QString>

id NSFileTypeForHFSTypeCode(OSType hfsFileTypeCode) {
    QString text(u'\'');
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar::fromLatin1(static_cast<char>((hfsFileTypeCode >> shift) & 0xFF));
    text += u'\'';
    return cocoa::fromQString(text);
}
