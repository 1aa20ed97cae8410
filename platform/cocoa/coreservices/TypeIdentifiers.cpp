#include "platform/cocoa/coreservices/TypeIdentifiers.h"

#include "platform/cocoa/coreservices/TypeTable.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

#include <cerrno>
#include <sys/stat.h>

namespace cocoa::uti {

namespace {

constexpr QLatin1StringView kDynamicMIME("dyn.mime.");
constexpr QLatin1StringView kDynamicExtension("dyn.ext.");

QStringList words(const char* list) {
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

QString canonicalMIMEType(const QString& name) {
    QMimeType type = QMimeDatabase().mimeTypeForName(name);
    return type.isValid() ? type.name() : name.toLower();
}

// Each tag of the table once, to the first type that lists it.
struct TagIndex {
    QHash<QString, QString> byMIMEType;
    QHash<QString, QString> byExtension;
};

const TagIndex& tagIndex() {
    static const TagIndex index = [] {
        TagIndex made;
        for (const TypeRecord& type : declaredTypes()) {
            for (const QString& mime : words(type.mimeTypes))
                made.byMIMEType.insert(canonicalMIMEType(mime), QString::fromLatin1(type.identifier));
            for (const QString& extension : words(type.extensions))
                made.byExtension.insert(extension, QString::fromLatin1(type.identifier));
        }
        return made;
    }();
    return index;
}

// The MIME type a dynamic identifier stands for; empty for any other.
QString dynamicMIMEType(const QString& identifier) {
    if (!identifier.startsWith(kDynamicMIME, Qt::CaseInsensitive))
        return {};
    QString mime = identifier.mid(kDynamicMIME.size()).toLower();
    qsizetype dot = mime.indexOf(u'.');
    return dot > 0 ? mime.replace(dot, 1, u'/') : QString();
}

QString dynamicExtension(const QString& identifier) {
    return identifier.startsWith(kDynamicExtension, Qt::CaseInsensitive)
               ? identifier.mid(kDynamicExtension.size()).toLower()
               : QString();
}

const TypeRecord* record(const QString& identifier) {
    return declaredType(identifier.toStdString());
}

QStringList parentsOf(const QString& identifier) {
    if (const TypeRecord* type = record(identifier))
        return words(type->parents);
    if (!dynamicExtension(identifier).isEmpty())
        return { QStringLiteral("public.data") };
    QStringList parents;
    const QString mime = dynamicMIMEType(identifier);
    if (mime.isEmpty())
        return parents;
    for (const QString& parent : QMimeDatabase().mimeTypeForName(mime).parentMimeTypes())
        parents << typeForMIMEType(parent);
    if (parents.isEmpty() && !mime.startsWith(u"inode/"))
        parents << QStringLiteral("public.data");
    return parents;
}

bool isDirectoryRoot(const QString& path, const struct stat& info) {
    struct stat parent {};
    if (stat(QFile::encodeName(path + QStringLiteral("/..")).constData(), &parent) != 0)
        return false;
    return parent.st_dev != info.st_dev || parent.st_ino == info.st_ino;
}

QString folderType(const QString& path, const struct stat& info) {
    if (isDirectoryRoot(path, info))
        return QStringLiteral("public.volume");
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty()) {
        QString type = typeForExtension(suffix);
        if (conformsTo(type, QStringLiteral("public.directory")))
            return type;
    }
    return QStringLiteral("public.folder");
}

bool isProgramImage(const QString& mime) {
    return mime == u"application/x-executable" || mime == u"application/x-sharedlib" ||
           mime == u"application/x-pie-executable";
}

QString regularFileType(const QString& path, const struct stat& info) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (QString declared = tagIndex().byExtension.value(suffix); !declared.isEmpty())
        return declared;
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    if (isProgramImage(mime) && (info.st_mode & S_IXUSR))
        return QStringLiteral("public.unix-executable");
    return typeForMIMEType(mime);
}

} // namespace

QString typeForExtension(const QString& extension) {
    QString tag = extension.startsWith(u'.') ? extension.mid(1).toLower() : extension.toLower();
    if (tag.isEmpty())
        return QStringLiteral("public.data");
    if (QString declared = tagIndex().byExtension.value(tag); !declared.isEmpty())
        return declared;
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("file.") + tag);
    if (!types.isEmpty())
        return typeForMIMEType(types.constFirst().name());
    return kDynamicExtension + tag;
}

QString typeForMIMEType(const QString& mimeType) {
    const QString name = canonicalMIMEType(mimeType.trimmed());
    if (QString declared = tagIndex().byMIMEType.value(name); !declared.isEmpty())
        return declared;
    qsizetype slash = name.indexOf(u'/');
    if (slash <= 0 || slash == name.size() - 1)
        return {};
    return kDynamicMIME + QString(name).replace(slash, 1, u'.');
}

QString mimeTypeOf(const QString& identifier) {
    if (const TypeRecord* type = record(identifier))
        return words(type->mimeTypes).value(0);
    return dynamicMIMEType(identifier);
}

QStringList extensionsOf(const QString& identifier) {
    if (const TypeRecord* type = record(identifier); type && *type->extensions)
        return words(type->extensions);
    if (QString extension = dynamicExtension(identifier); !extension.isEmpty())
        return { extension };
    const QString mime = mimeTypeOf(identifier);
    return mime.isEmpty() ? QStringList() : QMimeDatabase().mimeTypeForName(mime).suffixes();
}

QStringList extensionsConformingTo(const QString& identifier) {
    QStringList extensions = extensionsOf(identifier);
    for (const TypeRecord& type : declaredTypes())
        if (*type.extensions && conformsTo(QString::fromLatin1(type.identifier), identifier))
            for (const QString& extension : words(type.extensions))
                if (!extensions.contains(extension))
                    extensions << extension;
    return extensions;
}

QString preferredExtension(const QString& identifier) {
    if (const TypeRecord* type = record(identifier); type && *type->extensions)
        return words(type->extensions).constFirst();
    if (QString extension = dynamicExtension(identifier); !extension.isEmpty())
        return extension;
    const QString mime = mimeTypeOf(identifier);
    return mime.isEmpty() ? QString() : QMimeDatabase().mimeTypeForName(mime).preferredSuffix();
}

QString descriptionOf(const QString& identifier) {
    if (const TypeRecord* type = record(identifier))
        return QString::fromLatin1(type->description);
    if (!isDynamic(identifier))
        return {};
    QString comment = QMimeDatabase().mimeTypeForName(dynamicMIMEType(identifier)).comment();
    if (comment.isEmpty())
        return QStringLiteral("Document");
    comment[0] = comment[0].toUpper();
    return comment;
}

bool isDeclared(const QString& identifier) {
    return record(identifier) != nullptr;
}

bool isDynamic(const QString& identifier) {
    return !dynamicMIMEType(identifier).isEmpty() || !dynamicExtension(identifier).isEmpty();
}

QStringList conformances(const QString& identifier) {
    QStringList found { identifier };
    for (qsizetype next = 0; next < found.size(); ++next)
        for (const QString& parent : parentsOf(found[next]))
            if (!parent.isEmpty() && !found.contains(parent, Qt::CaseInsensitive))
                found << parent;
    return found;
}

bool conformsTo(const QString& identifier, const QString& other) {
    if (identifier.isEmpty() || other.isEmpty())
        return false;
    return conformances(identifier).contains(other, Qt::CaseInsensitive);
}

QString typeOfFile(const QString& path) {
    struct stat info {};
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("public.symlink");
    if (S_ISDIR(info.st_mode))
        return folderType(path, info);
    if (S_ISREG(info.st_mode))
        return regularFileType(path, info);
    return QStringLiteral("public.item");
}

} // namespace cocoa::uti
