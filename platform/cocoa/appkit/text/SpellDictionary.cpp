#include "platform/cocoa/appkit/text/SpellDictionary.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace cocoa::appkit {

namespace {

// Longer "words" are runs of letters no dictionary holds, and cost Hunspell time for nothing.
constexpr qsizetype kLongestCheckedWord = 64;

class HunspellDictionary final : public SpellDictionary {
public:
    HunspellDictionary(const QString& aff, const QString& dic)
        : m_hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData())
        , m_encoding(QString::fromStdString(m_hunspell.get_dict_encoding())) {}

    bool isCorrect(const QString& word) override {
        if (word.size() > kLongestCheckedWord)
            return true;
        const auto known = m_checked.find(word);
        if (known != m_checked.end())
            return known->second;
        const bool correct = m_hunspell.spell(encoded(word));
        m_checked.emplace(word, correct);
        return correct;
    }

    QStringList suggestions(const QString& word) override {
        QStringList found;
        if (word.size() > kLongestCheckedWord)
            return found;
        for (const std::string& suggestion : m_hunspell.suggest(encoded(word)))
            found << decoded(suggestion);
        return found;
    }

private:
    // A dictionary names its encoding; one Qt does not know is read as UTF-8.
    std::string encoded(const QString& word) const {
        QStringEncoder encoder(m_encoding.toLatin1().constData());
        if (!encoder.isValid())
            return word.toStdString();
        const QByteArray bytes = encoder.encode(word);
        return bytes.toStdString();
    }
    QString decoded(const std::string& bytes) const {
        QStringDecoder decoder(m_encoding.toLatin1().constData());
        if (!decoder.isValid())
            return QString::fromStdString(bytes);
        return decoder.decode(QByteArray::fromStdString(bytes));
    }

    Hunspell m_hunspell;
    QString m_encoding;
    std::unordered_map<QString, bool> m_checked;
};

QStringList searchFolders() {
    if (const char* named = std::getenv("DICPATH"))
        return QString::fromLocal8Bit(named).split(u':', Qt::SkipEmptyParts);
    return { QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell") };
}

// The files of the first language that has both in a folder; empty when none has.
QString dictionaryBase() {
    const QStringList languages { QLocale().name(), QStringLiteral("en_US") };
    const QStringList folders = searchFolders();
    for (const QString& language : languages)
        for (const QString& folder : folders) {
            const QString base = folder + u'/' + language;
            if (QFileInfo(base + QStringLiteral(".aff")).isFile() &&
                QFileInfo(base + QStringLiteral(".dic")).isFile())
                return base;
        }
    return {};
}

} // namespace

bool SpellDictionary::installed() {
    return !dictionaryBase().isEmpty();
}

std::shared_ptr<SpellDictionary> SpellDictionary::current() {
    static std::map<QString, std::shared_ptr<SpellDictionary>> s_loaded;
    const QString base = dictionaryBase();
    if (base.isEmpty())
        return nullptr;
    std::shared_ptr<SpellDictionary>& loaded = s_loaded[base];
    if (!loaded)
        loaded = std::make_shared<HunspellDictionary>(base + QStringLiteral(".aff"),
                                                      base + QStringLiteral(".dic"));
    return loaded;
}

} // namespace cocoa::appkit
