#include "platform/cocoa/appkit/drawing/BitmapFiles.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSettings>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace cocoa::drawing {

namespace {

// The formats Qt's own library decodes, by file suffix.
constexpr const char* kBuiltinSuffixes[] = { "png", "bmp", "ppm", "pgm", "pbm", "xbm", "xpm" };

// How far into XML text an SVG document's root element is looked for.
constexpr qsizetype kSvgSniffBytes = 4096;

// A bound on the themes an icon is looked for in, through inheritance chains and cycles alike.
constexpr qsizetype kMaximumThemes = 16;

QByteArray builtinFormatOf(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    for (const char* builtin : kBuiltinSuffixes)
        if (suffix == builtin)
            return suffix;
    return {};
}

struct ThemeFolder {
    QString path;
    int side = 0;
};

// A theme's unscaled icon folders, from its index in each place themes are installed.
std::vector<ThemeFolder> foldersOfTheme(const QString& theme, QStringList* inherits) {
    std::vector<ThemeFolder> folders;
    for (const QString& base : QIcon::themeSearchPaths()) {
        const QString root = base + u'/' + theme;
        const QSettings index(root + QStringLiteral("/index.theme"), QSettings::IniFormat);
        if (index.status() != QSettings::NoError || !index.contains(QStringLiteral("Icon Theme/Directories")))
            continue;
        if (inherits->isEmpty())
            *inherits = index.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
        for (const QString& folder : index.value(QStringLiteral("Icon Theme/Directories")).toStringList())
            if (index.value(folder + QStringLiteral("/Scale"), 1).toInt() == 1)
                folders.push_back(
                    { root + u'/' + folder, index.value(folder + QStringLiteral("/Size")).toInt() });
    }
    return folders;
}

struct ThemeIndex {
    std::vector<ThemeFolder> folders;
    QStringList inherits;
};

// Each theme's index is read once for each list of places themes are looked for in, which the
// platform may lengthen once the data folders are known.
const ThemeIndex& themeIndex(const QString& theme) {
    static std::mutex lock;
    static std::map<QString, ThemeIndex> indexes;
    std::lock_guard guard(lock);
    const QString key = QIcon::themeSearchPaths().join(u'\n') + u'\n' + theme;
    auto found = indexes.find(key);
    if (found == indexes.end()) {
        ThemeIndex index;
        index.folders = foldersOfTheme(theme, &index.inherits);
        found = indexes.emplace(key, std::move(index)).first;
    }
    return found->second;
}

// The current theme, the themes it inherits from (breadth first), the fallback theme and hicolor, as
// Qt's own lookup tries them.
QStringList themeLineage() {
    QStringList lineage;
    QStringList pending { QIcon::themeName() };
    while (!pending.isEmpty() && lineage.size() < kMaximumThemes) {
        const QString theme = pending.takeFirst();
        if (theme.isEmpty() || lineage.contains(theme))
            continue;
        lineage << theme;
        pending << themeIndex(theme).inherits;
    }
    for (const QString& last : { QIcon::fallbackThemeName(), QStringLiteral("hicolor") })
        if (!last.isEmpty() && !lineage.contains(last))
            lineage << last;
    return lineage;
}

struct BitmapFile {
    int side = 0;
    QString path;
};

// Draws the theme's bitmaps of one icon as Qt's theme icons do: the file whose size matches, else the
// smallest larger one, else the largest, scaled down to the size asked for and never up.
class BitmapFilesEngine final : public QIconEngine {
public:
    BitmapFilesEngine(QString name, std::vector<BitmapFile> files)
        : m_name(std::move(name))
        , m_files(std::move(files)) {
        std::ranges::sort(m_files, {}, &BitmapFile::side);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({ fileFor(size).side, size.width(), size.height() });
        return { side, side };
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Scaled as a pixmap, in the pixmap's premultiplied format, so its edges blend as Qt's own
        // theme icons do.
        QPixmap normal = QPixmap::fromImage(imageOf(fileFor(size)));
        if (normal.width() > size.width() || normal.height() > size.height())
            normal = normal.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Disabled and selected looks come from the application's style, as for any other icon.
        return mode == QIcon::Normal ? normal : QIcon(normal).pixmap(normal.size(), mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const BitmapFile& file : m_files)
            sizes << QSize(file.side, file.side);
        return sizes;
    }

    QString iconName() override { return m_name; }
    bool isNull() override { return m_files.empty(); }
    QString key() const override { return QStringLiteral("KivoBitmapFiles"); }
    QIconEngine* clone() const override { return new BitmapFilesEngine(*this); }

private:
    const BitmapFile& fileFor(const QSize& size) const {
        const int wanted = std::min(size.width(), size.height());
        const auto larger = std::ranges::lower_bound(m_files, wanted, {}, &BitmapFile::side);
        return larger == m_files.end() ? m_files.back() : *larger;
    }

    const QImage& imageOf(const BitmapFile& file) {
        auto found = m_decoded.find(file.path);
        if (found == m_decoded.end())
            found = m_decoded.emplace(file.path, readImageFile(file.path)).first;
        return found->second;
    }

    QString m_name;
    std::vector<BitmapFile> m_files;
    std::map<QString, QImage> m_decoded;
};

} // namespace

QImage readImageFile(const QString& path) {
    if (const QByteArray format = builtinFormatOf(path); !format.isEmpty()) {
        QImageReader named(path, format);
        named.setAutoDetectImageFormat(false);
        if (QImage image = named.read(); !image.isNull())
            return image;
    }
    return QImageReader(path).read();
}

QByteArray formatOfData(const QByteArray& bytes) {
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    if (bytes.startsWith(png))
        return "png";
    const QByteArray start = bytes.left(kSvgSniffBytes).trimmed();
    if ((start.startsWith("<?xml") || start.startsWith("<svg")) && start.contains("<svg"))
        return "svg";
    return {};
}

QIcon themeBitmapIcon(const QString& name) {
    for (const QString& theme : themeLineage()) {
        std::vector<BitmapFile> files;
        bool scalable = false;
        for (const ThemeFolder& folder : themeIndex(theme).folders) {
            const QString base = folder.path + u'/' + name;
            if (QFileInfo::exists(base + QStringLiteral(".png")))
                files.push_back({ folder.side, base + QStringLiteral(".png") });
            scalable = scalable || QFileInfo::exists(base + QStringLiteral(".svg"));
        }
        if (scalable)
            return {};
        if (!files.empty())
            return QIcon(new BitmapFilesEngine(name, std::move(files)));
    }
    return {};
}

} // namespace cocoa::drawing
