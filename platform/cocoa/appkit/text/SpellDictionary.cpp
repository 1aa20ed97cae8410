#include "platform/cocoa/appkit/text/SpellDictionary.h"

#include "platform/cocoa/appkit/text/detail/DictionaryLoadThreads.h"

#include "platform/cocoa/foundation/KeyedHash.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/foundation/system/PlatformModule.h"
#include "platform/cocoa/foundation/system/RegularFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// The lines and words a word list compared on this thread (wordListComparisons).
thread_local std::uint64_t t_wordListComparisons = 0;

struct CountedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        ++t_wordListComparisons;
        return a == b;
    }
};

// The largest dictionaries installed take a few megabytes each.
constexpr qint64 kMaximumDictionaryFileSize = 64 << 20;
// The affix file's tables, whose first line announces how many lines follow. Hunspell reserves room
// for the announced count before reading one: "REP 2147483647" asked for 343 GB and aborted the
// program with std::bad_alloc.
constexpr const char* kCountedTables[] = { "REP",   "MAP", "PHONE", "BREAK",        "ICONV",
                                           "OCONV", "AF",  "AM",    "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN" };

// The fields of a line, split as the library splits them: at blanks and tabs only.
QList<QByteArray> fieldsOf(QByteArray line) {
    line.replace('\t', ' ');
    QList<QByteArray> fields = line.split(' ');
    fields.removeAll(QByteArray());
    return fields;
}

// The count a table's first line may announce ("REP 12"; "SFX A Y 12", whatever the third field:
// the library takes the first line of a flag's table as its head, and counts it from the fourth);
// nullopt for a line that announces none. The library knows a keyword by the start of the line
// alone ("REPLACE 12" is a REP table's head), and so does this.
std::optional<long long> announcedCount(const QList<QByteArray>& fields) {
    if (fields.isEmpty())
        return std::nullopt;
    const QByteArray& keyword = fields.front();
    qsizetype at = -1;
    if ((keyword.startsWith("PFX") || keyword.startsWith("SFX")) && fields.size() >= 4)
        at = 3;
    else if (fields.size() >= 2 && std::any_of(std::begin(kCountedTables), std::end(kCountedTables),
                                               [&](const char* table) { return keyword.startsWith(table); }))
        at = 1;
    if (at < 0)
        return std::nullopt;
    char* end = nullptr;
    const long long count = std::strtoll(fields[at].constData(), &end, 10);
    return end == fields[at].constData() ? std::nullopt : std::optional(count);
}

// The file's bytes without the byte order mark the library skips.
QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

// Why the library cannot be given the pair of files, or empty when it can: each file a regular one
// of a bounded size, no table announcing more lines than its file has, and no word count beyond the
// size of the word list.
QString unfitness(const QString& aff, const RegularFile& affix, const QString& dic,
                  const RegularFile& words) {
    for (const auto& [file, path] : { std::pair(&affix, &aff), std::pair(&words, &dic) })
        if (file->error)
            return QStringLiteral("%1 cannot be read (%2)")
                .arg(*path, QString::fromLocal8Bit(std::strerror(file->error)));
    const qsizetype lines = affix.bytes.count('\n') + 1;
    for (const QByteArray& line : withoutByteOrderMark(affix.bytes).split('\n')) {
        const std::optional<long long> count = announcedCount(fieldsOf(line));
        if (count && *count > lines)
            return QStringLiteral("%1 announces %2 entries in a file of %3 lines")
                .arg(aff)
                .arg(*count)
                .arg(lines);
    }
    const QByteArray firstLine = withoutByteOrderMark(words.bytes).left(32);
    const long long wordCount = std::strtoll(firstLine.constData(), nullptr, 10);
    if (wordCount > words.bytes.size())
        return QStringLiteral("%1 announces %2 words in %3 bytes")
            .arg(dic)
            .arg(wordCount)
            .arg(words.bytes.size());
    return {};
}

// The word a line of the word list adds an entry to: what precedes its flags or fields.
std::string_view wordOf(std::string_view line) {
    return line.substr(0, line.find_first_of("/\t "));
}

// The word the library files a line under: up to a tab, a blank before a field ("po:noun") or the
// first slash that is not escaped ("\/" is a slash of the word) and not the line's first byte.
std::string libraryWordOf(std::string_view line) {
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':', colon + 1))
        if (colon > 3 && (line[colon - 3] == ' ' || line[colon - 3] == '\t')) {
            line = line.substr(0, line.find_last_not_of(" \t", colon - 3) + 1);
            break;
        }
    line = line.substr(0, line.find('\t'));
    std::string word(line);
    for (std::size_t slash = word.find('/', 1); slash != std::string::npos; slash = word.find('/', slash)) {
        if (word[slash - 1] != '\\')
            return word.substr(0, slash);
        word.erase(slash - 1, 1);
    }
    return word;
}

// What of the affix file changes the word the library files a line under: the characters IGNORE
// names are taken out of it, and COMPLEXPREFIXES reverses it (by UTF-16 unit in a UTF-8 dictionary,
// by byte in another). Both made distinct lines one word: 32,768 lines "a" followed by x and y,
// under "IGNORE xy", took the library over a second, all entries of "a".
struct FilingRules {
    QString ignored;
    bool isUtf8 = false;
    bool isReversed = false;

    bool changesWords() const { return !ignored.isEmpty() || isReversed; }
};

// The rules as the library reads them: keywords known by the start of the line.
FilingRules filingRulesOf(const QByteArray& aff) {
    FilingRules rules;
    QByteArray ignored;
    for (const QByteArray& line : withoutByteOrderMark(aff).split('\n')) {
        const QList<QByteArray> fields = fieldsOf(line.trimmed());
        if (fields.isEmpty())
            continue;
        if (fields.front().startsWith("SET") && fields.size() >= 2)
            rules.isUtf8 = fields[1] == "UTF-8";
        else if (fields.front().startsWith("IGNORE") && fields.size() >= 2)
            ignored = fields[1];
        else if (fields.front().startsWith("COMPLEXPREFIXES"))
            rules.isReversed = true;
    }
    rules.ignored = rules.isUtf8 ? QString::fromUtf8(ignored) : QString::fromLatin1(ignored);
    return rules;
}

// The word as the library files it under the rules.
std::string filedAs(std::string_view word, const FilingRules& rules) {
    if (!rules.changesWords())
        return std::string(word);
    const QByteArray bytes(word.data(), qsizetype(word.size()));
    QString text = rules.isUtf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    text.removeIf([&](QChar unit) { return rules.ignored.contains(unit); });
    if (rules.isReversed)
        std::reverse(text.begin(), text.end());
    return (rules.isUtf8 ? text.toUtf8() : text.toLatin1()).toStdString();
}

// The chain of the library's hash table that a word goes to, hashed as the library hashes it: its
// first four bytes, then a 5-bit rotation and an exclusive or for each further byte, bytes taken as
// signed chars, in an unsigned long.
// The library keeps its hash to itself; the tests measure its own chains (the comparisons it makes
// while it loads), so a library hashing otherwise shows there.
std::size_t libraryChainOf(std::string_view word, std::uint64_t tableSize) {
    const auto byteAt = [&](std::size_t at) {
        return std::uint64_t(std::int64_t(static_cast<signed char>(word[at])));
    };
    std::uint64_t hash = 0;
    std::size_t at = 0;
    for (; at < 4 && at < word.size(); ++at)
        hash = (hash << 8) | byteAt(at);
    for (; at < word.size(); ++at)
        hash = ((hash << 5) | ((hash >> 27) & 31)) ^ byteAt(at);
    return std::size_t(hash % tableSize);
}

// The library's table has a chain for each entry its word list's count announces, and 1005 more,
// made odd.
std::uint64_t libraryTableSize(qsizetype count) {
    return std::uint64_t(count + 1005) | 1;
}

// One line for what the word list left out; empty when it kept every line.
QString leftOut(const QString& dic, const WordList& list) {
    if (list.emptyLines + list.repeatedLines + list.entriesPastLimit + list.entriesPastChainLimit == 0)
        return {};
    return QStringLiteral(
               "SpellDictionary.load %1: %2 empty lines, %3 repeated lines, %4 entries of a word past "
               "its first %5 and %6 entries of a hash chain past its first %7 left out")
        .arg(dic)
        .arg(list.emptyLines)
        .arg(list.repeatedLines)
        .arg(list.entriesPastLimit)
        .arg(kMostEntriesOfAWord)
        .arg(list.entriesPastChainLimit)
        .arg(kMostEntriesOfAChain);
}

// A file of the load's own holding `bytes`, for the library, which opens its files by name. It has
// no name in any folder (the library opens it through /proc), so what it reads is what was checked,
// whatever is put in the dictionary's folder meanwhile, and a load cut short leaves nothing behind.
class PrivateCopy {
public:
    explicit PrivateCopy(const QByteArray& bytes)
        : m_descriptor(::memfd_create("dictionary", MFD_CLOEXEC)) {
        if (m_descriptor < 0)
            throw std::runtime_error(std::string("no private copy can be made: ") + std::strerror(errno));
        if (const int failure =
                writeAll(m_descriptor, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
            throw std::runtime_error(std::string("the private copy cannot be written: ") +
                                     std::strerror(failure));
    }
    ~PrivateCopy() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_descriptor); }
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Copies the library reads, emptied if the program ends meanwhile (DictionaryLoadThreads.h).
class WatchedCopies {
public:
    explicit WatchedCopies(std::vector<int> descriptors)
        : m_descriptors(std::move(descriptors))
        , m_isWatched(detail::DictionaryLoadThreads::instance().watch(m_descriptors)) {}
    ~WatchedCopies() {
        if (m_isWatched)
            detail::DictionaryLoadThreads::instance().unwatch(m_descriptors);
    }
    WatchedCopies(const WatchedCopies&) = delete;
    WatchedCopies& operator=(const WatchedCopies&) = delete;

    // False once the program ends: the library is not to be opened.
    bool isWatched() const { return m_isWatched; }

private:
    std::vector<int> m_descriptors;
    bool m_isWatched;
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

// The library is given the checked affix file and the prepared word list, each a private copy.
std::shared_ptr<SpellDictionary> dictionaryOf(const QByteArray& affix, const QString& dic,
                                              const QByteArray& words) {
    const WordList list = wordListFor(words, affix);
    const PrivateCopy affixCopy(affix);
    const PrivateCopy wordsCopy(list.text);
    // A load past the end's wait says nothing more.
    const WatchedCopies watched({ affixCopy.descriptor(), wordsCopy.descriptor() });
    if (!watched.isWatched())
        return nullptr;
    if (const QString line = leftOut(dic, list); !line.isEmpty())
        qWarning("%s", qPrintable(line));
    QString error;
    using Open = SpellDictionary*(const QString&, const QString&);
    Open* open = platformModuleFunction<Open>(kSpellingModule, "kivoOpenHunspellDictionary", error);
    if (!open)
        throw std::runtime_error(error.toStdString());
    return std::shared_ptr<SpellDictionary>(open(affixCopy.path(), wordsCopy.path()));
}

// A load of a pair of files, started by the first ask; main thread only.
struct DictionaryLoad {
    bool done = false;
    std::shared_ptr<SpellDictionary> dictionary;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

std::map<QString, DictionaryLoad>& dictionaryLoads() {
    static std::map<QString, DictionaryLoad> s_dictionaryLoads;
    return s_dictionaryLoads;
}

std::function<void()>& dictionaryLoadGate() {
    static std::function<void()> s_gate;
    return s_gate;
}

void finishDictionaryLoad(const QString& base, std::shared_ptr<SpellDictionary> dictionary) {
    DictionaryLoad& load = dictionaryLoads()[base];
    load.done = true;
    load.dictionary = std::move(dictionary);
    for (const auto& [context, loaded] : std::exchange(load.waiting, {}))
        if (context)
            loaded();
}

// Loading takes from a fraction of a second to a few for the largest word lists: the window goes on
// meanwhile. The load has a thread of its own, not one of Qt's pool, which the application waits for
// as it ends: a quit never waits for a load held before its work, and cancels one at its work.
void startDictionaryLoad(const QString& base) {
    auto& threads = detail::DictionaryLoadThreads::instance();
    threads.start(dictionaryLoadGate(), [base, &threads] {
        std::shared_ptr<SpellDictionary> dictionary = SpellDictionary::load(base);
        threads.handOver([&] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [base, dictionary = std::move(dictionary)]() mutable {
                    finishDictionaryLoad(base, std::move(dictionary));
                },
                Qt::QueuedConnection);
        });
    });
}

// The load asked for as a page shows starts once what was posted before it has run, the window's
// paint among it (posted at Qt's low priority): on a machine of one core the loading thread took
// the processor from the page's first paint. The marks follow when the load ends, as they do anyway.
// What is posted while Qt delivers posted events waits behind all that was queued, a lower priority
// too: a paint asked for in that run came after the start, so the start goes round the queue twice.
class DictionaryLoadStart final : public QEvent {
public:
    DictionaryLoadStart(QString base, int hopsLeft)
        : QEvent(kind())
        , m_base(std::move(base))
        , m_hopsLeft(hopsLeft) {}
    static QEvent::Type kind() {
        static const auto s_kind = QEvent::Type(QEvent::registerEventType());
        return s_kind;
    }
    const QString& base() const { return m_base; }
    int hopsLeft() const { return m_hopsLeft; }

private:
    QString m_base;
    int m_hopsLeft;
};

void postStart(const QString& base, int hopsLeft);

class DictionaryLoadStarter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override {
        if (event->type() != DictionaryLoadStart::kind())
            return QObject::event(event);
        const auto& start = static_cast<DictionaryLoadStart&>(*event);
        if (start.hopsLeft() > 0)
            postStart(start.base(), start.hopsLeft() - 1);
        else
            startDictionaryLoad(start.base());
        return true;
    }
};

void postStart(const QString& base, int hopsLeft) {
    static QPointer<DictionaryLoadStarter> s_starter;
    if (!s_starter)
        s_starter = new DictionaryLoadStarter(QCoreApplication::instance());
    QCoreApplication::postEvent(s_starter, new DictionaryLoadStart(base, hopsLeft),
                                std::numeric_limits<int>::min());
}

void startDictionaryLoadAfterPaint(const QString& base) {
    postStart(base, 1);
}

} // namespace

WordList wordListFor(const QByteArray& dic, const QByteArray& aff) {
    const FilingRules rules = filingRulesOf(aff);
    const QByteArray bytes = withoutByteOrderMark(dic);
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    WordList list;
    std::vector<std::string_view> lines;
    // Keyed: 50,000 words solved for one value of std::hash took 26 s, each line compared with all
    // those before it.
    std::unordered_set<std::string_view, KeyedTextHash, CountedEqual> seen;
    std::unordered_map<std::string, qsizetype, KeyedTextHash, CountedEqual> entriesOfWord;
    // The first line is the count, replaced below.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos && end + 1 < text.size();) {
        const std::size_t start = end + 1;
        end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            ++list.emptyLines;
        else if (!seen.insert(line).second)
            ++list.repeatedLines;
        else if (++entriesOfWord[filedAs(wordOf(line), rules)] > kMostEntriesOfAWord)
            ++list.entriesPastLimit;
        else
            lines.push_back(line);
    }
    // The library refuses a count of 0. Its table is sized by the count of these lines: a count
    // above the entries left after the chains' limit costs only a few empty chains.
    const qsizetype count = std::max<qsizetype>(qsizetype(lines.size()), 1);
    const std::uint64_t tableSize = libraryTableSize(count);
    std::vector<std::uint8_t> entriesOfChain(tableSize);
    QByteArray entries;
    entries.reserve(bytes.size());
    for (const std::string_view line : lines) {
        std::uint8_t& entriesSoFar =
            entriesOfChain[libraryChainOf(filedAs(libraryWordOf(line), rules), tableSize)];
        if (entriesSoFar == kMostEntriesOfAChain) {
            ++list.entriesPastChainLimit;
            continue;
        }
        ++entriesSoFar;
        entries.append(line.data(), qsizetype(line.size())).append('\n');
    }
    list.text = QByteArray::number(count) + '\n' + entries;
    return list;
}

std::uint64_t wordListComparisons() {
    return t_wordListComparisons;
}

bool SpellDictionary::installed() {
    return !dictionaryBase().isEmpty();
}

std::shared_ptr<SpellDictionary> SpellDictionary::load(const QString& base) {
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    const RegularFile affix = readRegularFile(aff, kMaximumDictionaryFileSize);
    const RegularFile words = readRegularFile(dic, kMaximumDictionaryFileSize);
    QString reason = unfitness(aff, affix, dic, words);
    if (reason.isEmpty()) {
        // What the checks above cannot foresee still leaves the program running.
        try {
            return dictionaryOf(affix.bytes, dic, words.bytes);
        } catch (const std::exception& error) {
            reason =
                QStringLiteral("%1 cannot be loaded (%2)").arg(base, QString::fromLocal8Bit(error.what()));
        }
    }
    qWarning("SpellDictionary.load %s; no spelling is checked against it", qPrintable(reason));
    return nullptr;
}

void SpellDictionary::setLoadGateForTesting(std::function<void()> gate) {
    dictionaryLoadGate() = std::move(gate);
}

// A pair of files that cannot be loaded stays unloaded (nullptr), and is logged once.
std::shared_ptr<SpellDictionary> SpellDictionary::current(QObject* context, std::function<void()> loaded) {
    const QString base = dictionaryBase();
    if (base.isEmpty())
        return nullptr;
    const auto [entry, isNew] = dictionaryLoads().try_emplace(base);
    DictionaryLoad& load = entry->second;
    if (load.done)
        return load.dictionary;
    if (context && loaded) {
        std::erase_if(load.waiting,
                      [&](const auto& waiter) { return !waiter.first || waiter.first == context; });
        load.waiting.emplace_back(context, std::move(loaded));
    }
    if (isNew)
        startDictionaryLoadAfterPaint(base);
    return nullptr;
}

} // namespace cocoa::appkit
