#include "platform/rendo/system/LocalizedStrings.h"

#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/cocoa/foundation/system/StringsTable.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <vector>

namespace rendo {

namespace {

// As large as a bundle's own tables may be.
constexpr qint64 kMaxTableSize = 16 * 1024 * 1024;

std::mutex s_tablesLock;
std::filesystem::path s_resources;
// Tables read so far by path; a missing file is remembered as an empty table.
std::map<std::filesystem::path, QHash<QString, QString>> s_tables;

void addUnique(std::vector<std::string>& list, std::string item) {
    if (!item.empty() && std::ranges::find(list, item) == list.end())
        list.push_back(std::move(item));
}

// "pt-BR" gives "pt-BR", "pt_BR", "pt".
void addLanguage(std::vector<std::string>& list, const std::string& code) {
    std::string underscored = code;
    std::ranges::replace(underscored, '-', '_');
    addUnique(list, code);
    addUnique(list, underscored);
    addUnique(list, code.substr(0, code.find_first_of("-_")));
}

std::vector<std::string> languagesFor(const String& language) {
    std::vector<std::string> list;
    if (language.IsEmpty()) {
        // QLocale() is the default locale: the system's, unless the application set another.
        for (const QString& code : QLocale().uiLanguages())
            addLanguage(list, code.toStdString());
    } else {
        // The code names a folder: anything but a language tag could lead the lookup elsewhere.
        const std::string code = language.str();
        if (!std::ranges::all_of(code, [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            }))
            throw InvalidArgumentException("\"" + code + "\" is not a language code.");
        addLanguage(list, code);
    }
    addLanguage(list, "en");
    return list;
}

// A damaged table keeps the entries before the fault, so one bad line costs only what follows it.
QHash<QString, QString> readTable(const std::filesystem::path& path) {
    cocoa::RegularFile file = cocoa::readRegularFile(QFile::decodeName(path.c_str()), kMaxTableSize);
    if (file.error != 0)
        return {};
    cocoa::StringsTable table = cocoa::readStringsTable(file.bytes);
    if (!table.error.isEmpty())
        System::DebugLog("System.GetLocalizedString cannot read all of " + path.string() + ", " +
                         table.error.toStdString());
    return table.entries;
}

const QHash<QString, QString>& tableLocked(const std::filesystem::path& path) {
    auto found = s_tables.find(path);
    if (found == s_tables.end())
        found = s_tables.emplace(path, readTable(path)).first;
    return found->second;
}

} // namespace

void setResourcesFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(s_tablesLock);
    s_resources = folder;
    s_tables.clear();
}

std::filesystem::path resourcesFolder() {
    std::lock_guard lock(s_tablesLock);
    return s_resources;
}

String System::GetLocalizedString(const String& key, const String& defaultText, const String& language) {
    const std::vector<std::string> languages = languagesFor(language);
    std::lock_guard lock(s_tablesLock);
    if (s_resources.empty())
        return defaultText;
    for (const std::string& code : languages) {
        const auto& entries = tableLocked(s_resources / (code + ".lproj") / "Localizable.strings");
        if (auto found = entries.find(QString::fromStdString(key.str())); found != entries.end())
            return String(found->toStdString());
    }
    return defaultText;
}

} // namespace rendo
