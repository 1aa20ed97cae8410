#pragma once

// The freedesktop icon theme, looked up by the platform itself. Qt's own theme lookup stats every
// folder of a theme to trust its icon-theme.cache, probes files folder by folder, and parses each SVG
// once to add it and again to draw it; at start-up that cost the first window some 20 ms. Here each
// theme's index is read once, a theme's cache, when present and not older than the theme's folder,
// answers from memory, and without one each folder is listed once, when first needed. The theme, the
// fallback theme and the places themes live in are Qt's settings (QIcon::themeName,
// fallbackThemeName, themeSearchPaths), which the platform sets; which file is drawn at which size
// follows the rules Qt's lookup used, so icons look as they did. Thread-safe.

#include <QByteArrayView>
#include <QFile>
#include <QIcon>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace cocoa::drawing {

// A folder of a theme's icons as the theme's index describes it.
struct IconFolder {
    enum class Kind { Fixed, Scalable, Threshold };
    QString path; // within the theme's folder: "16x16/actions"
    Kind kind = Kind::Threshold;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    int scale = 1;
};

struct IconFile {
    QString path;
    IconFolder folder;
    bool scalable = false;
};

// A theme's icon-theme.cache (the GTK format: a hash table of icon names to the folders holding them,
// with the suffixes found there), memory-mapped. Every offset is checked against the file, so a
// truncated or hostile cache gives "damaged", never a read outside it or an endless chain.
class IconThemeCache {
public:
    enum Suffix : quint16 { Xpm = 1, Svg = 2, Png = 4 };
    struct Entry {
        QString folder;
        quint16 suffixes = 0;
    };

    // The cache of the theme in `themeFolder`; not valid when it is missing, older than the folder, or
    // not a cache of a version this reads.
    explicit IconThemeCache(const QString& themeFolder);
    IconThemeCache(const IconThemeCache&) = delete;
    IconThemeCache& operator=(const IconThemeCache&) = delete;

    bool isValid() const { return m_valid; }
    // The folders that hold the icon `name` (UTF-8), in the cache's order, empty when none does;
    // nothing when the cache is not valid or turns out damaged.
    std::optional<std::vector<Entry>> lookup(QByteArrayView name) const;

private:
    std::optional<quint16> read16(quint32 offset) const;
    std::optional<quint32> read32(quint32 offset) const;
    std::optional<QByteArrayView> stringAt(quint32 offset) const;
    std::optional<std::vector<Entry>> imagesAt(quint32 listOffset) const;

    QFile m_file;
    const uchar* m_data = nullptr;
    quint32 m_size = 0;
    bool m_valid = false;
};

// The files of the icon `name` in the current theme, else in the first of the themes it inherits,
// the fallback theme and hicolor that has it: bitmaps first, scalable pictures after them. Empty when
// no theme has the icon.
std::vector<IconFile> themeIconFiles(const QString& name);

// The file drawn at `side` pixels: one whose folder is made for that size, else the one whose folder
// is nearest to it. Null for no files.
const IconFile* iconFileForSize(std::span<const IconFile> files, int side, int scale = 1);

// The icon `name` of the current theme, drawing its bitmaps read with their format named and its SVG
// pictures each parsed once; a null icon when no theme has it.
QIcon themeIcon(const QString& name);

// The picture of an SVG file, parsed once and drawn at the size asked for as a theme's SVG icons
// are (Qt's own file icons parse the file again for every size); null when it is no SVG document.
QIcon svgFileIcon(const QString& path);

} // namespace cocoa::drawing
