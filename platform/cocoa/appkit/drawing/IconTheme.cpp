#include "platform/cocoa/appkit/drawing/IconTheme.h"

#include "platform/cocoa/appkit/drawing/BitmapFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace cocoa::drawing {

namespace {

constexpr quint32 kNoOffset = 0xFFFFFFFF;
constexpr quint16 kCacheMajorVersion = 1;
// Each icon of a cache's hash chains takes 12 bytes, so a chain longer than the file holds loops.
constexpr quint32 kIconRecordBytes = 12;
constexpr quint32 kImageRecordBytes = 8;
// Bounds on the sizes and scales an index may give a folder.
constexpr int kMaximumSide = 1 << 16;
constexpr int kMaximumScale = 16;
// How many drawn pixmaps of one icon are kept.
constexpr std::size_t kKeptPixmaps = 8;
// A bound on the themes an icon is looked for in, through inheritance chains and cycles alike.
constexpr qsizetype kMaximumThemes = 16;

// The cache's hash of an icon name.
quint32 iconNameHash(QByteArrayView name) {
    if (name.isEmpty())
        return 0;
    const auto character = [&](qsizetype i) { return quint32(qint32(static_cast<signed char>(name[i]))); };
    quint32 hash = character(0);
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + character(i);
    return hash;
}

} // namespace

IconThemeCache::IconThemeCache(const QString& themeFolder)
    : m_file(themeFolder + QStringLiteral("/icon-theme.cache")) {
    const QFileInfo cache(m_file.fileName());
    if (!cache.isFile() || cache.lastModified() < QFileInfo(themeFolder).lastModified())
        return;
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() > qint64(UINT_MAX))
        return;
    m_size = quint32(m_file.size());
    m_data = m_size > 0 ? m_file.map(0, m_size) : nullptr;
    m_valid = m_data && read16(0) == kCacheMajorVersion && read32(4) && read32(8);
}

std::optional<quint16> IconThemeCache::read16(quint32 offset) const {
    if (m_size < 2 || offset > m_size - 2)
        return std::nullopt;
    return quint16((m_data[offset] << 8) | m_data[offset + 1]);
}

std::optional<quint32> IconThemeCache::read32(quint32 offset) const {
    if (m_size < 4 || offset > m_size - 4)
        return std::nullopt;
    return (quint32(m_data[offset]) << 24) | (quint32(m_data[offset + 1]) << 16) |
           (quint32(m_data[offset + 2]) << 8) | quint32(m_data[offset + 3]);
}

std::optional<QByteArrayView> IconThemeCache::stringAt(quint32 offset) const {
    if (offset >= m_size)
        return std::nullopt;
    const auto* start = reinterpret_cast<const char*>(m_data + offset);
    const auto* end = static_cast<const char*>(std::memchr(start, 0, m_size - offset));
    if (!end)
        return std::nullopt;
    return QByteArrayView(start, end - start);
}

std::optional<std::vector<IconThemeCache::Entry>> IconThemeCache::imagesAt(quint32 listOffset) const {
    const std::optional<quint32> count = read32(listOffset);
    const std::optional<quint32> folderList = read32(8);
    const std::optional<quint32> folderCount = folderList ? read32(*folderList) : std::nullopt;
    if (!count || !folderCount || *count > (m_size - listOffset) / kImageRecordBytes)
        return std::nullopt;
    std::vector<Entry> entries;
    for (quint32 i = 0; i < *count; ++i) {
        const quint32 image = listOffset + 4 + i * kImageRecordBytes;
        const std::optional<quint16> folder = read16(image);
        const std::optional<quint16> suffixes = read16(image + 2);
        if (!folder || !suffixes || *folder >= *folderCount)
            return std::nullopt;
        const std::optional<quint32> nameOffset = read32(*folderList + 4 + 4 * quint32(*folder));
        const std::optional<QByteArrayView> name = nameOffset ? stringAt(*nameOffset) : std::nullopt;
        if (!name)
            return std::nullopt;
        entries.push_back({ QString::fromUtf8(*name), *suffixes });
    }
    return entries;
}

std::optional<std::vector<IconThemeCache::Entry>> IconThemeCache::lookup(QByteArrayView name) const {
    if (!m_valid)
        return std::nullopt;
    const std::optional<quint32> table = read32(4);
    const std::optional<quint32> buckets = table ? read32(*table) : std::nullopt;
    if (!buckets)
        return std::nullopt;
    if (*buckets == 0)
        return std::vector<Entry> {};
    std::optional<quint32> icon = read32(*table + 4 + 4 * (iconNameHash(name) % *buckets));
    for (quint32 steps = 0; icon && *icon != kNoOffset; ++steps) {
        if (steps > m_size / kIconRecordBytes)
            return std::nullopt;
        const std::optional<quint32> nameOffset = read32(*icon + 4);
        const std::optional<QByteArrayView> iconName = nameOffset ? stringAt(*nameOffset) : std::nullopt;
        if (!iconName)
            return std::nullopt;
        if (*iconName == name) {
            const std::optional<quint32> images = read32(*icon + 8);
            return images ? imagesAt(*images) : std::nullopt;
        }
        icon = read32(*icon);
    }
    return icon ? std::optional(std::vector<Entry> {}) : std::nullopt;
}

namespace {

// The keys of one group of an index that describe a folder of icons.
struct FolderKeys {
    std::optional<int> size, minSize, maxSize, threshold, scale;
    QByteArrayView type;
};

// Calls `part` with each piece of `text` between separators.
template <typename Part> void forEachPart(QByteArrayView text, char separator, Part part) {
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        part(text.sliced(start, end - start).trimmed());
        start = end + 1;
    }
}

// Calls `entry` with each key of an index.theme, its group and its value, taken apart in place.
template <typename Entry> void forEachKey(QByteArrayView index, Entry entry) {
    QByteArrayView group;
    forEachPart(index, '\n', [&](QByteArrayView line) {
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.sliced(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf('=');
                 !group.isEmpty() && equals > 0 && !line.startsWith('#'))
            entry(group, line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    });
}

std::optional<int> intOf(QByteArrayView value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

IconFolder::Kind kindNamed(QByteArrayView name) {
    if (name == "Fixed")
        return IconFolder::Kind::Fixed;
    if (name == "Scalable")
        return IconFolder::Kind::Scalable;
    return IconFolder::Kind::Threshold;
}

void readKey(FolderKeys& keys, QByteArrayView key, QByteArrayView value) {
    if (key == "Size")
        keys.size = intOf(value);
    else if (key == "MinSize")
        keys.minSize = intOf(value);
    else if (key == "MaxSize")
        keys.maxSize = intOf(value);
    else if (key == "Threshold")
        keys.threshold = intOf(value);
    else if (key == "Scale")
        keys.scale = intOf(value);
    else if (key == "Type")
        keys.type = value;
}

// The index up to the end of its "Icon Theme" group, which comes first: hicolor's lists 650 folders
// after it, which a theme passed through on the way to another is never asked for.
QByteArray indexHead(QFile& index) {
    QByteArray head;
    bool inThemeGroup = false;
    while (!index.atEnd()) {
        const QByteArray line = index.readLine();
        if (const QByteArrayView trimmed = QByteArrayView(line).trimmed();
            trimmed.startsWith('[') && trimmed.endsWith(']')) {
            if (inThemeGroup)
                break;
            inThemeGroup = trimmed == "[Icon Theme]";
        }
        head += line;
    }
    return head;
}

QStringList inheritsOfIndex(QByteArrayView index) {
    QStringList inherits;
    forEachKey(index, [&](QByteArrayView group, QByteArrayView key, QByteArrayView value) {
        if (group == "Icon Theme" && key == "Inherits")
            forEachPart(value, ',', [&](QByteArrayView parent) {
                if (!parent.isEmpty())
                    inherits << QString::fromUtf8(parent);
            });
    });
    return inherits;
}

// Every group with a size is a folder of icons, whether or not the index's folder list names it, in
// the order of their names.
std::vector<IconFolder> foldersOfIndex(QByteArrayView index) {
    std::map<QByteArrayView, FolderKeys> groups;
    forEachKey(index, [&](QByteArrayView group, QByteArrayView key, QByteArrayView value) {
        readKey(groups[group], key, value);
    });
    std::vector<IconFolder> folders;
    // Sizes are bounded, so that no size arithmetic can overflow whatever an index says.
    const auto side = [](std::optional<int> value, int otherwise) {
        return std::clamp(value.value_or(otherwise), 0, kMaximumSide);
    };
    for (const auto& [name, keys] : groups)
        if (const int size = side(keys.size, 0); size != 0)
            folders.push_back({ QString::fromUtf8(name), kindNamed(keys.type), size, side(keys.minSize, size),
                                side(keys.maxSize, size), side(keys.threshold, 2),
                                std::clamp(keys.scale.value_or(1), 1, kMaximumScale) });
    return folders;
}

// One place a theme is installed in, with its cache and the listings of its folders.
struct ThemePlace {
    QString path;
    std::unique_ptr<IconThemeCache> cache;
    std::map<QString, QSet<QString>> listings;

    const QSet<QString>& listing(const QString& folder) {
        auto found = listings.find(folder);
        if (found == listings.end()) {
            const QStringList names =
                QDir(path + u'/' + folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
            found = listings.emplace(folder, QSet<QString>(names.begin(), names.end())).first;
        }
        return found->second;
    }
};

// A theme's folders are taken from its index when an icon is first found in it: a theme passed
// through on the way to the one that has the icons (hicolor, with its 650 folders, first of all)
// needs only its parents.
struct Theme {
    QString indexPath;
    QStringList inherits;
    std::vector<ThemePlace> places;
    std::optional<std::vector<IconFolder>> folderList;

    const std::vector<IconFolder>& folders() {
        if (!folderList) {
            QFile index(indexPath);
            folderList = foldersOfIndex(index.open(QIODevice::ReadOnly) ? index.readAll() : QByteArray());
        }
        return *folderList;
    }

    const IconFolder* folderAt(const QString& path) {
        const auto found = std::ranges::find(folders(), path, &IconFolder::path);
        return found == folders().end() ? nullptr : &*found;
    }
};

Theme loadTheme(const QString& name, const QStringList& searchPaths) {
    Theme theme;
    for (const QString& base : searchPaths) {
        const QString folder = base + u'/' + name;
        if (!QFileInfo(folder).isDir())
            continue;
        theme.places.push_back({ folder, std::make_unique<IconThemeCache>(folder), {} });
        const QString index = folder + QStringLiteral("/index.theme");
        if (QFile file(index); theme.indexPath.isEmpty() && file.open(QIODevice::ReadOnly)) {
            theme.indexPath = index;
            theme.inherits = inheritsOfIndex(indexHead(file));
        }
    }
    return theme;
}

// Bitmaps are found first and kept first, the last found leading, then the scalable pictures in the
// order found: the order in which the closest size is chosen.
struct FoundFiles {
    std::vector<IconFile> bitmaps;
    std::vector<IconFile> scalables;

    void add(const ThemePlace& place, const IconFolder& folder, const QString& name, bool png, bool svg) {
        const QString base = place.path + u'/' + folder.path + u'/' + name;
        if (png)
            bitmaps.push_back({ base + QStringLiteral(".png"), folder, false });
        else if (svg)
            scalables.push_back({ base + QStringLiteral(".svg"), folder, true });
    }

    std::vector<IconFile> files() && {
        std::ranges::reverse(bitmaps);
        bitmaps.insert(bitmaps.end(), scalables.begin(), scalables.end());
        return std::move(bitmaps);
    }
};

std::vector<IconFile> filesInTheme(Theme& theme, const QString& name) {
    FoundFiles found;
    const QByteArray utf8 = name.toUtf8();
    const QString png = name + QStringLiteral(".png");
    const QString svg = name + QStringLiteral(".svg");
    for (ThemePlace& place : theme.places) {
        if (const auto cached = place.cache->lookup(utf8)) {
            for (const IconThemeCache::Entry& entry : *cached)
                if (const IconFolder* folder = theme.folderAt(entry.folder))
                    found.add(place, *folder, name, entry.suffixes & IconThemeCache::Png,
                              entry.suffixes & IconThemeCache::Svg);
            continue;
        }
        for (const IconFolder& folder : theme.folders()) {
            const QSet<QString>& listing = place.listing(folder.path);
            found.add(place, folder, name, listing.contains(png), listing.contains(svg));
        }
    }
    return std::move(found).files();
}

// The themes read for one set of Qt's theme settings, and the icons already made from them.
class ThemeLookup {
public:
    ThemeLookup(QString themeName, QString fallbackName, QStringList searchPaths)
        : m_themeName(std::move(themeName))
        , m_fallbackName(std::move(fallbackName))
        , m_searchPaths(std::move(searchPaths)) {}

    bool matches(const QString& themeName, const QString& fallbackName,
                 const QStringList& searchPaths) const {
        return themeName == m_themeName && fallbackName == m_fallbackName && searchPaths == m_searchPaths;
    }

    // The theme, then depth first the themes it inherits, with the fallback theme and hicolor after
    // each theme's own parents (hicolor last even where a theme names it), never a theme twice.
    std::vector<IconFile> files(const QString& name) {
        QStringList visited;
        for (const QString& first : { m_themeName, m_fallbackName })
            if (!first.isEmpty())
                if (std::vector<IconFile> found = filesFrom(first, name, visited); !found.empty())
                    return found;
        return {};
    }

    QIcon* cachedIcon(const QString& name) {
        const auto found = m_icons.find(name);
        return found == m_icons.end() ? nullptr : &found->second;
    }
    void keepIcon(const QString& name, const QIcon& icon) { m_icons.emplace(name, icon); }

private:
    std::vector<IconFile> filesFrom(const QString& themeName, const QString& name, QStringList& visited) {
        if (visited.contains(themeName) || visited.size() >= kMaximumThemes)
            return {};
        visited << themeName;
        Theme& theme = themeNamed(themeName);
        if (std::vector<IconFile> found = filesInTheme(theme, name); !found.empty())
            return found;
        QStringList parents = theme.inherits;
        parents.removeAll(QStringLiteral("hicolor"));
        parents << m_fallbackName << QStringLiteral("hicolor");
        for (const QString& parent : parents)
            if (!parent.isEmpty())
                if (std::vector<IconFile> found = filesFrom(parent, name, visited); !found.empty())
                    return found;
        return {};
    }

    Theme& themeNamed(const QString& name) {
        auto found = m_themes.find(name);
        if (found == m_themes.end())
            found = m_themes.emplace(name, loadTheme(name, m_searchPaths)).first;
        return found->second;
    }

    QString m_themeName;
    QString m_fallbackName;
    QStringList m_searchPaths;
    std::map<QString, Theme> m_themes;
    std::map<QString, QIcon> m_icons;
};

std::mutex& lookupLock() {
    static std::mutex lock;
    return lock;
}

// Theme icons come from the desktop's theme; without one (a bare or headless session), from Adwaita.
void useFallbackTheme() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    });
}

// The lookup of Qt's current theme settings; a change of them starts a new one. Called with the lock
// held. The last one is left to the end of the process, so its icons are never destroyed after Qt's
// own statics.
ThemeLookup& currentLookup() {
    static ThemeLookup* current = nullptr;
    useFallbackTheme();
    const QString themeName = QIcon::themeName();
    const QString fallbackName = QIcon::fallbackThemeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    if (!current || !current->matches(themeName, fallbackName, searchPaths)) {
        delete current;
        current = new ThemeLookup(themeName, fallbackName, searchPaths);
    }
    return *current;
}

bool matchesSize(const IconFolder& folder, int side, int scale) {
    if (folder.scale != scale)
        return false;
    switch (folder.kind) {
    case IconFolder::Kind::Fixed:
        return folder.size == side;
    case IconFolder::Kind::Scalable:
        return side >= folder.minSize && side <= folder.maxSize;
    case IconFolder::Kind::Threshold:
        return side >= folder.size - folder.threshold && side <= folder.size + folder.threshold;
    }
    return false;
}

int sizeDistance(const IconFolder& folder, int side, int scale) {
    const int scaled = side * scale;
    switch (folder.kind) {
    case IconFolder::Kind::Fixed:
        return std::abs(folder.size * folder.scale - scaled);
    case IconFolder::Kind::Scalable:
    case IconFolder::Kind::Threshold: {
        const bool scalable = folder.kind == IconFolder::Kind::Scalable;
        const int low = scalable ? folder.minSize : folder.size - folder.threshold;
        const int high = scalable ? folder.maxSize : folder.size + folder.threshold;
        if (scaled < low * folder.scale)
            return folder.minSize * folder.scale - scaled;
        if (scaled > high * folder.scale)
            return scaled - folder.maxSize * folder.scale;
        return 0;
    }
    }
    return INT_MAX;
}

std::unique_ptr<QSvgRenderer> parsedDocument(const QString& path) {
    auto document = std::make_unique<QSvgRenderer>();
    // An icon stands still: no timer for a document's animations.
    document->setFramesPerSecond(0);
    document->load(path);
    return document;
}

// Draws one theme icon's files: bitmaps read with their format named and scaled down to the size
// asked for, never up; SVG pictures parsed once and rendered at the size asked for. Copies of the
// icon share the engine, and icons are drawn on any thread, so what it has read is kept under a lock.
class ThemeIconEngine final : public QIconEngine {
public:
    ThemeIconEngine(QString name, std::vector<IconFile> files)
        : m_name(std::move(name))
        , m_files(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const IconFile* file = fileFor(size);
        if (!file)
            return {};
        if (file->scalable)
            return size;
        const int side = std::min({ file->folder.size * file->folder.scale, size.width(), size.height() });
        return { side, side };
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const IconFile* file = fileFor(size);
        if (!file)
            return {};
        const QPixmap normal = normalPixmap(*file, size);
        // Disabled and selected looks come from the application's style, as for any other icon.
        return mode == QIcon::Normal || normal.isNull() ? normal
                                                        : QIcon(normal).pixmap(normal.size(), mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const IconFile& file : m_files)
            if (const QSize size(file.folder.size, file.folder.size); !sizes.contains(size))
                sizes << size;
        std::ranges::sort(sizes, {}, &QSize::width);
        return sizes;
    }

    QString iconName() override { return m_name; }
    bool isNull() override { return m_files.empty(); }
    QString key() const override { return QStringLiteral("KivoThemeIcon"); }
    QIconEngine* clone() const override { return new ThemeIconEngine(m_name, m_files); }

    // Keeps a document already parsed for the file at `path`.
    void keepDocument(const QString& path, std::unique_ptr<QSvgRenderer> document) {
        std::lock_guard guard(m_lock);
        m_documents.emplace(path, std::move(document));
    }

private:
    const IconFile* fileFor(const QSize& size) const {
        return iconFileForSize(m_files, std::min(size.width(), size.height()));
    }

    // Scaled as a pixmap, in the pixmap's premultiplied format, so its edges blend as Qt's own theme
    // icons do.
    // A view draws its icon again at each paint, often at the same sizes: the last few pixmaps are
    // kept.
    QPixmap normalPixmap(const IconFile& file, const QSize& size) {
        const DrawnKey key { file.path, size.width(), size.height() };
        {
            std::lock_guard guard(m_lock);
            if (const auto found = m_drawn.find(key); found != m_drawn.end())
                return found->second;
        }
        const QPixmap drawn = file.scalable ? rendered(file, size) : scaledBitmap(file, size);
        std::lock_guard guard(m_lock);
        if (m_drawn.size() >= kKeptPixmaps)
            m_drawn.clear();
        m_drawn.emplace(key, drawn);
        return drawn;
    }

    QPixmap scaledBitmap(const IconFile& file, const QSize& size) {
        std::unique_lock guard(m_lock);
        auto found = m_bitmaps.find(file.path);
        if (found == m_bitmaps.end())
            found = m_bitmaps.emplace(file.path, readImageFile(file.path)).first;
        const QImage image = found->second;
        guard.unlock();
        QPixmap bitmap = QPixmap::fromImage(image);
        if (bitmap.width() > size.width() || bitmap.height() > size.height())
            bitmap = bitmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return bitmap;
    }

    QPixmap rendered(const IconFile& file, const QSize& size) {
        std::lock_guard guard(m_lock);
        auto found = m_documents.find(file.path);
        if (found == m_documents.end())
            found = m_documents.emplace(file.path, parsedDocument(file.path)).first;
        QSvgRenderer& renderer = *found->second;
        QSize shown = renderer.defaultSize();
        if (!renderer.isValid() || shown.isEmpty())
            return {};
        shown.scale(size, Qt::KeepAspectRatio);
        if (shown.isEmpty())
            return {};
        QPixmap picture(shown);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }

    QString m_name;
    std::vector<IconFile> m_files;
    std::mutex m_lock;
    std::map<QString, QImage> m_bitmaps;
    std::map<QString, std::unique_ptr<QSvgRenderer>> m_documents;
    using DrawnKey = std::tuple<QString, int, int>;
    std::map<DrawnKey, QPixmap> m_drawn;
};

} // namespace

std::vector<IconFile> themeIconFiles(const QString& name) {
    std::lock_guard guard(lookupLock());
    return currentLookup().files(name);
}

const IconFile* iconFileForSize(std::span<const IconFile> files, int side, int scale) {
    for (const IconFile& file : files)
        if (matchesSize(file.folder, side, scale))
            return &file;
    const IconFile* closest = nullptr;
    int closestDistance = INT_MAX;
    for (const IconFile& file : files)
        if (const int distance = sizeDistance(file.folder, side, scale); distance < closestDistance) {
            closestDistance = distance;
            closest = &file;
        }
    return closest;
}

QIcon themeIcon(const QString& name) {
    if (name.isEmpty())
        return {};
    std::lock_guard guard(lookupLock());
    ThemeLookup& lookup = currentLookup();
    if (QIcon* icon = lookup.cachedIcon(name))
        return *icon;
    std::vector<IconFile> files = lookup.files(name);
    const QIcon icon = files.empty() ? QIcon() : QIcon(new ThemeIconEngine(name, std::move(files)));
    lookup.keepIcon(name, icon);
    return icon;
}

QIcon svgFileIcon(const QString& path) {
    std::unique_ptr<QSvgRenderer> document = parsedDocument(path);
    if (!document->isValid() || document->defaultSize().isEmpty())
        return {};
    const IconFolder anySize { {}, IconFolder::Kind::Scalable, 1, 1, kMaximumSide };
    auto* engine = new ThemeIconEngine({}, { IconFile { path, anySize, true } });
    engine->keepDocument(path, std::move(document));
    return QIcon(engine);
}

} // namespace cocoa::drawing
