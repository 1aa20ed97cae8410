#include "platform/cocoa/appkit/drawing/IconTheme.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/objc/ObjC.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

namespace kivo::test {

namespace {

using cocoa::drawing::IconFile;
using cocoa::drawing::IconThemeCache;

// Builds an icon-theme.cache: a header, a hash table of one bucket per icon, each icon's record, its
// image list, then the names and the folder list.
class CacheBuilder {
public:
    struct Icon {
        QByteArray name;
        std::vector<std::pair<quint16, quint16>> images; // folder index, suffixes
    };

    static QByteArray build(const std::vector<QByteArray>& folders, const std::vector<Icon>& icons) {
        CacheBuilder cache;
        cache.put16(1);
        cache.put16(0);
        cache.put32(12);
        const qsizetype folderListAt = cache.reserve32();
        cache.put32(quint32(icons.size()));
        std::vector<qsizetype> buckets;
        for (std::size_t i = 0; i < icons.size(); ++i)
            buckets.push_back(cache.reserve32());
        std::vector<std::pair<qsizetype, QByteArray>> strings;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Every icon goes in the bucket its name hashes to, chained before what was there.
            const quint32 bucket = hash(icons[i].name) % quint32(icons.size());
            const quint32 record = quint32(cache.m_bytes.size());
            cache.put32(cache.at(buckets[bucket]));
            cache.set32(buckets[bucket], record);
            strings.emplace_back(cache.reserve32(), icons[i].name);
            cache.put32(record + 12);
            cache.put32(quint32(icons[i].images.size()));
            for (const auto& [folder, suffixes] : icons[i].images) {
                cache.put16(folder);
                cache.put16(suffixes);
                cache.put32(0);
            }
        }
        cache.set32(folderListAt, quint32(cache.m_bytes.size()));
        cache.put32(quint32(folders.size()));
        for (const QByteArray& folder : folders)
            strings.emplace_back(cache.reserve32(), folder);
        for (const auto& [slot, text] : strings) {
            cache.set32(slot, quint32(cache.m_bytes.size()));
            cache.m_bytes += text + '\0';
        }
        return cache.m_bytes;
    }

    static quint32 hash(const QByteArray& name) {
        quint32 h = quint32(qint32(static_cast<signed char>(name[0])));
        for (qsizetype i = 1; i < name.size(); ++i)
            h = (h << 5) - h + quint32(qint32(static_cast<signed char>(name[i])));
        return h;
    }

    static void set32(QByteArray& bytes, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (24 - 8 * i));
    }

private:
    void put16(quint16 value) { m_bytes += char(value >> 8), m_bytes += char(value); }
    void put32(quint32 value) {
        put16(quint16(value >> 16));
        put16(quint16(value));
    }
    qsizetype reserve32() {
        put32(0xFFFFFFFF);
        return m_bytes.size() - 4;
    }
    quint32 at(qsizetype offset) const {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | quint8(m_bytes[offset + i]);
        return value;
    }
    void set32(qsizetype at, quint32 value) { set32(m_bytes, at, value); }

    QByteArray m_bytes;
};

// Themes made for one test in a folder of their own, which becomes the only place themes are looked
// for in; Qt's theme settings are put back afterwards.
class IconThemeTest : public ::testing::Test {
protected:
    IconThemeTest()
        : m_paths(QIcon::themeSearchPaths())
        , m_theme(QIcon::themeName())
        , m_fallback(QIcon::fallbackThemeName()) {
        QIcon::setThemeSearchPaths({ m_folder.path() });
        QIcon::setFallbackThemeName(QStringLiteral("fallback"));
    }
    ~IconThemeTest() override {
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallback);
        QIcon::setThemeSearchPaths(m_paths);
    }

    QString path(const QString& relative) const { return m_folder.filePath(relative); }

    void writeText(const QString& relative, const QByteArray& text) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A square bitmap of one colour.
    void writeBitmap(const QString& relative, int side, QRgb colour) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path(relative), "png"));
    }

    void writeTheme(const QString& theme, const QByteArray& inherits, const QByteArray& folders) const {
        writeText(theme + QStringLiteral("/index.theme"),
                  "[Icon Theme]\nName=" + theme.toUtf8() + "\nInherits=" + inherits + "\n\n" + folders);
    }

    // Writes a cache into the theme's folder, dated after the folder (valid) or before it.
    void writeCache(const QString& theme, const QByteArray& bytes, bool newer = true) const {
        writeText(theme + QStringLiteral("/icon-theme.cache"), bytes);
        const std::filesystem::path folder = path(theme).toStdString();
        std::filesystem::last_write_time(folder / "icon-theme.cache",
                                         std::filesystem::last_write_time(folder) +
                                             std::chrono::seconds(newer ? 10 : -10));
    }

    void useTheme(const QString& theme) const { QIcon::setThemeName(theme); }

    // The file chosen for `side`, relative to the themes' folder; empty for none.
    QString chosen(const QString& name, int side) const {
        const std::vector<IconFile> files = cocoa::drawing::themeIconFiles(name);
        const IconFile* file = cocoa::drawing::iconFileForSize(files, side);
        return file ? QDir(m_folder.path()).relativeFilePath(file->path) : QString();
    }

    QTemporaryDir m_folder;
    QStringList m_paths;
    QString m_theme;
    QString m_fallback;
};

constexpr const char* kFolders = "[16x16/apps]\nSize=16\nType=Fixed\n\n"
                                 "[32x32/apps]\nSize=32\nType=Fixed\n\n"
                                 "[48x48/apps]\nSize=48\n\n"
                                 "[scalable/apps]\nSize=16\nMinSize=8\nMaxSize=256\nType=Scalable\n";

constexpr QByteArrayView kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                "<rect width=\"16\" height=\"16\" fill=\"#0f0\"/></svg>";

TEST_F(IconThemeTest, TheFileForASizeIsTheOneMadeForItElseTheNearest) {
    writeTheme(QStringLiteral("main"), "", kFolders);
    for (const char* file : { "16x16/apps/sized.png", "32x32/apps/sized.png", "16x16/apps/bitmaps.png",
                              "32x32/apps/bitmaps.png", "48x48/apps/large.png" })
        writeBitmap(QStringLiteral("main/") + QLatin1String(file), 4, qRgb(255, 0, 0));
    writeText(QStringLiteral("main/scalable/apps/sized.svg"), kSvg.toByteArray());
    writeText(QStringLiteral("main/scalable/apps/large.svg"), kSvg.toByteArray());
    useTheme(QStringLiteral("main"));

    const struct {
        const char* name;
        int side;
        const char* file;
    } cases[] = {
        { "sized", 16, "main/16x16/apps/sized.png" }, // a bitmap before a picture of the same size
        { "sized", 32, "main/32x32/apps/sized.png" },
        { "sized", 24, "main/scalable/apps/sized.svg" },  // a scalable picture fits any size in its range
        { "sized", 300, "main/scalable/apps/sized.svg" }, // the nearest range
        { "bitmaps", 20, "main/16x16/apps/bitmaps.png" },
        { "bitmaps", 24, "main/32x32/apps/bitmaps.png" }, // as near as 16: the larger
        { "bitmaps", 8, "main/16x16/apps/bitmaps.png" },
        { "large", 50, "main/48x48/apps/large.png" }, // within the folder's threshold of 2
        { "large", 51, "main/scalable/apps/large.svg" },
        { "absent", 16, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosen(QLatin1String(c.name), c.side), QLatin1String(c.file)) << c.name << " " << c.side;
}

// Sizes out of all proportion neither overflow the choice of a size nor hide the sound folders.
TEST_F(IconThemeTest, AnIndexWithAbsurdSizesStillGivesTheSoundFolders) {
    writeTheme(QStringLiteral("main"), "",
               "[huge]\nSize=2147483647\nScale=2147483647\nMinSize=-2147483648\nType=Scalable\n\n"
               "[negative]\nSize=-16\nThreshold=2147483647\n\n"
               "[inverted]\nSize=16\nMinSize=64\nMaxSize=8\nType=Scalable\n\n"
               "[16x16/apps]\nSize=16\nType=Fixed\nSize=junk\n\n"
               "[32x32/apps]\nSize=32\nType=Fixed\n");
    for (const char* folder : { "huge", "negative", "inverted", "16x16/apps", "32x32/apps" })
        writeBitmap(QStringLiteral("main/") + QLatin1String(folder) + QStringLiteral("/odd.png"), 4,
                    qRgb(0, 0, 255));
    useTheme(QStringLiteral("main"));
    EXPECT_EQ(chosen(QStringLiteral("odd"), 32), QStringLiteral("main/32x32/apps/odd.png"));
    for (int side : { 1, 16, 20, 1 << 20, INT_MAX })
        EXPECT_FALSE(chosen(QStringLiteral("odd"), side).isEmpty()) << side;
}

// The theme's own icon, then its parents' depth first, the fallback theme, and hicolor last even
// where a theme names it among the others.
TEST_F(IconThemeTest, IconsComeFromInheritedThemesWithHicolorLast) {
    writeTheme(QStringLiteral("main"), "parent", kFolders);
    writeTheme(QStringLiteral("parent"), "hicolor,grandparent", kFolders);
    writeTheme(QStringLiteral("grandparent"), "main", kFolders);
    writeTheme(QStringLiteral("fallback"), "", kFolders);
    writeTheme(QStringLiteral("hicolor"), "", kFolders);
    for (const char* file :
         { "main/16x16/apps/own.png", "parent/16x16/apps/own.png", "parent/16x16/apps/parents.png",
           "grandparent/16x16/apps/parents.png", "grandparent/16x16/apps/deep.png",
           "hicolor/16x16/apps/deep.png", "fallback/16x16/apps/fallback.png",
           "hicolor/16x16/apps/fallback.png", "hicolor/16x16/apps/last.png" })
        writeBitmap(QLatin1String(file), 16, qRgb(0, 0, 255));
    useTheme(QStringLiteral("main"));
    for (const auto& [name, file] :
         { std::pair { "own", "main/16x16/apps/own.png" },
           std::pair { "parents", "parent/16x16/apps/parents.png" },
           std::pair { "deep", "grandparent/16x16/apps/deep.png" },
           std::pair { "fallback", "fallback/16x16/apps/fallback.png" },
           std::pair { "last", "hicolor/16x16/apps/last.png" }, std::pair { "nowhere", "" } })
        EXPECT_EQ(chosen(QLatin1String(name), 16), QLatin1String(file)) << name;
    EXPECT_TRUE(cocoa::drawing::themeIcon(QStringLiteral("nowhere")).isNull());
}

// A valid cache answers alone: it names a file that is not there, which no listing would find. A
// cache older than its theme's folder is not trusted.
TEST_F(IconThemeTest, AValidCacheAnswersAndAnOutdatedOneIsPassedOver) {
    writeTheme(QStringLiteral("main"), "", kFolders);
    writeBitmap(QStringLiteral("main/32x32/apps/listed.png"), 32, qRgb(0, 0, 255));
    const QByteArray cache =
        CacheBuilder::build({ "16x16/apps", "scalable/apps", "unindexed" },
                            { { "cached", { { 0, IconThemeCache::Png }, { 1, IconThemeCache::Svg } } },
                              { "elsewhere", { { 2, IconThemeCache::Png } } } });
    useTheme(QStringLiteral("main"));

    writeCache(QStringLiteral("main"), cache);
    EXPECT_EQ(chosen(QStringLiteral("cached"), 16), QStringLiteral("main/16x16/apps/cached.png"));
    EXPECT_EQ(chosen(QStringLiteral("cached"), 64), QStringLiteral("main/scalable/apps/cached.svg"));
    EXPECT_EQ(chosen(QStringLiteral("listed"), 32), QString());
    EXPECT_EQ(chosen(QStringLiteral("elsewhere"), 16), QString()); // a folder the index lacks

    QIcon::setThemeSearchPaths({ m_folder.path(), path(QStringLiteral("more")) }); // reads the themes anew
    writeCache(QStringLiteral("main"), cache, false);
    EXPECT_EQ(chosen(QStringLiteral("cached"), 16), QString());
    EXPECT_EQ(chosen(QStringLiteral("listed"), 32), QStringLiteral("main/32x32/apps/listed.png"));
}

TEST_F(IconThemeTest, ADamagedCacheGivesNothingAndTheFoldersAreListedInstead) {
    writeTheme(QStringLiteral("main"), "", kFolders);
    writeBitmap(QStringLiteral("main/16x16/apps/real.png"), 16, qRgb(0, 0, 255));
    const QByteArray valid =
        CacheBuilder::build({ "16x16/apps" }, { { "real", { { 0, IconThemeCache::Png } } } });
    // Offsets in the valid cache: the hash table at 12 (one bucket at 16), the icon at 20 (its image
    // list at 32, one image at 36), the folder list, then the names.
    const qsizetype folderList = 44;
    const auto with32 = [&](qsizetype at, quint32 value) {
        QByteArray bytes = valid;
        CacheBuilder::set32(bytes, at, value);
        return bytes;
    };
    // Each damage, and the name whose look-up meets it.
    const struct {
        const char* damage;
        QByteArray bytes;
        QByteArrayView probe;
    } cases[] = {
        { "empty", QByteArray(), "real" },
        { "truncated header", valid.left(10), "real" },
        { "truncated in the icon", valid.left(26), "real" },
        { "unterminated folder name", valid.left(valid.size() - 1), "real" },
        { "wrong version", with32(0, 0x00020000), "real" },
        { "hash table out of the file", with32(4, 1 << 30), "real" },
        { "folder list out of the file", with32(8, 0xFFFFFFFC), "real" },
        { "bucket out of the file", with32(16, 0xFFFFFFF0), "real" },
        { "chain looping on itself", with32(20, 20), "absent" },
        { "name out of the file", with32(24, quint32(valid.size())), "real" },
        { "huge image count", with32(32, 0x7FFFFFFF), "real" },
        { "folder index past the list", with32(36, 0x00050004), "real" },
        { "folder name out of the file", with32(folderList + 4, 0xFFFFFF00), "real" },
    };
    useTheme(QStringLiteral("main"));
    for (int i = 0; const auto& c : cases) {
        writeCache(QStringLiteral("main"), c.bytes);
        EXPECT_FALSE(IconThemeCache(path(QStringLiteral("main"))).lookup(c.probe).has_value()) << c.damage;
        // A new place list reads the theme and its cache anew.
        QIcon::setThemeSearchPaths({ m_folder.path(), path(QString::number(++i)) });
        EXPECT_EQ(chosen(QStringLiteral("real"), 16), QStringLiteral("main/16x16/apps/real.png")) << c.damage;
        EXPECT_EQ(chosen(QStringLiteral("absent"), 16), QString()) << c.damage;
    }
    writeCache(QStringLiteral("main"), valid);
    const auto found = IconThemeCache(path(QStringLiteral("main"))).lookup("real");
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().folder, QStringLiteral("16x16/apps"));
}

QImage paintedAt(const QIcon& icon, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

TEST_F(IconThemeTest, IconsDrawTheirBitmapsAndPicturesAtTheSizeAsked) {
    writeTheme(QStringLiteral("main"), "", kFolders);
    writeBitmap(QStringLiteral("main/32x32/apps/mixed.png"), 32, qRgb(255, 0, 0));
    writeText(QStringLiteral("main/scalable/apps/mixed.svg"), kSvg.toByteArray());
    writeText(QStringLiteral("main/scalable/apps/broken.svg"), "<svg");
    useTheme(QStringLiteral("main"));

    const QIcon icon = cocoa::drawing::themeIcon(QStringLiteral("mixed"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.name(), QStringLiteral("mixed"));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({ QSize(16, 16), QSize(32, 32) }));
    const struct {
        int side;
        QSize actual;
        QRgb colour;
    } cases[] = {
        { 32, QSize(32, 32), qRgb(255, 0, 0) },
        { 24, QSize(24, 24), qRgb(0, 255, 0) },
        { 100, QSize(100, 100), qRgb(0, 255, 0) },
    };
    for (const auto& c : cases) {
        const QImage image = icon.pixmap(QSize(c.side, c.side), 1.0).toImage();
        EXPECT_EQ(image.size(), c.actual) << c.side;
        EXPECT_EQ(icon.actualSize(QSize(c.side, c.side)), c.actual) << c.side;
        EXPECT_EQ(image.pixel(c.side / 2, c.side / 2), c.colour) << c.side;
    }
    // Painted, the bitmap fills the rectangle as Qt's theme icons do.
    QImage painted(40, 40, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    icon.paint(&painter, QRect(4, 4, 32, 32));
    painter.end();
    EXPECT_EQ(painted.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(2, 2), 0u);

    const QIcon broken = cocoa::drawing::themeIcon(QStringLiteral("broken"));
    EXPECT_TRUE(broken.pixmap(QSize(16, 16)).isNull());

    // An SVG file of its own draws as Qt's file icon draws it; one that is no document gives nothing.
    const QString svg = path(QStringLiteral("main/scalable/apps/mixed.svg"));
    const QIcon file = cocoa::drawing::svgFileIcon(svg);
    ASSERT_FALSE(file.isNull());
    for (int side : { 16, 48 })
        EXPECT_EQ(paintedAt(file, side), paintedAt(QIcon(svg), side)) << side;
    EXPECT_TRUE(cocoa::drawing::svgFileIcon(path(QStringLiteral("main/scalable/apps/broken.svg"))).isNull());
    EXPECT_TRUE(cocoa::drawing::svgFileIcon(path(QStringLiteral("main/32x32/apps/mixed.png"))).isNull());
}

// A theme icon's image representation gives the pixels the icon paints on transparency, a
// template's as their black silhouette, at each size: the pixmap it hands over is its own painting.
TEST_F(IconThemeTest, IconRepresentationsGiveWhatTheIconPaints) {
    writeTheme(QStringLiteral("main"), "", kFolders);
    writeText(QStringLiteral("main/scalable/apps/round.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
              "<circle cx=\"8\" cy=\"8\" r=\"5.3\" fill=\"#3080f0\" fill-opacity=\"0.8\"/></svg>");
    writeBitmap(QStringLiteral("main/32x32/apps/round.png"), 32, qRgba(200, 40, 20, 128));
    useTheme(QStringLiteral("main"));
    const QIcon icon = cocoa::drawing::themeIcon(QStringLiteral("round"));
    ASSERT_FALSE(icon.isNull());
    objc::AutoreleasePool pool;
    for (const bool silhouette : { false, true })
        for (const int side : { 16, 19, 32, 48 }) {
            QImage painted = paintedAt(icon, side);
            if (silhouette) {
                QPainter painter(&painted);
                painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                painter.fillRect(painted.rect(), Qt::black);
            }
            id rep = cocoa::drawing::newIconImageRep(icon, NSMakeSize(side, side), silhouette);
            EXPECT_EQ(cocoa::drawing::renderRep(rep, QSize(side, side)), painted) << silhouette << side;
        }
}

// The installed theme draws as Qt's own lookup drew it, for names of every kind the system asks for:
// bitmaps of several sizes, legacy bitmaps only, symbolic pictures, names Qt found only in part.
TEST_F(IconThemeTest, InstalledIconsDrawAsQtsThemeLookupDrewThem) {
    if (!QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme")))
        GTEST_SKIP() << "Adwaita is not installed";
    QIcon::setThemeSearchPaths({ QStringLiteral("/usr/share/icons") });
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    for (const char* theme : { "hicolor", "Adwaita" }) {
        useTheme(QLatin1String(theme));
        for (const char* name : { "folder", "edit-find", "application-x-executable", "view-grid-symbolic",
                                  "user-trash-full", "dialog-warning", "folder-home", "view-list",
                                  "text-x-script-symbolic", "preferences-system-notifications" }) {
            const QString iconName = QLatin1String(name);
            const QIcon ours = cocoa::drawing::themeIcon(iconName);
            ASSERT_EQ(!ours.isNull(), QIcon::hasThemeIcon(iconName)) << theme << " " << name;
            if (ours.isNull())
                continue;
            for (int side : { 16, 22, 32, 36, 128 })
                EXPECT_EQ(paintedAt(ours, side), paintedAt(QIcon::fromTheme(iconName), side))
                    << theme << " " << name << " " << side;
        }
    }
}

} // namespace

} // namespace kivo::test
