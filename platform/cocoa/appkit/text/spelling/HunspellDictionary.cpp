// The spelling module (libkivo_cocoa_spelling.so): the dictionaries Hunspell checks, which the
// platform loads with the first dictionary (SpellDictionary.h), so that a program that checks no
// spelling maps no spelling library.

#include "platform/cocoa/appkit/text/SpellDictionary.h"

#include "platform/cocoa/foundation/KeyedHashQt.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <optional>
#include <string>
#include <unordered_map>

namespace cocoa::appkit {

namespace {

// Longer "words" are runs of letters no dictionary holds, and cost Hunspell time for nothing.
constexpr qsizetype kLongestCheckedWord = 64;

// The answers for the words checked lately, as the marks check the same words of the paragraphs in
// sight again at each change: at most kMostCheckedWordsKept, in two halves. A word found in the older
// half moves to the newer one; once the newer half is full, the older one is dropped and the newer one
// takes its place.
class CheckedWords {
public:
    std::optional<bool> find(const QString& word) {
        if (const auto known = m_newer.find(word); known != m_newer.end())
            return known->second;
        const auto known = m_older.find(word);
        if (known == m_older.end())
            return std::nullopt;
        const bool correct = known->second;
        keep(word, correct);
        return correct;
    }
    void keep(const QString& word, bool correct) {
        if (m_newer.size() >= std::size_t(kMostCheckedWordsKept / 2)) {
            m_older = std::move(m_newer);
            m_newer.clear();
        }
        m_newer.emplace(word, correct);
    }
    qsizetype size() const { return qsizetype(m_newer.size() + m_older.size()); }

private:
    // Keyed: std::hash<QString> seeds Qt's hash with a fixed value.
    using Answers = std::unordered_map<QString, bool, KeyedQStringHash>;
    Answers m_newer;
    Answers m_older;
};

class HunspellDictionary final : public SpellDictionary {
public:
    // The names of the files the library reads: private copies of the checked affix file, and of
    // the word list as wordListFor left it.
    HunspellDictionary(const QString& aff, const QString& dic)
        : m_hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData())
        , m_encoding(QString::fromStdString(m_hunspell.get_dict_encoding())) {}

    bool isCorrect(const QString& word) override {
        if (word.size() > kLongestCheckedWord)
            return true;
        if (const std::optional<bool> known = m_checked.find(word))
            return *known;
        const bool correct = m_hunspell.spell(encoded(word));
        m_checked.keep(word, correct);
        return correct;
    }

    qsizetype checkedWordsKept() const override { return m_checked.size(); }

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
    CheckedWords m_checked;
};

} // namespace

} // namespace cocoa::appkit

extern "C" cocoa::appkit::SpellDictionary* kivoOpenHunspellDictionary(const QString& aff,
                                                                      const QString& dic) {
    return new cocoa::appkit::HunspellDictionary(aff, dic);
}
