#include "platform/cocoa/foundation/system/detail/FileErrors.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace cocoa::detail {

namespace {

struct ErrorText {
    NSInteger code;
    const char16_t* text; // %1 is the item's name
};

const ErrorText kTexts[] = {
    { NSFileNoSuchFileError, u"The file \u201c%1\u201d doesn\u2019t exist." },
    { NSFileReadUnknownError, u"The file \u201c%1\u201d couldn\u2019t be opened." },
    { NSFileReadNoPermissionError,
      u"The file \u201c%1\u201d couldn\u2019t be opened because you don\u2019t have permission to view it." },
    { NSFileReadCorruptFileError,
      u"The file \u201c%1\u201d couldn\u2019t be opened because it isn\u2019t in the correct format." },
    { NSFileReadNoSuchFileError,
      u"The file \u201c%1\u201d couldn\u2019t be opened because there is no such file." },
    { NSFileReadUnsupportedSchemeError, u"The file \u201c%1\u201d couldn\u2019t be opened because the "
                                        u"specified URL type isn\u2019t supported." },
    { NSFileWriteUnknownError, u"The file \u201c%1\u201d couldn\u2019t be saved." },
    { NSFileWriteNoPermissionError, u"You don\u2019t have permission to save the file \u201c%1\u201d." },
    { NSFileWriteFileExistsError,
      u"The file \u201c%1\u201d couldn\u2019t be saved because a file with the same name already exists." },
    { NSFileWriteOutOfSpaceError,
      u"The file \u201c%1\u201d couldn\u2019t be saved because there isn\u2019t enough space." },
    { NSFileWriteVolumeReadOnlyError,
      u"The file \u201c%1\u201d couldn\u2019t be saved because the volume is read only." },
    { NSFeatureUnsupportedError,
      u"The file \u201c%1\u201d couldn\u2019t be changed because the operation isn\u2019t supported." },
};

NSInteger readCode(int posixError) {
    switch (posixError) {
    case ENOENT:
    case ENOTDIR:
        return NSFileReadNoSuchFileError;
    case EACCES:
    case EPERM:
        return NSFileReadNoPermissionError;
    default:
        return NSFileReadUnknownError;
    }
}

NSInteger writeCode(FileAccess access, int posixError) {
    switch (posixError) {
    case ENOENT:
    case ENOTDIR:
        return NSFileNoSuchFileError;
    case EACCES:
    case EPERM:
        return NSFileWriteNoPermissionError;
    case EEXIST:
    case ENOTEMPTY:
        return access == FileAccess::Write ? NSFileWriteFileExistsError : NSFileWriteUnknownError;
    case ENOSPC:
    case EDQUOT:
        return NSFileWriteOutOfSpaceError;
    case EROFS:
        return NSFileWriteVolumeReadOnlyError;
    default:
        return NSFileWriteUnknownError;
    }
}

QString textFor(NSInteger code, const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = path;
    for (const ErrorText& entry : kTexts)
        if (entry.code == code)
            return QString::fromUtf16(entry.text).arg(name);
    return QString::fromUtf16(u"The operation couldn\u2019t be completed.");
}

id makeError(NSInteger code, const QString& path, id underlying) {
    id info = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(info, "setObject:forKey:"_sel, fromQString(textFor(code, path)),
                     makeNSString("NSLocalizedDescription"));
    objc::send<void>(info, "setObject:forKey:"_sel, fromQString(path), makeNSString("NSFilePath"));
    if (underlying)
        objc::send<void>(info, "setObject:forKey:"_sel, underlying, makeNSString("NSUnderlyingError"));
    return objc::send<id>(requireClass("NSError"), "errorWithDomain:code:userInfo:"_sel,
                          makeNSString("NSCocoaErrorDomain"), code, info);
}

} // namespace

id fileError(FileAccess access, int posixError, const QString& path) {
    id underlying = objc::send<id>(requireClass("NSError"), "errorWithDomain:code:userInfo:"_sel,
                                   makeNSString("NSPOSIXErrorDomain"), NSInteger(posixError),
                                   makeNSDictionary({ { makeNSString("NSLocalizedDescription"),
                                                        makeNSString(std::strerror(posixError)) } }));
    NSInteger code = access == FileAccess::Read ? readCode(posixError) : writeCode(access, posixError);
    return makeError(code, path, underlying);
}

id cocoaFileError(NSInteger code, const QString& path) {
    return makeError(code, path, nil);
}

} // namespace cocoa::detail
