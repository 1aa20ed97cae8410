#include "platform/cocoa/appkit/services/RecentDocuments.h"

#include "platform/cocoa/appkit/services/DataFolders.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

#include <algorithm>
#include <cstring>

namespace cocoa::services {

namespace {

constexpr const char* kBookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr const char* kMimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

QDateTime timeAttribute(const QXmlStreamAttributes& attributes, const char* name) {
    return QDateTime::fromString(attributes.value(QLatin1String(name)).toString(), Qt::ISODateWithMs);
}

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

RecentDocuments::RecentDocuments(QString application, QString command)
    : m_application(std::move(application))
    , m_command(std::move(command)) {}

QString RecentDocuments::defaultPath() {
    return dataHome() + QStringLiteral("/recently-used.xbel");
}

std::vector<RecentDocuments::Bookmark> RecentDocuments::read() const {
    std::vector<Bookmark> bookmarks;
    QFile file(defaultPath());
    if (!file.open(QIODevice::ReadOnly))
        return bookmarks;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == u"bookmark") {
            bookmarks.push_back({ .href = attributes.value(QLatin1String("href")).toString(),
                                  .added = timeAttribute(attributes, "added"),
                                  .modified = timeAttribute(attributes, "modified"),
                                  .visited = timeAttribute(attributes, "visited") });
        } else if (bookmarks.empty()) {
            continue;
        } else if (name == u"mime-type") {
            bookmarks.back().mimeType = attributes.value(QLatin1String("type")).toString();
        } else if (name == u"group") {
            bookmarks.back().groups << xml.readElementText();
        } else if (name == u"private") {
            bookmarks.back().isPrivate = true;
        } else if (name == u"application") {
            QDateTime modified = attributes.hasAttribute(QLatin1String("modified"))
                                     ? timeAttribute(attributes, "modified")
                                     : QDateTime::fromSecsSinceEpoch(
                                           attributes.value(QLatin1String("timestamp")).toLongLong());
            bookmarks.back().uses.push_back(
                { attributes.value(QLatin1String("name")).toString(),
                  attributes.value(QLatin1String("exec")).toString(), modified,
                  std::max(1, attributes.value(QLatin1String("count")).toInt()) });
        }
    }
    if (xml.hasError())
        throw std::runtime_error(xml.errorString().toStdString());
    return bookmarks;
}

std::vector<RecentDocuments::Bookmark> RecentDocuments::load() {
    if (m_fileFailed)
        return m_bookmarks;
    try {
        m_bookmarks = read();
    } catch (const std::runtime_error& error) {
        qWarning("NSDocumentController %s is damaged (%s); recent documents are kept in memory",
                 qPrintable(defaultPath()), error.what());
        m_fileFailed = true;
    }
    return m_bookmarks;
}

void RecentDocuments::write(const std::vector<Bookmark>& bookmarks) {
    m_bookmarks = bookmarks;
    if (m_fileFailed)
        return;
    QDir().mkpath(QFileInfo(defaultPath()).absolutePath());
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(QLatin1String(kBookmarkNamespace), QStringLiteral("bookmark"));
    xml.writeNamespace(QLatin1String(kMimeNamespace), QStringLiteral("mime"));
    xml.writeStartElement(QStringLiteral("xbel"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    for (const Bookmark& bookmark : bookmarks) {
        xml.writeStartElement(QStringLiteral("bookmark"));
        xml.writeAttribute(QStringLiteral("href"), bookmark.href);
        xml.writeAttribute(QStringLiteral("added"), timeText(bookmark.added));
        xml.writeAttribute(QStringLiteral("modified"), timeText(bookmark.modified));
        xml.writeAttribute(QStringLiteral("visited"), timeText(bookmark.visited));
        xml.writeStartElement(QStringLiteral("info"));
        xml.writeStartElement(QStringLiteral("metadata"));
        xml.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
        if (!bookmark.mimeType.isEmpty()) {
            xml.writeEmptyElement(QLatin1String(kMimeNamespace), QStringLiteral("mime-type"));
            xml.writeAttribute(QStringLiteral("type"), bookmark.mimeType);
        }
        if (!bookmark.groups.isEmpty()) {
            xml.writeStartElement(QLatin1String(kBookmarkNamespace), QStringLiteral("groups"));
            for (const QString& group : bookmark.groups)
                xml.writeTextElement(QLatin1String(kBookmarkNamespace), QStringLiteral("group"), group);
            xml.writeEndElement();
        }
        xml.writeStartElement(QLatin1String(kBookmarkNamespace), QStringLiteral("applications"));
        for (const Use& use : bookmark.uses) {
            xml.writeEmptyElement(QLatin1String(kBookmarkNamespace), QStringLiteral("application"));
            xml.writeAttribute(QStringLiteral("name"), use.application);
            xml.writeAttribute(QStringLiteral("exec"), use.exec);
            xml.writeAttribute(QStringLiteral("modified"), timeText(use.modified));
            xml.writeAttribute(QStringLiteral("count"), QString::number(use.count));
        }
        xml.writeEndElement();
        if (bookmark.isPrivate)
            xml.writeEmptyElement(QLatin1String(kBookmarkNamespace), QStringLiteral("private"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (const int failure = writeFileAtomically(defaultPath(), bytes, 0600, AtomicFile::ModeFor::EveryFile)) {
        m_fileFailed = true;
        qWarning("NSDocumentController cannot write %s (%s); recent documents are kept in memory",
                 qPrintable(defaultPath()), std::strerror(failure));
    }
}

QStringList RecentDocuments::urls(int limit) {
    std::vector<std::pair<QDateTime, QString>> ours;
    for (const Bookmark& bookmark : load())
        for (const Use& use : bookmark.uses)
            if (use.application == m_application)
                ours.emplace_back(use.modified, bookmark.href);
    std::ranges::stable_sort(ours, std::greater<>(), &std::pair<QDateTime, QString>::first);
    QStringList found;
    for (const auto& [when, href] : ours)
        if (found.size() < limit)
            found << href;
    return found;
}

// After every earlier use of this application, so that uses noted within one millisecond keep
// their order.
QDateTime RecentDocuments::nextUseTime(const std::vector<Bookmark>& bookmarks) const {
    QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Bookmark& bookmark : bookmarks)
        for (const Use& use : bookmark.uses)
            if (use.application == m_application && use.modified >= now)
                now = use.modified.addMSecs(1);
    return now;
}

void RecentDocuments::add(const QString& url, const QString& mimeType) {
    std::vector<Bookmark> bookmarks = load();
    const QDateTime now = nextUseTime(bookmarks);
    auto bookmark = std::ranges::find(bookmarks, url, &Bookmark::href);
    if (bookmark == bookmarks.end()) {
        bookmarks.push_back(
            { .href = url, .added = now, .modified = now, .visited = now, .mimeType = mimeType });
        bookmark = std::prev(bookmarks.end());
    }
    bookmark->modified = bookmark->visited = now;
    auto use = std::ranges::find(bookmark->uses, m_application, &Use::application);
    if (use == bookmark->uses.end())
        bookmark->uses.push_back({ m_application, m_command, now, 1 });
    else
        *use = { m_application, m_command, now, use->count + 1 };
    write(bookmarks);
}

void RecentDocuments::clear() {
    std::vector<Bookmark> bookmarks = load();
    for (Bookmark& bookmark : bookmarks)
        std::erase_if(bookmark.uses, [&](const Use& use) { return use.application == m_application; });
    std::erase_if(bookmarks, [](const Bookmark& bookmark) { return bookmark.uses.empty(); });
    write(bookmarks);
}

} // namespace cocoa::services
