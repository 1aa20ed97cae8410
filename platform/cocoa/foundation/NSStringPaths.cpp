// NSString's path methods. Paths are plain text split at "/": nothing here touches the file system
// except the home-folder look-up of `stringByExpandingTildeInPath`.

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace cocoa::detail {

namespace {

const QChar kSlash = u'/';

// Removes trailing slashes, keeping a lone "/".
QString withoutTrailingSlashes(QString path) {
    while (path.size() > 1 && path.endsWith(kSlash))
        path.chop(1);
    return path;
}

// Runs of slashes become one, and a trailing slash goes.
QString tidied(const QString& path) {
    QString result;
    result.reserve(path.size());
    for (QChar c : path)
        if (c != kSlash || !result.endsWith(kSlash))
            result.append(c);
    return withoutTrailingSlashes(result);
}

QString lastComponent(const QString& path) {
    QString trimmed = withoutTrailingSlashes(path);
    if (trimmed == kSlash)
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(kSlash) + 1);
}

// Index of the dot that starts the extension of `trimmed`'s last component, or -1. A name that
// starts with its only dot (".profile") has no extension.
qsizetype extensionDot(const QString& trimmed) {
    qsizetype nameStart = trimmed.lastIndexOf(kSlash) + 1;
    qsizetype dot = trimmed.lastIndexOf(u'.');
    return dot > nameStart ? dot : -1;
}

QString pathExtension(const QString& path) {
    QString trimmed = withoutTrailingSlashes(path);
    qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? QString() : trimmed.mid(dot + 1);
}

QString deletingExtension(const QString& path) {
    QString trimmed = withoutTrailingSlashes(path);
    qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? trimmed : trimmed.left(dot);
}

QString deletingLastComponent(const QString& path) {
    QString trimmed = withoutTrailingSlashes(path);
    qsizetype slash = trimmed.lastIndexOf(kSlash);
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QString(kSlash);
    return tidied(trimmed.left(slash));
}

QString appendingComponent(const QString& path, const QString& component) {
    if (path.isEmpty())
        return tidied(component);
    return tidied(component.isEmpty() ? path : path + kSlash + component);
}

// No extension can go on an empty path or on "/"; an extension holding a slash is not one.
std::optional<QString> appendingExtension(const QString& path, const QString& extension) {
    QString trimmed = withoutTrailingSlashes(path);
    if (trimmed.isEmpty() || trimmed == kSlash || extension.contains(kSlash))
        return std::nullopt;
    return extension.isEmpty() ? trimmed : trimmed + u'.' + extension;
}

// "/" stands first for an absolute path and last for a path that ends with a slash.
QStringList pathComponents(const QString& path) {
    QStringList parts = path.split(kSlash, Qt::SkipEmptyParts);
    if (path.startsWith(kSlash))
        parts.prepend(QString(kSlash));
    if (path.endsWith(kSlash) && parts.size() > 1)
        parts.append(QString(kSlash));
    return parts;
}

std::optional<QString> homeOf(const QString& user) {
    if (user.isEmpty()) {
        if (const char* home = std::getenv("HOME"); home && *home)
            return QString::fromUtf8(home);
    }
    QByteArray name = user.isEmpty() ? QByteArray() : user.toUtf8();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (user.isEmpty())
        getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    else
        getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found);
    if (!found || !found->pw_dir)
        return std::nullopt;
    return QString::fromUtf8(found->pw_dir);
}

// "~" and "~user" at the start become that home folder; an unknown user leaves the path as it is.
QString expandingTilde(const QString& path) {
    if (!path.startsWith(u'~'))
        return path;
    qsizetype slash = path.indexOf(kSlash);
    QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    std::optional<QString> home = homeOf(user);
    if (!home)
        return path;
    return tidied(slash < 0 ? *home : *home + path.mid(slash));
}

id makeStringList(const QStringList& parts) {
    std::vector<id> strings;
    for (const QString& part : parts)
        strings.push_back(makeString(part));
    return makeNSArray(strings);
}

} // namespace

void addPathMethods(objc::ClassBuilder& builder) {
    builder
        .method("lastPathComponent", [](id self, SEL) { return makeString(lastComponent(stringText(self))); })
        .method("pathExtension", [](id self, SEL) { return makeString(pathExtension(stringText(self))); })
        .method("stringByDeletingPathExtension",
                [](id self, SEL) { return makeString(deletingExtension(stringText(self))); })
        .method("stringByDeletingLastPathComponent",
                [](id self, SEL) { return makeString(deletingLastComponent(stringText(self))); })
        .method("stringByAppendingPathComponent:",
                [](id self, SEL cmd, id component) {
                    return makeString(
                        appendingComponent(stringText(self), stringArgument(component, self, cmd)));
                })
        .method("stringByAppendingPathExtension:",
                [](id self, SEL cmd, id extension) {
                    auto path = appendingExtension(stringText(self), stringArgument(extension, self, cmd));
                    return path ? makeString(*path) : nil;
                })
        .method("pathComponents",
                [](id self, SEL) { return makeStringList(pathComponents(stringText(self))); })
        .method("stringByExpandingTildeInPath",
                [](id self, SEL) { return makeString(expandingTilde(stringText(self))); });
}

} // namespace cocoa::detail
