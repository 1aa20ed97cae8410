#include "platform/cocoa/appkit/services/IconImages.h"

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/IconTheme.h"
#include "platform/cocoa/appkit/drawing/ImageLookup.h"
#include "platform/cocoa/appkit/drawing/NamedImages.h"
#include "platform/cocoa/appkit/services/DataFolders.h"
#include "platform/cocoa/appkit/services/DesktopEntries.h"
#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPixmap>
#include <QSettings>

#include <mutex>

namespace cocoa::services {

namespace {

constexpr CGFloat kIconPoints = 32;
// Qt refuses to decode larger images anyway (its default allocation limit).
constexpr qint64 kMaximumIconFileSize = 256 * 1024 * 1024;
// The sides a window manager's title bars, task bars and window switchers draw an icon at.
constexpr int kWindowIconSides[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

// Installed themes tried, in order, when the desktop names none.
constexpr const char* kUsualThemes[] = { "Adwaita", "breeze", "hicolor" };

// A bound on the themes one inherits from, through chains and cycles alike.
constexpr qsizetype kMaximumInheritedThemes = 16;

QStringList themeFolders() {
    QStringList folders { QDir::homePath() + QStringLiteral("/.icons") };
    for (const QString& folder : dataFolders())
        folders << folder + QStringLiteral("/icons");
    return folders;
}

// The theme is read through AppKit's named images, whose theme look-up is thread-safe, so icons may
// be asked for from any thread.
QIcon themeIcon(const QStringList& names) {
    useDesktopIconTheme();
    for (const QString& name : names)
        if (std::optional<drawing::NamedImage> image = drawing::themeImage(name.toStdString()))
            return image->icon;
    return {};
}

// A launcher names its icon file itself: only a regular file of a size an image can have is read,
// never a FIFO or a device, which would block or never end. An SVG file is parsed once, which tells
// whether it is a picture, without Qt's image plug-in for it.
QIcon imageFileIcon(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kMaximumIconFileSize)
        return {};
    if (const QString suffix = file.suffix().toLower(); suffix == u"svg" || suffix == u"svgz")
        return drawing::svgFileIcon(path);
    return QImageReader(path).canRead() ? QIcon(path) : QIcon();
}

// The side of a theme's bitmap folder ("512x512"), or 0 for any other name ("scalable", "16x16@2").
int bitmapSide(const QString& name) {
    const QStringList sides = name.split(u'x');
    if (sides.size() != 2 || sides[0] != sides[1])
        return 0;
    bool ok = false;
    const int side = sides[0].toInt(&ok);
    return ok ? side : 0;
}

// The theme, then the themes it inherits from, then the usual ones: a desktop's theme often holds
// only symbols and leaves document icons to a theme it inherits ("default" inherits Adwaita).
QStringList themeLineage(const QString& theme) {
    QStringList lineage;
    QStringList pending { theme };
    while (!pending.isEmpty() && lineage.size() < kMaximumInheritedThemes) {
        const QString name = pending.takeFirst();
        if (name.isEmpty() || lineage.contains(name))
            continue;
        lineage << name;
        for (const QString& folder : themeFolders()) {
            const QSettings index(folder + u'/' + name + QStringLiteral("/index.theme"),
                                  QSettings::IniFormat);
            if (index.status() == QSettings::NoError &&
                index.contains(QStringLiteral("Icon Theme/Inherits"))) {
                pending << index.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
                break;
            }
        }
    }
    for (const char* usual : kUsualThemes)
        if (!lineage.contains(QLatin1String(usual)))
            lineage << QLatin1String(usual);
    return lineage;
}

// Empty size folders are common (hicolor ships them all as a skeleton), so only one holding icons
// counts.
QString largestMimeTypesFolder(const QString& themeFolder) {
    QString largest;
    int largestSide = 0;
    for (const QString& name : QDir(themeFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = themeFolder + u'/' + name + QStringLiteral("/mimetypes");
        if (const int side = bitmapSide(name);
            side > largestSide && !QDir(folder).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) {
            largestSide = side;
            largest = folder;
        }
    }
    return largest;
}

QIcon genericDocumentIcon() {
    return themeIcon({ QStringLiteral("text-x-generic"), QStringLiteral("application-x-generic"),
                       QStringLiteral("unknown") });
}

QIcon folderIcon() {
    return themeIcon({ QStringLiteral("folder"), QStringLiteral("inode-directory") });
}

QIcon applicationIcon() {
    return themeIcon({ QStringLiteral("application-x-executable") });
}

QIcon mimeIcon(const QMimeType& type) {
    QIcon icon = themeIcon({ type.iconName(), type.genericIconName() });
    return icon.isNull() ? genericDocumentIcon() : icon;
}

QIcon classicIcon(const QString& quoted) {
    std::optional<drawing::NamedImage> image = drawing::classicIconImage(quoted.toStdString());
    return image ? image->icon : genericDocumentIcon();
}

bool isClassicCode(const QString& type) {
    return type.size() == 6 && type.startsWith(u'\'') && type.endsWith(u'\'');
}

QString typeIdentifierOf(const QString& type) {
    if (cocoa::uti::isDeclared(type) || cocoa::uti::isDynamic(type))
        return type;
    return cocoa::uti::typeForExtension(type);
}

} // namespace

void useDesktopIconTheme() {
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (!QIcon::themeName().isEmpty())
        return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : themeFolders())
        if (!paths.contains(folder))
            paths << folder;
    QIcon::setThemeSearchPaths(paths);
    for (const char* theme : kUsualThemes)
        for (const QString& folder : themeFolders())
            if (QFileInfo::exists(folder + u'/' + QLatin1String(theme) + QStringLiteral("/index.theme"))) {
                QIcon::setThemeName(QLatin1String(theme));
                return;
            }
}

QIcon namedIcon(const QString& nameOrPath) {
    if (nameOrPath.isEmpty())
        return {};
    if (QDir::isAbsolutePath(nameOrPath))
        return imageFileIcon(nameOrPath);
    return themeIcon({ nameOrPath });
}

QIcon bundleIcon(const QString& path) {
    id bundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "bundleWithPath:"_sel,
                               fromQString(path));
    QString file = toQString(
        objc::send<id>(bundle, "objectForInfoDictionaryKey:"_sel, makeNSString("CFBundleIconFile")));
    const auto resource = drawing::resourceImagePath(
        cocoa::toStdString(objc::send<id>(bundle, "resourcePath"_sel)), file.toStdString());
    if (resource)
        if (QIcon icon = namedIcon(QString::fromStdString(resource->string())); !icon.isNull())
            return icon;
    return applicationIcon();
}

QIcon windowIcon(const QIcon& icon) {
    QIcon sized;
    for (int side : kWindowIconSides) {
        const QSize size(side, side);
        QPixmap pixmap = icon.pixmap(size, 1.0);
        if (pixmap.isNull())
            return {};
        if (pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        sized.addPixmap(pixmap);
    }
    return sized;
}

QIcon iconForPath(const QString& path) {
    if (auto system = drawing::systemFileImage(path.toStdString()))
        return system->icon;
    const QString type = cocoa::uti::typeOfFile(path);
    if (type.isEmpty())
        return genericDocumentIcon();
    if (cocoa::uti::conformsTo(type, QStringLiteral("com.apple.application-bundle")))
        return bundleIcon(path);
    if (cocoa::uti::conformsTo(type, QStringLiteral("public.directory")))
        return folderIcon();
    QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    if (mime.name() == u"application/x-desktop")
        if (std::optional<DesktopEntry> entry = readDesktopEntry(path, QString()))
            if (QIcon icon = namedIcon(entry->icon); !icon.isNull())
                return icon;
    return mimeIcon(mime);
}

QIcon iconForType(const QString& type) {
    if (isClassicCode(type))
        return classicIcon(type);
    const QString identifier = typeIdentifierOf(type);
    if (cocoa::uti::conformsTo(identifier, QStringLiteral("com.apple.application")))
        return applicationIcon();
    if (cocoa::uti::conformsTo(identifier, QStringLiteral("public.directory")))
        return folderIcon();
    const QString mime = cocoa::uti::mimeTypeOf(identifier);
    return mime.isEmpty() ? genericDocumentIcon() : mimeIcon(QMimeDatabase().mimeTypeForName(mime));
}

std::string coreTypesResourcesFolder() {
    if (const QString chosen = qEnvironmentVariable("KIVO_CORETYPES_RESOURCES"); !chosen.isEmpty())
        return QFile::encodeName(chosen).toStdString();
    useDesktopIconTheme();
    for (const QString& theme : themeLineage(QIcon::themeName()))
        for (const QString& folder : themeFolders())
            if (const QString found = largestMimeTypesFolder(folder + u'/' + theme); !found.isEmpty())
                return QFile::encodeName(found).toStdString();
    return {};
}

id makeIconImage(const QIcon& icon) {
    return icon.isNull() ? nil : makeNSImage(icon, NSMakeSize(kIconPoints, kIconPoints));
}

} // namespace cocoa::services
