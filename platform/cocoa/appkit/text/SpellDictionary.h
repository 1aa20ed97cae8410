#pragma once

// The spelling dictionary the text views check against: Hunspell's, for the user's language (else
// American English). DICPATH, when set, names the folders (colon-separated) searched for
// "<language>.aff" and "<language>.dic"; otherwise the system's dictionary folders are. With no
// dictionary found, nothing is checked: every word counts as correct and none has a suggestion. So it
// is with a dictionary that cannot be loaded (unreadable, too large, or announcing more entries than
// it holds), which is logged once.
//
// The library files every entry of one word in one chain of its hash table, and walks the chain at
// each entry it adds: a word list that repeats a word (or an empty line) n times costs n^2, and so
// do n distinct words made to share a chain. So the library is given the word list without empty
// lines, repeated lines, the entries of a word past kMostEntriesOfAWord and those of a chain past
// kMostEntriesOfAChain, under a count no lower than the entries it holds (which sizes its hash
// table); what was left out is logged once. It reads private copies of the files, which no folder
// names: what it reads is what was checked, and a load cut short leaves no file behind. The library
// lives in the spelling module (PlatformModule.h), loaded with the first dictionary: a program that
// checks no spelling never maps it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace cocoa::appkit {

inline constexpr const char* kSpellingModule = "kivo_cocoa_spelling";

class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;

    // The dictionary for the present search folders and language, loaded once per pair of files away
    // from the main thread, on a thread the application's end cancels and waits for, but never holds
    // for (detail/DictionaryLoadThreads.h): nullptr while it loads, when none is installed or it cannot be
    // loaded. The first ask starts the load once the posted work queued before it, the window's paint among
    // it, has run; `loaded`, when given, runs on the main thread once it ends, while `context` lives (one per
    // context: a second ask replaces the first). Main thread only.
    static std::shared_ptr<SpellDictionary> current(QObject* context = nullptr,
                                                    std::function<void()> loaded = {});
    // Whether current() would find a dictionary, without loading it.
    static bool installed();
    // The dictionary of "<base>.aff" and "<base>.dic", loaded anew and not kept; nullptr, logged, when
    // the files cannot be loaded.
    static std::shared_ptr<SpellDictionary> load(const QString& base);
    // Runs at the start of every load, on the thread that loads: lets a test hold a load in progress.
    static void setLoadGateForTesting(std::function<void()> gate);

    virtual bool isCorrect(const QString& word) = 0;
    // The dictionary's replacements for a misspelt word, the likeliest first.
    virtual QStringList suggestions(const QString& word) = 0;
    // How many words' answers isCorrect keeps, the latest of them: at most kMostCheckedWordsKept.
    virtual qsizetype checkedWordsKept() const = 0;
};

// Well above the distinct words of the paragraphs marked around the sight. An answer kept takes about
// 110 bytes for a word of 8 letters and 340 for one of 64, the longest checked: 0.9 to 2.8 MB in all.
inline constexpr qsizetype kMostCheckedWordsKept = 8192;

// The word list given to the library for the bytes of a ".dic" file (its first line the count)
// under those of its ".aff", and what was left out of it.
struct WordList {
    QByteArray text;
    qsizetype emptyLines = 0;
    qsizetype repeatedLines = 0;
    qsizetype entriesPastLimit = 0;
    qsizetype entriesPastChainLimit = 0;
};
inline constexpr qsizetype kMostEntriesOfAWord = 64;
// Above the most entries of a word, so that a word's entries fit in a chain with some of others'.
inline constexpr qsizetype kMostEntriesOfAChain = 128;
WordList wordListFor(const QByteArray& dic, const QByteArray& aff = {});
// The lines and words compared with others while this thread made word lists so far: what the tests
// bound, as it is the work the keyed hash saves.
std::uint64_t wordListComparisons();

extern "C" {
// The module's entry point: Hunspell's dictionary of the two files, for the caller to own.
SpellDictionary* kivoOpenHunspellDictionary(const QString& aff, const QString& dic);
}

} // namespace cocoa::appkit
