#pragma once

// The spelling dictionary the text views check against: Hunspell's, for the user's language (else
// American English). DICPATH, when set, names the folders (colon-separated) searched for
// "<language>.aff" and "<language>.dic"; otherwise the system's dictionary folders are. With no
// dictionary found, nothing is checked: every word counts as correct and none has a suggestion. So it
// is with a dictionary that cannot be loaded (unreadable, too large, or announcing more entries than
// it holds), which is logged once.

#include <QString>
#include <QStringList>

#include <memory>

namespace cocoa::appkit {

class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;

    // The dictionary for the present search folders and language, loaded once per pair of files;
    // nullptr when none is installed or it cannot be loaded.
    static std::shared_ptr<SpellDictionary> current();
    // Whether current() would find a dictionary, without loading it.
    static bool installed();
    // The dictionary of "<base>.aff" and "<base>.dic", loaded anew and not kept; nullptr, logged, when
    // the files cannot be loaded.
    static std::shared_ptr<SpellDictionary> load(const QString& base);

    virtual bool isCorrect(const QString& word) = 0;
    // The dictionary's replacements for a misspelt word, the likeliest first.
    virtual QStringList suggestions(const QString& word) = 0;
};

} // namespace cocoa::appkit
