// NSURL: a URL string with its parts, and for file URLs the file-system path. A URL never changes
// after it was made; the path methods make new URLs.
//
// File reference URLs ("file:///.file/id=<device>.<inode>/") remember the file's identity, the
// folder it was in and a path-only descriptor of the file: they follow the file through a change of
// name and a move anywhere on its volume (the descriptor names its current path), which is what a
// document window needs of them. A deleted file is lost (its path is nil). Where no descriptor could
// be had, only the first folder is searched.
//
// Resource values are read fresh from the file system on every request (ResourceValues.cpp).

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/ResourceValues.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QUrl>

#include <cctype>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cocoa::detail {

namespace {

// An O_PATH descriptor: it reads and writes nothing, but the kernel keeps the path it names current
// while the file is renamed or moved.
class PathDescriptor {
public:
    explicit PathDescriptor(int fd)
        : m_fd(fd) {}
    ~PathDescriptor() { ::close(m_fd); }
    PathDescriptor(const PathDescriptor&) = delete;
    PathDescriptor& operator=(const PathDescriptor&) = delete;

    // Where the file is now; empty when that cannot be read.
    QString currentPath() const {
        char target[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(m_fd);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        return length > 0 && length < ssize_t(sizeof target)
                   ? QFile::decodeName(QByteArray(target, int(length)))
                   : QString();
    }

private:
    int m_fd;
};

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    QString folder;                                   // where the file was when the reference was made
    std::shared_ptr<const PathDescriptor> descriptor; // null when none could be opened
};

struct URLStorage {
    QString string; // absoluteString
    QUrl url;
    bool isFile = false;
    QString path; // file URLs: the path without a trailing slash (except "/")
    std::optional<FileIdentity> reference;
    QByteArray fileSystemRepresentation;
};

objc::Ivars<URLStorage> s_url;

Class urlClass() {
    static Class cls = requireClass("NSURL");
    return cls;
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString absolutePath(const QString& path) {
    return path.startsWith(u'/') ? path : QDir::current().absoluteFilePath(path);
}

// RFC 3986 characters and well-formed percent escapes; Foundation refuses a string with anything
// else (blanks, quotes, braces) instead of guessing.
bool isValidURLText(const QString& text) {
    static const QString allowed = QStringLiteral("-._~:/?#[]@!$&'()*+,;=%");
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || allowed.contains(c)))
            return false;
        if (c == u'%' &&
            (i + 2 >= text.size() || !isxdigit(text[i + 1].unicode()) || !isxdigit(text[i + 2].unicode())))
            return false;
    }
    return !text.isEmpty();
}

void setFilePath(URLStorage& storage, const QString& path) {
    storage.isFile = true;
    storage.path = withoutTrailingSlash(path);
    storage.fileSystemRepresentation = QFile::encodeName(storage.path);
}

id initFileURL(id self, const QString& path, bool isDirectory) {
    URLStorage& storage = s_url(self);
    setFilePath(storage, absolutePath(path.isEmpty() ? QStringLiteral(".") : path));
    storage.url = QUrl::fromLocalFile(storage.path);
    storage.string = storage.url.toString(QUrl::FullyEncoded);
    if ((isDirectory || path.endsWith(u'/')) && !storage.string.endsWith(u'/'))
        storage.string += u'/';
    return self;
}

bool isDirectoryOnDisk(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString stringArgument(id string, id self, SEL cmd) {
    if (!string)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "nil string parameter");
    return toQString(string);
}

id initWithString(id self, SEL cmd, id string) {
    QString text = stringArgument(string, self, cmd);
    if (!isValidURLText(text)) {
        objc_release(self);
        return nil;
    }
    URLStorage& storage = s_url(self);
    storage.string = text;
    storage.url = QUrl(text);
    if (storage.url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0)
        setFilePath(storage, storage.url.toLocalFile());
    return self;
}

// --- paths --------------------------------------------------------------------------------------

// The path of any URL: a file URL's own, else the decoded path of the URL without a trailing slash.
QString pathOf(id self) {
    const URLStorage& storage = s_url(self);
    if (storage.reference)
        return filePathOf(self);
    if (storage.isFile)
        return storage.path;
    return withoutTrailingSlash(storage.url.path(QUrl::FullyDecoded));
}

// A URL like `self` with another path.
id withPath(id self, const QString& path, bool isDirectory) {
    const URLStorage& storage = s_url(self);
    if (storage.isFile)
        return makeFileURL(path, isDirectory);
    QUrl url = storage.url;
    url.setPath(path.isEmpty() && isDirectory
                    ? QStringLiteral("/")
                    : path + (isDirectory && !path.endsWith(u'/') ? QStringLiteral("/") : QString()));
    return newAutoreleased(urlClass(), "initWithString:", fromQString(url.toString(QUrl::FullyEncoded)));
}

id stringPathMessage(id self, const char* selector) {
    return objc::send<id>(fromQString(pathOf(self)), selector);
}

QString appendedPath(id self, id component) {
    return toQString(
        objc::send<id>(fromQString(pathOf(self)), "stringByAppendingPathComponent:"_sel, component));
}

// Without a word on it, a file URL asks the file system whether the new path is a folder.
id urlByAppendingComponent(id self, SEL, id component) {
    QString path = appendedPath(self, component);
    return withPath(self, path, s_url(self).isFile && isDirectoryOnDisk(path));
}

id urlByDeletingLastComponent(id self, SEL) {
    return withPath(self, toQString(stringPathMessage(self, "stringByDeletingLastPathComponent")), true);
}

id withPathMessage(id self, const char* selector, id argument = nil) {
    QString path = toQString(argument ? objc::send<id>(fromQString(pathOf(self)), selector, argument)
                                      : stringPathMessage(self, selector));
    return withPath(self, path, false);
}

id resolvingSymlinks(id self, SEL) {
    if (!s_url(self).isFile)
        return self;
    QString canonical = QFileInfo(pathOf(self)).canonicalFilePath();
    return canonical.isEmpty() ? self : makeFileURL(canonical, isDirectoryOnDisk(canonical));
}

id standardizingPath(id self, SEL) {
    if (!s_url(self).isFile)
        return self;
    return makeFileURL(QDir::cleanPath(pathOf(self)), s_url(self).string.endsWith(u'/'));
}

// --- file references ----------------------------------------------------------------------------

std::optional<FileIdentity> identityOf(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // The identity is read from the descriptor itself, so a file swapped in between cannot give the
    // reference one file's number and another file's descriptor.
    const int fd = ::open(encoded.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    auto descriptor = fd >= 0 ? std::make_shared<const PathDescriptor>(fd) : nullptr;
    struct stat info {};
    if ((fd >= 0 ? ::fstat(fd, &info) : ::lstat(encoded.constData(), &info)) != 0)
        return std::nullopt;
    return FileIdentity { info.st_dev, info.st_ino, QFileInfo(path).absolutePath(), std::move(descriptor) };
}

bool isSameFile(const QString& path, const FileIdentity& identity) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_dev == identity.device &&
           info.st_ino == identity.inode;
}

// Where the file is now: its first path if it is still there, else the path its descriptor names,
// else the entry of its first folder that is the same file.
QString locate(const URLStorage& storage) {
    if (isSameFile(storage.path, *storage.reference))
        return storage.path;
    if (const auto& descriptor = storage.reference->descriptor) {
        QString current = descriptor->currentPath();
        if (!current.isEmpty() && isSameFile(current, *storage.reference))
            return current;
    }
    QDirIterator entries(storage.reference->folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        QString candidate = entries.next();
        if (isSameFile(candidate, *storage.reference))
            return candidate;
    }
    return {};
}

id fileReferenceURL(id self, SEL) {
    const URLStorage& storage = s_url(self);
    if (storage.reference)
        return self;
    auto identity = storage.isFile ? identityOf(storage.path) : std::nullopt;
    if (!identity)
        return nil;
    id reference = objc::send<id>(urlClass(), "alloc"_sel);
    URLStorage& made = s_url(reference);
    made.reference = identity;
    setFilePath(made, storage.path);
    made.string = QStringLiteral("file:///.file/id=%1.%2/").arg(identity->device).arg(identity->inode);
    made.url = QUrl(made.string);
    return objc_autorelease(reference);
}

id filePathURL(id self, SEL) {
    const URLStorage& storage = s_url(self);
    if (!storage.reference)
        return storage.isFile ? self : nil;
    QString path = locate(storage);
    return path.isEmpty() ? nil : makeFileURL(path, isDirectoryOnDisk(path));
}

// --- resources ----------------------------------------------------------------------------------

// The path resource requests examine; nil and the error for URLs that name no reachable file.
QString resourcePath(id self, id* error) {
    QString path = filePathOf(self);
    const URLStorage& storage = s_url(self);
    if (path.isNull())
        report(error, storage.isFile ? cocoaFileError(NSFileReadNoSuchFileError, storage.path)
                                     : cocoaFileError(NSFileReadUnsupportedSchemeError, storage.string));
    return path;
}

BOOL getResourceValueForKey(id self, SEL, id* value, id key, id* error) {
    if (value)
        *value = nil;
    QString path = resourcePath(self, error);
    id found = nil;
    if (path.isNull() || !resourceValue(path, key, &found, error))
        return NO;
    if (value)
        *value = found;
    return YES;
}

id resourceValuesForKeys(id self, SEL, id keys, id* error) {
    QString path = resourcePath(self, error);
    return path.isNull() ? nil : resourceValues(path, keys, error);
}

BOOL setResourceValueForKey(id self, SEL, id value, id key, id* error) {
    QString path = resourcePath(self, error);
    return !path.isNull() && setResourceValue(path, value, key, error) ? YES : NO;
}

BOOL checkReachable(id self, SEL, id* error) {
    QString path = resourcePath(self, error);
    if (path.isNull())
        return NO;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return fail(error, fileError(FileAccess::Read, errno, path), NO);
    return YES;
}

id resolvingAlias(id, SEL cmd, id url, NSUInteger, id* error) {
    requireArgument(url, urlClass(), cmd);
    QString path = filePathOf(url);
    if (path.isNull())
        return fail(error, cocoaFileError(NSFileReadUnsupportedSchemeError, s_url(url).string), nil);
    QFileInfo item(path);
    if (!item.isSymLink())
        return item.exists() ? url : fail(error, cocoaFileError(NSFileReadNoSuchFileError, path), nil);
    QString target = item.canonicalFilePath();
    if (target.isEmpty())
        return fail(error, cocoaFileError(NSFileReadNoSuchFileError, item.symLinkTarget()), nil);
    return makeFileURL(target, isDirectoryOnDisk(target));
}

// --- the class ----------------------------------------------------------------------------------

BOOL isEqualURL(id self, SEL, id other) {
    return other && isKind(other, urlClass()) && s_url(self).string == s_url(other).string ? YES : NO;
}

id port(id self, SEL) {
    int number = s_url(self).url.port();
    return number < 0 ? nil : makeNSNumber(number);
}

// nil only for a file reference whose file is gone.
id path(id self, SEL) {
    QString path = pathOf(self);
    return s_url(self).reference && path.isNull() ? nil : fromQString(path);
}

void addPathMethods(objc::ClassBuilder& builder) {
    builder.method("path", &path)
        .method("lastPathComponent",
                [](id self, SEL) { return stringPathMessage(self, "lastPathComponent"); })
        .method("pathExtension", [](id self, SEL) { return stringPathMessage(self, "pathExtension"); })
        .method("pathComponents", [](id self, SEL) { return stringPathMessage(self, "pathComponents"); })
        .method("URLByAppendingPathComponent:", &urlByAppendingComponent)
        .method("URLByAppendingPathComponent:isDirectory:",
                [](id self, SEL, id component, BOOL isDirectory) {
                    return withPath(self, appendedPath(self, component), isDirectory);
                })
        .method("URLByDeletingLastPathComponent", &urlByDeletingLastComponent)
        .method("URLByAppendingPathExtension:",
                [](id self, SEL, id extension) {
                    return withPathMessage(self, "stringByAppendingPathExtension:", extension);
                })
        .method("URLByDeletingPathExtension",
                [](id self, SEL) { return withPathMessage(self, "stringByDeletingPathExtension"); })
        .method("URLByResolvingSymlinksInPath", &resolvingSymlinks)
        .method("URLByStandardizingPath", &standardizingPath)
        .method("fileSystemRepresentation", [](id self, SEL) {
            const URLStorage& storage = s_url(self);
            return storage.isFile ? storage.fileSystemRepresentation.constData() : nullptr;
        });
}

void addURLResourceMethods(objc::ClassBuilder& builder) {
    builder.method("getResourceValue:forKey:error:", &getResourceValueForKey)
        .method("resourceValuesForKeys:error:", &resourceValuesForKeys)
        .method("setResourceValue:forKey:error:", &setResourceValueForKey)
        .method("checkResourceIsReachableAndReturnError:", &checkReachable)
        .method("removeAllCachedResourceValues", [](id, SEL) {})
        .method("fileReferenceURL", &fileReferenceURL)
        .method("filePathURL", &filePathURL)
        .method("isFileReferenceURL", [](id self, SEL) { return BOOL(s_url(self).reference.has_value()); })
        .classMethod("URLByResolvingAliasFileAtURL:options:error:", &resolvingAlias);
}

} // namespace

void registerURLClass() {
    objc::ClassBuilder builder("NSURL", "NSObject");
    builder.storage(s_url)
        .conforms("NSCopying")
        .classMethod("fileURLWithPath:isDirectory:",
                     [](id cls, SEL, id path, BOOL isDirectory) {
                         return newAutoreleased(cls, "initFileURLWithPath:isDirectory:", path, isDirectory);
                     })
        .classMethod("fileURLWithPath:",
                     [](id cls, SEL, id path) { return newAutoreleased(cls, "initFileURLWithPath:", path); })
        .classMethod("URLWithString:",
                     [](id cls, SEL, id string) { return newAutoreleased(cls, "initWithString:", string); })
        .method("initFileURLWithPath:isDirectory:",
                [](id self, SEL cmd, id path, BOOL isDirectory) {
                    return initFileURL(self, stringArgument(path, self, cmd), isDirectory);
                })
        .method("initFileURLWithPath:",
                [](id self, SEL cmd, id path) {
                    QString text = stringArgument(path, self, cmd);
                    return initFileURL(self, text, isDirectoryOnDisk(absolutePath(text)));
                })
        .method("initWithString:", &initWithString)
        .method("absoluteString", [](id self, SEL) { return fromQString(s_url(self).string); })
        .method("relativeString", [](id self, SEL) { return fromQString(s_url(self).string); })
        .method("description", [](id self, SEL) { return fromQString(s_url(self).string); })
        .method("absoluteURL", [](id self, SEL) { return self; })
        .method("isFileURL", [](id self, SEL) { return BOOL(s_url(self).isFile); })
        .method("hasDirectoryPath", [](id self, SEL) { return BOOL(s_url(self).string.endsWith(u'/')); })
        .method("scheme", [](id self, SEL) { return fromQStringOrNil(s_url(self).url.scheme()); })
        .method("host", [](id self, SEL) { return fromQStringOrNil(s_url(self).url.host()); })
        .method("port", &port)
        .method("query",
                [](id self, SEL) { return fromQStringOrNil(s_url(self).url.query(QUrl::FullyEncoded)); })
        .method("fragment",
                [](id self, SEL) { return fromQStringOrNil(s_url(self).url.fragment(QUrl::FullyEncoded)); })
        .method("isEqual:", &isEqualURL)
        .method("hash", [](id self, SEL) { return static_cast<NSUInteger>(qHash(s_url(self).string)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); });
    addPathMethods(builder);
    addURLResourceMethods(builder);
    builder.registerClass();
}

id makeFileURL(const QString& path, bool isDirectory) {
    return objc_autorelease(initFileURL(objc::send<id>(urlClass(), "alloc"_sel), path, isDirectory));
}

QString filePathOf(id url) {
    if (!url || !isKind(url, urlClass()))
        return {};
    const URLStorage& storage = s_url(url);
    if (storage.reference)
        return locate(storage);
    return storage.isFile ? storage.path : QString();
}

} // namespace cocoa::detail
