// RTFD: the text view's rich text as a package (a folder "name.rtfd" holding "TXT.rtf" and one file
// per image), as AppKit writes it. The writer and the reader cover what the text holds: fonts (family,
// size, bold, italic, underline), colours, alignment, first-line and head indents, tab stops, tabs,
// links (HYPERLINK fields) and images (NeXTGraphic attachments).
//
// Writing builds the whole package in a folder beside the target and then swaps it in
// (renameat2 RENAME_EXCHANGE; a plain rename when there is no target yet), so the target is either
// the old package or the new one. Reading first checks the whole text, then replaces the view's text
// with it: a damaged or hostile package answers NO, logs why, and changes nothing. Only regular files
// are read, without waiting on a FIFO. Group nesting, the size of the text (to what reads in about a
// second), the number of images and their pixels are bounded, what is let into the text is held to
// what a view shows in about a second (ShownTextLimits), and an attachment name that would leave the
// package (a path, "..", a link) is refused. What the reader inserts or leaves unshown only for
// that is known to the document's ShownInsertions or kept in a property of the format, and the writer
// saves the file's own text and formats.
// Writing replaces only a package (a folder named *.rtfd holding TXT.rtf) or nothing, through a
// symbolic link too; never the folder holding the link. What it removes, it removes below a checked
// folder descriptor.

#include "platform/cocoa/appkit/text/RTFD.h"

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/appkit/text/detail/RtfTables.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include "platform/cocoa/appkit/services/IconImages.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/foundation/system/FileDescriptor.h"
#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/cocoa/foundation/system/RemoveAt.h"
#include "platform/cocoa/imageio/ImageIndex.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/ObjC.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTextName = "TXT.rtf";
// What the reader takes in about a second (Release): 4 MB of text, or 300,000 paragraphs (each a
// block of Qt's document, which costs it some 3 us and 150 bytes to make; ShownTextLimits counts
// them). The import waits for it on the main thread: a text of "\par" only took 18 s for 4 MB, and
// 60 MB of plain words 33 s.
constexpr std::size_t kMaxTextSize = 4u << 20;
constexpr std::size_t kMaxAttachmentSize = 64u << 20;
constexpr std::size_t kMaxImages = 1000;
constexpr int kMaxDepth = 64;
// The editor's property holding what its last read changed.
constexpr const char* kReadChangesProperty = "kivo.rtfdReadChanges";
// RTF counts in twips (1/20 point) and half points.
constexpr double kTwips = 20;

// ---- writing

std::string escaped(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\n' || u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + std::to_string(std::int16_t(u)) + "?";
        }
    }
    return out;
}

// Tab stops shown, or kept for saving past the sets the reader shows while the paragraph has none
// of its own: tab stops set later are the ones to save.
QList<QTextOption::Tab> savedTabs(const QTextBlockFormat& format) {
    if (format.hasProperty(ShownTextLimits::kKeptTabsProperty) &&
        !format.hasProperty(QTextFormat::TabPositions))
        return ShownTextLimits::tabsOf(format.stringProperty(ShownTextLimits::kKeptTabsProperty));
    return format.tabPositions();
}

std::string paragraphCodes(const QTextBlockFormat& format) {
    std::string codes = "\\pard";
    for (const QTextOption::Tab& tab : savedTabs(format))
        codes += "\\tx" + std::to_string(int(tab.position * kTwips));
    codes += "\\li" + std::to_string(int(format.leftMargin() * kTwips));
    codes += "\\fi" + std::to_string(int(format.textIndent() * kTwips));
    const Qt::Alignment align = format.alignment();
    codes += align & Qt::AlignHCenter   ? "\\qc"
             : align & Qt::AlignRight   ? "\\qr"
             : align & Qt::AlignJustify ? "\\qj"
                                        : "\\ql";
    return codes + " ";
}

// What begins a paragraph: the end of the one before, and its settings; nothing where the reader
// divided a paragraph only to show it.
std::string paragraphStart(const QTextBlock& block, const std::vector<int>& inserted) {
    if (block.previous().isValid() && std::ranges::binary_search(inserted, block.position() - 1))
        return {};
    return (block.previous().isValid() ? "\\\n" : "") + paragraphCodes(block.blockFormat());
}

std::string characterCodes(const QTextCharFormat& format, const QFont& font, RtfTables& tables) {
    // A family past those the reader shows is kept for saving while the text names none of its own:
    // a font chosen for it later is the one to save.
    const bool kept = format.hasProperty(ShownTextLimits::kKeptFamilyProperty) &&
                      !format.hasProperty(QTextFormat::FontFamilies) &&
                      !format.hasProperty(QTextFormat::FontFamily);
    const QString family = kept ? format.stringProperty(ShownTextLimits::kKeptFamilyProperty) : font.family();
    std::string codes = "\\f" + std::to_string(tables.font(family));
    codes += "\\fs" + std::to_string(int(drawing::pointsOfDocumentSize(font.pointSizeF()) * 2 + 0.5));
    codes += font.bold() ? "\\b" : "\\b0";
    codes += font.italic() ? "\\i" : "\\i0";
    codes += font.underline() ? "\\ul" : "\\ulnone";
    const bool colored = format.hasProperty(QTextFormat::ForegroundBrush);
    codes += "\\cf" + std::to_string(colored ? tables.color(format.foreground().color()) : 0);
    return codes + " ";
}

struct Attachment {
    std::string name;
    QByteArray data;
};

// The fragment's text without the characters inserted only to show it. `next` walks the inserted
// positions, ascending, as the fragments go on.
QString ownText(const QTextFragment& fragment, const std::vector<int>& inserted,
                std::vector<int>::const_iterator& next) {
    const int start = fragment.position();
    const int end = start + fragment.length();
    next = std::lower_bound(next, inserted.end(), start);
    if (next == inserted.end() || *next >= end)
        return fragment.text();
    const QString text = fragment.text();
    QString own;
    int from = start;
    for (; next != inserted.end() && *next < end; ++next) {
        own += QStringView(text).mid(from - start, *next - from);
        from = *next + 1;
    }
    own += QStringView(text).mid(from - start);
    return own;
}

// The body of the RTF and the images it names.
std::string rtfBody(const QTextDocument& document, const std::vector<int>& inserted, RtfTables& tables,
                    std::vector<Attachment>& images) {
    std::string body;
    auto next = inserted.begin();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += paragraphStart(block, inserted);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const QImage picture =
                    document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
                const std::string name = "image" + std::to_string(images.size() + 1) + ".png";
                images.push_back({ name, png });
                body += "{{\\NeXTGraphic " + name + " \\width" +
                        std::to_string(int(picture.width() * kTwips)) + " \\height" +
                        std::to_string(int(picture.height() * kTwips)) + "}\\'ac}";
                continue;
            }
            const QString text = ownText(fragment, inserted, next);
            if (text.isEmpty())
                continue;
            const QFont font = format.font().resolve(document.defaultFont());
            const std::string run = characterCodes(format, font, tables) + escaped(text);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                body += "{\\field{\\*\\fldinst{HYPERLINK \"" + escaped(format.anchorHref()) +
                        "\"}}{\\fldrslt " + run + "}}";
            else
                body += run;
        }
    }
    return body;
}

std::string rtfOf(const QTextDocument& document, const std::vector<int>& inserted,
                  std::vector<Attachment>& images) {
    RtfTables tables;
    tables.font(document.defaultFont().family());
    const std::string body = rtfBody(document, inserted, tables, images);
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts().size(); ++i)
        rtf += "\\f" + std::to_string(i) + "\\fnil " + escaped(tables.fonts()[i]) + ";";
    rtf += "}\n{\\colortbl;";
    for (const QRgb c : tables.colors())
        rtf += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) + "\\blue" +
               std::to_string(qBlue(c)) + ";";
    return rtf + "}\n" + body + "}";
}

// What proves a folder beside a package to be one a save made to build it in: its name, which it
// has from the moment it is made (".Doc.rtfd.kivo-building.Ab3dEfGh"), and keeps when it holds the
// package a save swapped out; so no kill leaves one that a later save cannot tell. A folder of another
// shape of name may be the user's (".Doc.rtfd.Versions", ".Doc.rtfd.Ab3dEfGh"), as may a building
// folder of an older build: neither is ever removed.
constexpr std::string_view kBuildingTag = "kivo-building";

SaveStepHook& saveStepHook() {
    static SaveStepHook hook;
    return hook;
}

void reachStep(SaveStep step, const std::string& name) {
    if (saveStepHook())
        saveStepHook()(step, name);
}

// Whether the open `descriptor` is the entry `name` of the open folder `folder`.
bool isEntry(int descriptor, int folder, const std::string& name) {
    struct stat opened {};
    struct stat entry {};
    return ::fstat(descriptor, &opened) == 0 &&
           ::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == entry.st_dev && opened.st_ino == entry.st_ino;
}

// A folder that a save of `package` builds it in, beside it in the open `folder`, locked while the
// save lasts so that no other save's sweep takes it.
class Building {
public:
    Building(int folder, const fs::path& package)
        : m_folder(folder) {
        for (int attempt = 0; attempt < kAttempts && !isMade(); ++attempt)
            make(fs::path(cocoa::temporaryPathBeside(package.string(), kBuildingTag)).filename().string());
    }
    // Removes what is left at the building place: the new package after a failure, the old one after
    // the swap.
    ~Building() {
        if (isMade() && !m_name.empty())
            cocoa::removeEntryAt(m_folder, m_name);
    }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    bool isMade() const { return m_descriptor.isValid(); }
    const std::string& name() const { return m_name; }

    // Puts the package built here in the place of `target` (a name in the folder), exchanged with
    // what was there.
    bool swapInto(const std::string& target) {
        struct stat existing {};
        if (::fstatat(m_folder, target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
            const bool renamed = ::renameat(m_folder, m_name.c_str(), m_folder, target.c_str()) == 0;
            if (renamed)
                m_name.clear();
            return renamed;
        }
        const bool swapped =
            ::renameat2(m_folder, m_name.c_str(), m_folder, target.c_str(), RENAME_EXCHANGE) == 0;
        if (swapped)
            reachStep(SaveStep::Swapped, m_name);
        return swapped;
    }

private:
    // A sweep of another save may take the new folder before it is locked: then it is gone, and a
    // folder of another name is made.
    static constexpr int kAttempts = 10;

    void make(const std::string& name) {
        if (::mkdirat(m_folder, name.c_str(), 0777) != 0)
            return;
        reachStep(SaveStep::FolderMade, name);
        cocoa::FileDescriptor made(
            ::openat(m_folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (made.isValid() && ::flock(made.get(), LOCK_EX) == 0 && isEntry(made.get(), m_folder, name)) {
            m_descriptor = std::move(made);
            m_name = name;
            return;
        }
        ::unlinkat(m_folder, name.c_str(), AT_REMOVEDIR);
    }

    int m_folder;
    cocoa::FileDescriptor m_descriptor;
    std::string m_name;
};

// A save killed midway leaves its building folder beside the package, or the package it swapped
// out, and no later save makes it again under its random name: 8 of them, 22.9 MB, beside a package
// of 5.7 MB after 200 kills. The next save removes the folders of that package's building name that
// no save in progress holds locked; nothing else, not a folder that only looks like one, nor a file.
// Each is emptied below the descriptor that was checked, never found again by path: a folder swapped
// meanwhile for a link to the user's folder loses nothing of it.
void removeLeftoverBuildings(int folder, const fs::path& package) {
    for (const std::string& name : cocoa::namesIn(folder)) {
        if (!cocoa::isTemporaryNameFor(package.string(), name, kBuildingTag))
            continue;
        const cocoa::FileDescriptor found(
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!found.isValid() || ::flock(found.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        reachStep(SaveStep::LeftoverFound, name);
        if (cocoa::removeContentsAt(found.get()))
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

bool isPackage(const fs::path& place) {
    std::string extension = place.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::error_code error;
    return extension == ".rtfd" && fs::is_directory(fs::symlink_status(place, error)) &&
           fs::is_regular_file(fs::symlink_status(place / kTextName, error));
}

// Whether `place` is `folder` or holds it, however deep.
bool holds(const fs::path& place, const fs::path& folder) {
    return std::mismatch(place.begin(), place.end(), folder.begin(), folder.end()).first == place.end();
}

// Why a save of `destination` must not replace what is at `target`, where it goes; empty when it
// may. A save replaces nothing, or a package of this kind (a folder named *.rtfd holding TXT.rtf as a
// file), never a folder of photos or a text file; through a link, not the folder that holds the link
// or one above it either. A link that leads nowhere is replaced itself, as a file's is.
QString refusalToReplace(const fs::path& destination, const fs::path& target) {
    std::error_code error;
    const fs::file_status found = fs::symlink_status(target, error);
    const QString place = QString::fromStdString(target.string());
    if (target == destination || !fs::is_symlink(fs::symlink_status(destination, error))) {
        if (!fs::exists(found) || fs::is_symlink(found) || isPackage(target))
            return {};
        return QStringLiteral("it is not a rich text package");
    }
    if (!isPackage(target))
        return QStringLiteral("it links to %1, which is not a rich text package").arg(place);
    const fs::path holder =
        cocoa::savedPlaceOf(destination.has_parent_path() ? destination.parent_path().string() : ".");
    if (holds(target, holder))
        return QStringLiteral("it links to %1, which holds the link").arg(place);
    return {};
}

// `inserted`: the positions of the characters left out, ascending.
bool writePackage(const fs::path& destination, const QTextDocument& document,
                  const std::vector<int>& inserted) {
    const fs::path target = cocoa::savedPlaceOf(destination.string());
    if (const QString refusal = refusalToReplace(destination, target); !refusal.isEmpty()) {
        qWarning("-[NSTextView writeRTFDToFile:atomically:] %s is not saved: %s", destination.c_str(),
                 qPrintable(refusal));
        return false;
    }
    std::vector<Attachment> images;
    const std::string rtf = rtfOf(document, inserted, images);
    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const cocoa::FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid())
        return false;
    removeLeftoverBuildings(folder.get(), target);
    Building place(folder.get(), target);
    if (!place.isMade())
        return false;
    const fs::path building = folderPath / place.name();
    bool whole = cocoa::writeFileAtomically((building / kTextName).string(), rtf, 0644) == 0;
    for (const Attachment& image : images)
        whole = whole && cocoa::writeFileAtomically(QString::fromStdString((building / image.name).string()),
                                                    image.data, 0644) == 0;
    whole = whole && place.swapInto(target.filename().string());
    if (whole)
        ::fsync(folder.get());
    return whole;
}

// ---- reading

// A file of the package, or nullopt with the reason. Only a regular file is read, opened without
// blocking: a FIFO named TXT.rtf or as an attachment hung the program in open() for good.
std::optional<QByteArray> readFile(int folder, const std::string& name, std::size_t maxSize,
                                   QString& reason) {
    const RegularFile file = readRegularFileAt(folder, QByteArray::fromStdString(name), qint64(maxSize));
    if (!file.error)
        return file.bytes;
    const QString quoted = u'"' + QString::fromStdString(name) + u'"';
    switch (file.error) {
    case EINVAL:
        reason = quoted + QStringLiteral(" is not a regular file");
        break;
    case EISDIR:
        reason = quoted + QStringLiteral(" is a folder");
        break;
    case ELOOP:
        reason = quoted + QStringLiteral(" is a symbolic link");
        break;
    case EFBIG:
        reason = quoted + QStringLiteral(" is larger than %1 MB").arg(maxSize >> 20);
        break;
    default:
        reason = quoted + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(file.error));
    }
    return std::nullopt;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The pictures of a package's attachments, by file name. Each file is decoded once however many
// attachments name it, and the whole import shares the pixel budget of one image of an image
// source: a PNG of 73 KB and 5000 x 5000 pixels named by 20 attachments took 38 s and 1.95 GB when
// each was decoded. Past the budget an attachment shows as its file type's icon.
class Attachments {
public:
    // `folder` is the package's, which it closes, or -1 for a plain RTF file, which has none.
    explicit Attachments(int folder)
        : m_folder(folder) {}
    Attachments(const Attachments&) = delete;
    Attachments& operator=(const Attachments&) = delete;
    ~Attachments() {
        if (m_folder >= 0)
            ::close(m_folder);
    }

    // nullopt, with the reason, when the file cannot be read or is no image.
    std::optional<QImage> picture(const std::string& name, QString& reason) {
        if (const auto known = m_pictures.find(name); known != m_pictures.end())
            return known->second;
        std::optional<QImage> picture = decoded(name, reason);
        if (picture)
            m_pictures.emplace(name, *picture);
        return picture;
    }

private:
    static constexpr int kIconSide = 32;

    std::optional<QImage> decoded(const std::string& name, QString& reason) {
        if (m_folder < 0) {
            reason = QStringLiteral("a plain RTF file has no attachments");
            return std::nullopt;
        }
        const std::optional<QByteArray> data = readFile(m_folder, name, kMaxAttachmentSize, reason);
        if (!data)
            return std::nullopt;
        QBuffer buffer;
        buffer.setData(*data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (const QSize declared = reader.size(); declared.isValid() && pixels(declared) > m_budget)
            return icon(name);
        const QImage image = reader.read();
        if (image.isNull()) {
            reason = u'"' + QString::fromStdString(name) + QStringLiteral("\" is no image that can be read");
            return std::nullopt;
        }
        // A size known only once decoded, still within the limit of one image.
        if (pixels(image.size()) > m_budget)
            return icon(name);
        m_budget -= pixels(image.size());
        return image;
    }

    static qint64 pixels(QSize size) { return qint64(size.width()) * size.height(); }

    static QImage icon(const std::string& name) {
        const QString extension = QString::fromStdString(fs::path(name).extension().string()).mid(1);
        QImage image = services::iconForType(extension).pixmap(kIconSide, kIconSide).toImage();
        if (image.isNull()) {
            // No icon theme installed: an empty place of the icon's size.
            image = QImage(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        return image;
    }

    int m_folder;
    qint64 m_budget { imageio::pixelLimit() };
    std::map<std::string, QImage> m_pictures;
};

// The state a group carries: character and paragraph settings.
struct RunState {
    int font { 0 };
    double size { 12 };
    bool bold { false };
    bool italic { false };
    bool underline { false };
    int color { 0 };
    Qt::Alignment align { Qt::AlignLeft };
    double leftIndent { 0 };
    double firstIndent { 0 };
    QList<QTextOption::Tab> tabs;
    // What the group's text is: the document's, a table's or a field's instruction, or skipped.
    enum class Destination {
        Text,
        FontTable,
        ColorTable,
        FieldInstruction,
        FieldResult,
        Graphic,
        Skip
    } destination { Destination::Text };
    QString link;
};

// Reads RTF into a document, or with none only checks that it can be read whole. Text goes in at
// the start of the document, which is expected empty.
class RtfReader {
public:
    RtfReader(const QByteArray& rtf, Attachments& attachments, QTextDocument* into = nullptr)
        : m_rtf(rtf)
        , m_document(into)
        , m_attachments(attachments) {
        if (into)
            m_cursor.emplace(into);
    }

    // Whether the whole text was read; otherwise failure() tells why.
    bool read() {
        if (!m_rtf.startsWith("{\\rtf")) {
            m_failure = QStringLiteral("the text is not RTF");
            return false;
        }
        while (m_at < m_rtf.size() && m_ok) {
            const char c = m_rtf[m_at++];
            if (c == '{')
                open();
            else if (c == '}')
                close();
            else if (c == '\\')
                control();
            else if (c != '\r' && c != '\n')
                text(QChar(uchar(c)));
        }
        flush();
        if (m_ok && (!m_stack.empty() || !m_started))
            fail(QStringLiteral("a group is left open"));
        return m_ok;
    }

    const QString& failure() const { return m_failure; }
    // What was changed so that the text shows in about a second.
    QStringList notes() const { return m_limits.notes(); }
    // Where characters were inserted only to show the text, ascending.
    const std::vector<int>& insertions() const { return m_insertions; }

private:
    using Destination = RunState::Destination;

    RunState& state() { return m_stack.empty() ? m_base : m_stack.back(); }

    void fail(const QString& reason) {
        if (m_ok)
            m_failure = reason;
        m_ok = false;
    }

    void open() {
        flush();
        m_started = true;
        if (m_stack.size() >= kMaxDepth) {
            fail(QStringLiteral("groups are nested deeper than %1").arg(kMaxDepth));
            return;
        }
        m_stack.push_back(state());
    }

    void close() {
        flush();
        if (m_stack.empty()) {
            fail(QStringLiteral("a group ends that was not begun"));
            return;
        }
        const RunState closing = m_stack.back();
        m_stack.pop_back();
        if (closing.destination == Destination::FieldInstruction)
            state().link = parseLink(m_instruction);
        const Destination into = state().destination;
        if (closing.destination == Destination::Graphic &&
            (into == Destination::Text || into == Destination::FieldResult))
            insertGraphic();
    }

    static QString parseLink(const QString& instruction) {
        const int start = instruction.indexOf('"');
        const int end = instruction.indexOf('"', start + 1);
        return instruction.trimmed().startsWith(QStringLiteral("HYPERLINK")) && start >= 0 && end > start
                   ? instruction.mid(start + 1, end - start - 1)
                   : QString();
    }

    void insertGraphic() {
        const std::string name = m_graphicName.trimmed().toStdString();
        m_graphicName.clear();
        if (++m_images > kMaxImages) {
            fail(QStringLiteral("more than %1 images").arg(kMaxImages));
            return;
        }
        if (!isPlainName(name)) {
            fail(QStringLiteral("the attachment \"%1\" is outside the package")
                     .arg(QString::fromStdString(name)));
            return;
        }
        QString reason;
        const std::optional<QImage> image = m_attachments.picture(name, reason);
        if (!image) {
            fail(reason);
            return;
        }
        m_skipAttachmentChar = true;
        if (!m_limits.image(image->height())) {
            fail(m_limits.failure());
            return;
        }
        if (!m_document)
            return;
        const auto [resource, isNew] =
            m_resources.try_emplace(name, QStringLiteral("rtfd-image-%1").arg(m_resources.size() + 1));
        // Qt converts a resource that is an image to a pixmap each time it draws it: 10 attachments
        // of a 3990 x 3990 picture took 15 s to show. Converted here, once, the view only draws.
        if (isNew)
            m_document->addResource(QTextDocument::ImageResource, QUrl(resource->second),
                                    QPixmap::fromImage(*image));
        QTextImageFormat format;
        format.setName(resource->second);
        format.setWidth(image->width());
        format.setHeight(image->height());
        m_cursor->insertImage(format);
    }

    // A control word with its optional number, or a control symbol.
    void control() {
        if (m_at >= m_rtf.size()) {
            fail(QStringLiteral("the text ends in a backslash"));
            return;
        }
        const char first = m_rtf[m_at];
        if (!std::isalpha(uchar(first))) {
            ++m_at;
            symbol(first);
            return;
        }
        std::string word;
        while (m_at < m_rtf.size() && std::isalpha(uchar(m_rtf[m_at])) && word.size() < 32)
            word += m_rtf[m_at++];
        std::optional<long> number;
        std::string digits;
        if (m_at < m_rtf.size() && (m_rtf[m_at] == '-' || std::isdigit(uchar(m_rtf[m_at]))))
            digits += m_rtf[m_at++];
        while (m_at < m_rtf.size() && std::isdigit(uchar(m_rtf[m_at])) && digits.size() < 10)
            digits += m_rtf[m_at++];
        if (!digits.empty() && digits != "-")
            number = std::stol(digits);
        if (m_at < m_rtf.size() && m_rtf[m_at] == ' ')
            ++m_at;
        apply(word, number);
    }

    void symbol(char c) {
        if (c == '\\' || c == '{' || c == '}')
            text(QChar(c));
        else if (c == '\n' || c == '\r')
            paragraph();
        else if (c == '*')
            state().destination =
                state().destination == Destination::Text ? Destination::Skip : state().destination;
        else if (c == '\'' && m_at + 2 <= m_rtf.size()) {
            bool ok = false;
            const int code = QByteArray(m_rtf.constData() + m_at, 2).toInt(&ok, 16);
            m_at += 2;
            if (!ok)
                fail(QStringLiteral("a character code is not hexadecimal"));
            else if (m_skipAttachmentChar && code == 0xac)
                m_skipAttachmentChar = false;
            else
                text(QChar(QChar::fromLatin1(char(code))));
        }
    }

    void apply(const std::string& word, std::optional<long> number) {
        // The words that go in as characters, so that a run of text continues over them.
        if (word == "par" || word == "line" || word == "tab" || word == "u") {
            character(word, number);
            return;
        }
        flush();
        RunState& s = state();
        const long n = number.value_or(1);
        if (word == "fonttbl")
            s.destination = Destination::FontTable;
        else if (word == "colortbl")
            s.destination = Destination::ColorTable;
        else if (word == "fldinst") {
            s.destination = Destination::FieldInstruction;
            m_instruction.clear();
        } else if (word == "fldrslt")
            s.destination = Destination::FieldResult;
        else if (word == "NeXTGraphic") {
            s.destination = Destination::Graphic;
            m_graphicName.clear();
        } else if (word == "f" && s.destination == Destination::FontTable)
            m_fontIndex = int(n);
        else if (word == "f")
            s.font = int(n);
        else if (word == "fs")
            s.size = std::clamp(double(n) / 2, 1.0, 1000.0);
        else if (word == "b")
            s.bold = n != 0;
        else if (word == "i")
            s.italic = n != 0;
        else if (word == "ul")
            s.underline = n != 0;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "cf")
            s.color = int(n);
        else if (word == "red" || word == "green" || word == "blue")
            colorPart(word, int(n));
        else if (word == "pard") {
            s.align = Qt::AlignLeft;
            s.leftIndent = s.firstIndent = 0;
            s.tabs.clear();
        } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj")
            s.align = word == "qc"   ? Qt::AlignHCenter
                      : word == "qr" ? Qt::AlignRight
                      : word == "qj" ? Qt::AlignJustify
                                     : Qt::AlignLeft;
        else if (word == "li")
            s.leftIndent = double(n) / kTwips;
        else if (word == "fi")
            s.firstIndent = double(n) / kTwips;
        else if (word == "tx" && s.tabs.size() < 64)
            s.tabs.append(QTextOption::Tab(double(n) / kTwips, QTextOption::LeftTab));
        else if (word == "uc")
            m_fallbackLength = std::clamp(int(n), 0, 4);
    }

    void character(const std::string& word, std::optional<long> number) {
        if (word == "par")
            paragraph();
        else if (word == "line")
            text(QChar::LineSeparator);
        else if (word == "tab")
            text(QChar('\t'));
        else if (number)
            unicode(*number);
    }

    void colorPart(const std::string& word, int value) {
        if (m_colorDraft.size() == 0)
            m_colorDraft = { 0, 0, 0 };
        m_colorDraft[word == "red" ? 0 : word == "green" ? 1 : 2] = std::clamp(value, 0, 255);
    }

    void unicode(long code) {
        const char16_t unit = char16_t(code < 0 ? code + 65536 : code);
        text(QChar(unit));
        // The fallback characters that follow, for readers without Unicode.
        for (int skipped = 0; skipped < m_fallbackLength && m_at < m_rtf.size(); ++skipped) {
            if (m_rtf[m_at] == '{' || m_rtf[m_at] == '}')
                break;
            m_at += m_rtf[m_at] == '\\' && m_at + 1 < m_rtf.size() && m_rtf[m_at + 1] == '\'' ? 4 : 1;
        }
    }

    void text(QChar c) {
        RunState& s = state();
        switch (s.destination) {
        case Destination::FontTable:
            if (c == ';')
                m_fonts[m_fontIndex] = m_fontName.trimmed(), m_fontName.clear();
            else
                m_fontName += c;
            return;
        case Destination::ColorTable:
            if (c == ';') {
                m_colors.push_back(m_colorDraft.size() == 3
                                       ? QColor(m_colorDraft[0], m_colorDraft[1], m_colorDraft[2])
                                       : QColor());
                m_colorDraft.clear();
            }
            return;
        case Destination::FieldInstruction:
            m_instruction += c;
            return;
        case Destination::Graphic:
            m_graphicName += c;
            return;
        case Destination::Skip:
            return;
        default:
            break;
        }
        if (m_skipAttachmentChar && c == QChar(0xac)) {
            m_skipAttachmentChar = false;
            return;
        }
        // The text's first run begins too, whatever its format, so that it is counted alike in a
        // file and in the writer's, which names each run's font.
        if (m_pending.isEmpty() && (!m_lastRun || !sameFormat(state(), *m_lastRun))) {
            m_lastRun = state();
            if (!m_limits.beginRun(m_pending)) {
                fail(m_limits.failure());
                return;
            }
        }
        if (!m_limits.append(c, state().size, m_pending))
            fail(m_limits.failure());
    }

    // Whether text in the two states takes one character format.
    static bool sameFormat(const RunState& a, const RunState& b) {
        const bool linked = a.destination == Destination::FieldResult && !a.link.isEmpty();
        return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
               a.underline == b.underline && a.color == b.color &&
               linked == (b.destination == Destination::FieldResult && !b.link.isEmpty()) &&
               (!linked || a.link == b.link);
    }

    // Text goes in by runs: a run ends where a control word or a group may change its format.
    // Both passes look the family and the tab set up, so that both count the same ones.
    void flush() {
        if (m_pending.isEmpty())
            return;
        const auto family = m_fonts.find(state().font);
        std::optional<int> fontIndex;
        if (family != m_fonts.end())
            fontIndex = m_limits.fontIndex(family->second);
        const std::optional<int> tabsIndex = m_limits.tabsIndex(state().tabs);
        if (m_document) {
            applyBlock(tabsIndex);
            QTextCharFormat format = charFormat();
            if (fontIndex) {
                format.setFontFamilies({ family->second });
                format.setProperty(ShownTextLimits::kFontIndexProperty, *fontIndex);
            } else if (family != m_fonts.end()) {
                format.setProperty(ShownTextLimits::kKeptFamilyProperty, family->second);
            }
            insertPending(format);
        }
        m_pending.clear();
    }

    // The run's text, in one format with what was inserted only to show it, whose places are kept
    // so that saving leaves it out.
    void insertPending(const QTextCharFormat& format) {
        const int start = m_cursor->position();
        for (const qsizetype at : m_pending.insertions)
            m_insertions.push_back(start + int(at));
        m_cursor->insertText(m_pending.text, format);
    }

    QTextCharFormat charFormat() {
        const RunState& s = state();
        QTextCharFormat format;
        format.setFontPointSize(drawing::documentPointSize(s.size));
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        // Entry 0 of the table is the automatic colour.
        if (s.color > 0 && std::size_t(s.color) < m_colors.size() && m_colors[std::size_t(s.color)].isValid())
            format.setForeground(m_colors[std::size_t(s.color)]);
        if (!s.link.isEmpty() && s.destination == Destination::FieldResult) {
            format.setAnchor(true);
            format.setAnchorHref(s.link);
        }
        return format;
    }

    // Paragraphs in a run of text take the format of the first, which is set only when it changes:
    // each setting is an edit of the document, a good part of a paragraph's cost.
    // Tab stops past the distinct sets a text may bring are left out.
    void applyBlock(std::optional<int> tabsIndex) {
        const RunState& s = state();
        QTextBlockFormat format;
        format.setAlignment(s.align);
        format.setLeftMargin(s.leftIndent);
        format.setTextIndent(s.firstIndent);
        if (tabsIndex && !s.tabs.isEmpty()) {
            format.setTabPositions(s.tabs);
            format.setProperty(ShownTextLimits::kTabsIndexProperty, *tabsIndex);
        } else if (!s.tabs.isEmpty()) {
            format.setProperty(ShownTextLimits::kKeptTabsProperty, ShownTextLimits::keptTabs(s.tabs));
        }
        if (format == m_blockFormat)
            return;
        m_cursor->setBlockFormat(format);
        m_blockFormat = format;
    }

    // A paragraph ends within the run of text, which goes in as one insertion however many
    // paragraphs it holds: Qt's cursor makes each insertion an edit of its own.
    void paragraph() {
        if (state().destination == Destination::Text || state().destination == Destination::FieldResult)
            text(QChar::ParagraphSeparator);
    }

    const QByteArray& m_rtf;
    QTextDocument* m_document;
    std::optional<QTextCursor> m_cursor;
    std::optional<QTextBlockFormat> m_blockFormat; // that of the paragraph at the cursor, once set
    Attachments& m_attachments;
    qsizetype m_at { 0 };
    bool m_ok { true };
    QString m_failure;
    bool m_started { false };
    bool m_skipAttachmentChar { false };
    int m_fallbackLength { 1 };
    RunState m_base;
    std::vector<RunState> m_stack;
    std::map<int, QString> m_fonts;
    int m_fontIndex { 0 };
    QString m_fontName;
    std::vector<QColor> m_colors;
    std::vector<int> m_colorDraft;
    QString m_instruction;
    QString m_graphicName;
    ShownRun m_pending;
    std::vector<int> m_insertions;
    std::optional<RunState> m_lastRun;
    ShownTextLimits m_limits;
    // The document's resource of each attachment file, added once and shared by every attachment
    // that names the file.
    std::map<std::string, QString> m_resources;
    std::size_t m_images { 0 };
};

// The text of a package (its "TXT.rtf" and attachments, read inside it alone) or of a plain RTF file.
struct Package {
    QByteArray rtf;
    std::unique_ptr<Attachments> attachments;
};

// nullopt, with the reason, when there is no text to read.
std::optional<Package> readPackage(const std::string& path, QString& reason) {
    // O_DIRECTORY fails at once, without blocking, on anything but a folder.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    auto attachments = std::make_unique<Attachments>(folder);
    std::optional<QByteArray> rtf;
    if (folder >= 0) {
        rtf = readFile(folder, kTextName, kMaxTextSize, reason);
    } else if (const int parent =
                   ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
               parent >= 0) {
        rtf = readFile(parent, fs::path(path).filename().string(), kMaxTextSize, reason);
        ::close(parent);
    } else {
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!rtf)
        return std::nullopt;
    return Package { *rtf, std::move(attachments) };
}

BOOL writeRTFD(id self, SEL, id path, BOOL) {
    const std::string target = cocoa::toStdString(path);
    if (target.empty())
        return NO;
    TextEditor& editor = *textEditorOf(self);
    return writePackage(fs::path(target), *editor.document(),
                        editor.shownInsertions().leftOutWithin(0, editor.textLength()))
               ? YES
               : NO;
}

// As setString: replaces the text, not to be undone: emptied and filled in one edit, which Qt lays
// out lazily, a screen at a time. The insertion point leaves the text meanwhile: one left in it would
// be pushed to the end, and moving it back would lay out the whole text at once. The editor's
// signals wait for the end, and then tell of one change, with the insertion point at the start.
// `fill` answers where it inserted characters only to show the text, told as the edit ends.
void replaceText(TextEditor& editor, const std::function<std::vector<int>(QTextDocument&)>& fill) {
    QTextDocument& document = *editor.document();
    const bool undoable = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    {
        const QSignalBlocker quiet(editor);
        editor.setTextCursor(QTextCursor());
        QTextCursor cursor(&document);
        editor.shownInsertions().beginTelling(cursor);
        document.setPlainText(QString());
        editor.shownInsertions().tellAtEnd(cursor, fill(document));
        editor.setTextCursor(QTextCursor(&document));
    }
    document.setUndoRedoEnabled(undoable);
    emit editor.textChanged();
    emit editor.cursorPositionChanged();
}

// The text is read twice: once to check that all of it can be read (the images are decoded then,
// and kept), then into the view's own document. Read into a document of its own and copied over, a
// text of paragraphs only cost three documents' worth of time and memory.
BOOL readRTFD(id self, SEL, id path) {
    TextEditor& editor = *textEditorOf(self);
    const std::string file = cocoa::toStdString(path);
    QString reason;
    std::optional<Package> package = readPackage(file, reason);
    if (package) {
        RtfReader check(package->rtf, *package->attachments);
        if (!check.read()) {
            reason = check.failure();
            package.reset();
        }
    }
    if (!package) {
        qWarning("-[NSTextView readRTFDFromFile:] %s cannot be read: %s", file.c_str(), qPrintable(reason));
        editor.setProperty(kReadChangesProperty, QStringList());
        return NO;
    }
    QStringList changes;
    editor.shownInsertions().clear();
    replaceText(editor, [&](QTextDocument& document) {
        RtfReader fill(package->rtf, *package->attachments, &document);
        fill.read();
        changes = fill.notes();
        return fill.insertions();
    });
    editor.setProperty(kReadChangesProperty, changes);
    if (!changes.isEmpty())
        qWarning("-[NSTextView readRTFDFromFile:] %s was read with changes: %s", file.c_str(),
                 qPrintable(changes.join(QStringLiteral("; "))));
    // Typing goes on at the start, in the text's own format, never in an image's.
    if (editor.currentCharFormat().isImageFormat())
        editor.setCurrentCharFormat(QTextCharFormat());
    return YES;
}

} // namespace

std::vector<std::string> rtfdReadChanges(id textView) {
    std::vector<std::string> changes;
    for (const QString& change : textEditorOf(textView)->property(kReadChangesProperty).toStringList())
        changes.push_back(change.toStdString());
    return changes;
}

void setSaveStepHookForTesting(SaveStepHook hook) {
    saveStepHook() = std::move(hook);
}

void addRTFDMethods(objc::ClassBuilder& builder) {
    builder.method("writeRTFDToFile:atomically:", &writeRTFD).method("readRTFDFromFile:", &readRTFD);
}

} // namespace cocoa::appkit
