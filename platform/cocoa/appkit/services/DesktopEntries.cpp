#include "platform/cocoa/appkit/services/DesktopEntries.h"

#include "platform/cocoa/appkit/services/DataFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <QTextStream>
#include <QUrl>

#include <array>

namespace cocoa::services {

namespace {

QStringList applicationFolders() {
    QStringList folders;
    for (const QString& folder : dataFolders())
        folders << folder + QStringLiteral("/applications");
    return folders;
}

// \s, \n, \t, \r and \\ as the desktop entry format escapes them.
QString unescape(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += next == u's'   ? QChar(u' ')
                : next == u'n' ? QChar(u'\n')
                : next == u't' ? QChar(u'\t')
                : next == u'r' ? QChar(u'\r')
                               : next;
    }
    return text;
}

// The keys of the [Desktop Entry] group; localised keys keep their "[lang]".
QHash<QString, QString> desktopGroup(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

QString localised(const QHash<QString, QString>& keys, const QString& key) {
    const QString language = QLocale().name();
    for (const QString& variant : { language, language.section(u'_', 0, 0) })
        if (keys.contains(key + u'[' + variant + u']'))
            return unescape(keys.value(key + u'[' + variant + u']'));
    return unescape(keys.value(key));
}

void collect(const QString& folder, std::vector<DesktopEntry>& entries, QSet<QString>& seen) {
    QDirIterator files(folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QString id = QDir(folder).relativeFilePath(path).chopped(8).replace(u'/', u'-');
        if (seen.contains(id.toLower()))
            continue;
        seen.insert(id.toLower());
        if (std::optional<DesktopEntry> entry = readDesktopEntry(path, id))
            entries.push_back(*entry);
    }
}

// Splits an Exec line into words: double quotes group, and inside them a backslash escapes one of
// " ` $ \. Nothing when a quote is left open.
std::optional<QStringList> splitExec(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'\\' && i + 1 < line.size()) {
            word += line[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

QString asPath(const QString& item) {
    QUrl url(item);
    return url.isLocalFile() ? url.toLocalFile() : item;
}

QString asURL(const QString& item) {
    return QDir::isAbsolutePath(item) ? QUrl::fromLocalFile(item).toString(QUrl::FullyEncoded) : item;
}

// One command for `items`; %f/%u take the first of them only.
QStringList expand(const QStringList& words, const DesktopEntry& entry, const QStringList& items) {
    QStringList command;
    for (const QString& word : words) {
        if (word == u"%f" || word == u"%u") {
            if (!items.isEmpty())
                command << (word == u"%f" ? asPath(items.constFirst()) : asURL(items.constFirst()));
        } else if (word == u"%F" || word == u"%U") {
            for (const QString& item : items)
                command << (word == u"%F" ? asPath(item) : asURL(item));
        } else if (word == u"%i") {
            if (!entry.icon.isEmpty())
                command << QStringLiteral("--icon") << entry.icon;
        } else if (word == u"%c") {
            command << entry.name;
        } else if (word == u"%k") {
            command << entry.path;
        } else if (!(word.size() == 2 && word[0] == u'%' && word[1] != u'%')) {
            command << QString(word).replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    return command;
}

} // namespace

std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id) {
    const QHash<QString, QString> keys = desktopGroup(path);
    if (keys.value(QStringLiteral("Type")) != u"Application" ||
        keys.value(QStringLiteral("Hidden")) == u"true")
        return std::nullopt;
    DesktopEntry entry { id,
                         path,
                         localised(keys, QStringLiteral("Name")),
                         unescape(keys.value(QStringLiteral("Icon"))),
                         keys.value(QStringLiteral("Exec")),
                         keys.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts) };
    return entry;
}

std::vector<DesktopEntry> applications() {
    std::vector<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : applicationFolders())
        collect(folder, entries, seen);
    return entries;
}

std::optional<DesktopEntry> applicationWithId(const QString& id) {
    QString wanted = id.endsWith(QStringLiteral(".desktop")) ? id.chopped(8) : id;
    if (wanted.isEmpty())
        return std::nullopt;
    for (DesktopEntry& entry : applications())
        if (entry.id.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

std::vector<DesktopEntry> applicationsForMIMEType(const QString& mimeType) {
    QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(mimeType);
    QStringList exact { mimeType };
    if (type.isValid())
        exact << type.name() << type.aliases();
    QStringList ancestors = type.isValid() ? type.allAncestors() : QStringList();
    ancestors.removeAll(QStringLiteral("application/octet-stream"));
    const std::vector<DesktopEntry> all = applications();
    std::vector<DesktopEntry> found;
    for (const QStringList& wanted : { exact, ancestors })
        for (const DesktopEntry& entry : all) {
            bool opens =
                std::ranges::any_of(entry.mimeTypes, [&](const QString& m) { return wanted.contains(m); });
            bool listed = std::ranges::any_of(found, [&](const DesktopEntry& e) { return e.id == entry.id; });
            if (opens && !listed)
                found.push_back(entry);
        }
    return found;
}

std::optional<DesktopEntry> applicationInPlaceOf(const QString& bundleIdentifier) {
    struct Counterpart {
        const char* bundleIdentifier;
        const char* mimeType;
        std::array<const char*, 6> ids;
    };
    static constexpr Counterpart kCounterparts[] = {
        { "com.apple.ScriptEditor2", "application/x-shellscript", {} },
        { "com.apple.QuickTimePlayerX", "video/mp4", {} },
        { "com.apple.launchpad.launcher",
          nullptr,
          { "org.kde.krunner", "xfce4-appfinder", "lxqt-runner", "ulauncher", "albert", "rofi" } },
    };
    for (const Counterpart& counterpart : kCounterparts) {
        if (bundleIdentifier.compare(QLatin1String(counterpart.bundleIdentifier), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* id : counterpart.ids)
            if (id)
                if (auto entry = applicationWithId(QLatin1String(id)))
                    return entry;
        if (!counterpart.mimeType)
            return std::nullopt;
        std::vector<DesktopEntry> handlers = applicationsForMIMEType(QLatin1String(counterpart.mimeType));
        return handlers.empty() ? std::nullopt : std::optional(handlers.front());
    }
    return std::nullopt;
}

std::vector<QStringList> commandsFor(const DesktopEntry& entry, const QStringList& items) {
    std::optional<QStringList> words = splitExec(entry.exec);
    if (!words || words->isEmpty())
        return {};
    const bool takesOne = words->contains(QStringLiteral("%f")) || words->contains(QStringLiteral("%u"));
    const bool takesMany = words->contains(QStringLiteral("%F")) || words->contains(QStringLiteral("%U"));
    if (!takesOne || takesMany || items.size() <= 1)
        return { expand(*words, entry, items) };
    std::vector<QStringList> commands;
    for (const QString& item : items)
        commands.push_back(expand(*words, entry, { item }));
    return commands;
}

} // namespace cocoa::services
