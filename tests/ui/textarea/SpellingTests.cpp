// Spelling in a text area: misspelt words marked while continuous checking is on, repeated words
// with grammar checking, and a misspelt word replaced once ended with automatic correction, all
// from a tiny dictionary of the tests; with no dictionary, nothing is marked or corrected. The
// dictionary loads away from the main thread, on a thread the program's end never waits for while it
// is held and cancels while it loads, from private copies of its files and a word list without empty or
// repeated lines or overfull chains.

#include "tests/ui/textarea/TextAreaTest.h"

#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/appkit/text/detail/DictionaryLoadThreads.h"
#include "tests/support/Harness.h"
#include "tests/ui/FirstPaint.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <ranges>
#include <semaphore>
#include <set>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kivo::test {
namespace {
// Comparisons counted while a test asks (comparisonsLoading), on its thread; -1 while none does.
thread_local long t_comparisons = -1;
} // namespace
} // namespace kivo::test

// The C library's comparison, counted.

extern "C" int strcmp(const char* left, const char* right) {
    if (kivo::test::t_comparisons >= 0)
        ++kivo::test::t_comparisons;
    const auto* a = reinterpret_cast<const unsigned char*>(left);
    const auto* b = reinterpret_cast<const unsigned char*>(right);
    while (*a != 0 && *a == *b)
        ++a, ++b;
    return int(*a) - int(*b);
}

namespace kivo::test {

namespace {

using cocoa::appkit::SpellDictionary;

class SpellingTest : public TextAreaTest {
protected:
    SpellingTest() {
        useDictionaries(sourceRoot() / "tests/fixtures/spelling");
        EXPECT_TRUE(runUntil([] { return SpellDictionary::current() != nullptr; }));
    }
    ~SpellingTest() override { unsetenv("DICPATH"); }

    static void useDictionaries(const std::filesystem::path& folder) { setenv("DICPATH", folder.c_str(), 1); }
    // A folder of its own for a pair of files, which a process loads once: numbered, so that a test
    // repeated in the same process loads its files anew.
    static std::filesystem::path dictionaryFolder(const char* name, const std::string& aff,
                                                  const std::string& dic) {
        static int s_made = 0;
        const auto folder = sandboxHome() / "dictionaries" / (name + std::to_string(++s_made));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "en_US.aff") << aff;
        std::ofstream(folder / "en_US.dic") << dic;
        return folder;
    }
    // Starts the load of the present dictionary, new to the process, and runs the event loop until
    // it has ended.
    static void waitForNewLoad() {
        QObject context;
        bool ended = false;
        EXPECT_EQ(SpellDictionary::current(&context, [&] { ended = true; }), nullptr);
        EXPECT_TRUE(runUntil([&] { return ended; }));
    }

    // The colour of the checking mark under the character at `position`; invalid for none.
    QColor markAt(int position) const {
        const QTextBlock block = editor()->document()->findBlock(position);
        const int at = position - block.position();
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.start <= at && at < range.start + range.length &&
                range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                return range.format.underlineColor();
        return {};
    }
    void setOption(const char* setter, bool on) {
        objc::send<void>(view(), sel_registerName(setter), BOOL(on));
    }
};

TEST_F(SpellingTest, MisspeltAndRepeatedWordsAreMarkedWhileCheckingIsOn) {
    typeIntoArea("hello wrold the the fox");
    EXPECT_FALSE(markAt(7).isValid()) << "not checked yet";
    setOption("setContinuousSpellCheckingEnabled:", true);
    EXPECT_EQ(markAt(7), QColor(Qt::red));
    EXPECT_FALSE(markAt(1).isValid());
    EXPECT_FALSE(markAt(17).isValid()) << "a repeat is no grammar fault until grammar is checked";
    setOption("setGrammarCheckingEnabled:", true);
    EXPECT_EQ(markAt(17), QColor(0, 160, 0));
    EXPECT_FALSE(markAt(13).isValid());
    type(window, " qiuck");
    EXPECT_EQ(markAt(int(editor()->toPlainText().size()) - 2), QColor(Qt::red)) << "marked as typed";
    setOption("setContinuousSpellCheckingEnabled:", false);
    setOption("setGrammarCheckingEnabled:", false);
    EXPECT_FALSE(markAt(7).isValid());
    EXPECT_FALSE(markAt(17).isValid());
    EXPECT_EQ(log, std::vector<std::string>(23 + 6, "TextChange")) << "marks are no change of the text";
}

// A long text is marked where it shows: paragraphs far below wait until they are scrolled to.
TEST_F(SpellingTest, ALongTextIsMarkedAsItIsScrolledTo) {
    std::string text;
    for (int line = 0; line < 1000; ++line)
        text += "wrold\n";
    area->setText(text);
    setOption("setContinuousSpellCheckingEnabled:", true);
    const auto lineStart = [](int line) { return line * 6; };
    EXPECT_EQ(markAt(lineStart(0) + 1), QColor(Qt::red));
    EXPECT_FALSE(markAt(lineStart(990) + 1).isValid());
    activate(window);
    area->SetFocus();
    press(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(runUntil([&] { return markAt(lineStart(990) + 1) == QColor(Qt::red); }));
}

// A paragraph whose text changed out of sight lost its marks; a change of colours alone since it was
// marked (the window turned dark with adaptive mapping on) leaves it to be marked again in sight.
TEST_F(SpellingTest, AParagraphChangedOutOfSightIsMarkedWhenScrolledTo) {
    std::string text;
    for (int line = 0; line < 1000; ++line)
        text += "wrold\n";
    area->setText(text);
    setOption("setContinuousSpellCheckingEnabled:", true);
    setOption("setUsesAdaptiveColorMappingForDarkAppearance:", true);
    activate(window);
    area->SetFocus();
    press(window, Qt::Key_End, Qt::ControlModifier);
    const auto lineStart = [](int line) { return line * 6; };
    ASSERT_TRUE(runUntil([&] { return markAt(lineStart(990) + 1) == QColor(Qt::red); }));
    id dark = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")), "appearanceNamed:"_sel,
                             cocoa::makeNSString("NSAppearanceNameDarkAqua"));
    objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel, dark);
    objc::send<void>(objc::send<id>(view(), "textStorage"_sel), "replaceCharactersInRange:withString:"_sel,
                     NSMakeRange(NSUInteger(lineStart(5)), 5), cocoa::makeNSString("wrlod"));
    EXPECT_FALSE(markAt(lineStart(5) + 1).isValid());
    press(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(runUntil([&] { return markAt(lineStart(5) + 1) == QColor(Qt::red); }));
}

// A long text of wrapped paragraphs, set and checked as a page does, its end brought into sight:
// the text is still being laid out, and what lies beyond the laid-out part is not in sight. Only the
// paragraphs in sight and a margin around them are marked, at the end as at the start.
TEST_F(SpellingTest, ALongWrappedTextIsMarkedOnlyAroundWhatIsInSight) {
    std::string text;
    for (int paragraph = 0; paragraph < 3000; ++paragraph)
        text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui, euismod "
                "eget tortor.\n";
    area->setText(text);
    setOption("setContinuousSpellCheckingEnabled:", true);
    setOption("setGrammarCheckingEnabled:", true);
    activate(window);
    area->SetFocus();
    area->setSelStart(std::int64_t(text.size()));
    const QTextDocument& document = *editor()->document();
    const auto marked = [&] {
        int count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            count += block.userState() >= 0 ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(runUntil([&] { return document.lastBlock().previous().userState() >= 0; }))
        << "the paragraphs at the end are marked once in sight";
    processEvents();
    // The start, in sight when checking began, and the end: each a few paragraphs and a margin of 50
    // on either side.
    EXPECT_LE(marked(), 2 * (2 * 50 + 10));
}

// An option ticked over a megabyte marks again what is in sight at once and the margin around it
// over the next turns, never the rest (a whole pass froze the window for most of a second); the rest
// is marked as it is scrolled to. An option the marks do not follow marks nothing again.
TEST_F(SpellingTest, AnOptionTickedOverAMegabyteMarksOnlyAroundWhatIsInSight) {
    std::string text;
    while (text.size() < (1 << 20))
        text += "Lorem ipsum the the dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui.\n";
    area->setText(text);
    setOption("setContinuousSpellCheckingEnabled:", true);
    activate(window);
    area->SetFocus();
    area->setSelStart(std::int64_t(text.size()));
    const QTextDocument& document = *editor()->document();
    // The margin is marked once the paragraph 50 before the last one in sight is: in the round of the
    // last paragraph.
    const auto marginMarked = [&] {
        return runUntil([&] {
            const int round = document.lastBlock().previous().userState();
            return round >= 0 && document.findBlockByNumber(document.blockCount() - 52).userState() == round;
        });
    };
    ASSERT_TRUE(marginMarked());
    // Each paragraph's round and marks, to tell which ones a tick marked again.
    const auto marks = [&] {
        std::vector<std::pair<int, qsizetype>> each;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            each.emplace_back(block.userState(), block.layout()->formats().size());
        return each;
    };
    const auto markedAgain = [&](const auto& before) {
        const auto now = marks();
        return std::ranges::count_if(std::views::iota(std::size_t(0), now.size()),
                                     [&](std::size_t index) { return now[index] != before[index]; });
    };
    const struct {
        const char* setter;
        long long inSight, withMargin;
    } cases[] = {
        { "setUsesAdaptiveColorMappingForDarkAppearance:", 0, 0 }, // a light window: the same marks
        { "setGrammarCheckingEnabled:", 20, 20 + 2 * 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        const auto before = marks();
        setOption(c.setter, true);
        EXPECT_LE(markedAgain(before), c.inSight) << "at once";
        EXPECT_TRUE(marginMarked());
        EXPECT_LE(markedAgain(before), c.withMargin) << "over the next turns";
    }
    const int repeat = int(text.size()) - 87 + 16;
    EXPECT_EQ(markAt(repeat), QColor(0, 160, 0)) << "in sight";
    EXPECT_FALSE(markAt(16).isValid()) << "far from sight";
    press(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(runUntil([&] { return markAt(16) == QColor(0, 160, 0); })) << "scrolled to";
}

// A hidden area is marked when it shows, so one hidden at launch costs no dictionary before then.
TEST_F(SpellingTest, AHiddenAreaIsMarkedWhenItShows) {
    area->setText("wrold");
    area->setVisible(false);
    setOption("setContinuousSpellCheckingEnabled:", true);
    EXPECT_FALSE(markAt(1).isValid());
    area->setVisible(true);
    activate(window);
    EXPECT_EQ(markAt(1), QColor(Qt::red));
    area->setText("wrold again");
    EXPECT_EQ(markAt(1), QColor(Qt::red)) << "marked as changed while shown";
}

TEST_F(SpellingTest, AutomaticCorrectionReplacesAnEndedMisspeltWord) {
    setOption("setAutomaticSpellingCorrectionEnabled:", true);
    typeIntoArea("the wrold, qiuck");
    EXPECT_EQ(editor()->toPlainText(), "the world, qiuck") << "a word still being typed is left alone";
    type(window, " xyzzyq ");
    EXPECT_EQ(editor()->toPlainText(), "the world, quick xyzzyq ") << "no suggestion: kept";
}

// No dictionary, or one that cannot be loaded: the view checks nothing, and the program goes on. The
// hostile ones announce tables far larger than their files, for which the library would reserve
// room before reading a line (REP 2147483647 asked for 343 GB and aborted the program).
TEST_F(SpellingTest, WithNoDictionaryOrAnUnloadableOneNothingIsMarkedOrCorrected) {
    struct Case {
        const char* name;
        const char* aff;
        const char* dic;
    };
    const Case cases[] = {
        { "none", nullptr, nullptr },
        { "huge replacement table", "SET UTF-8\nREP 2147483647\nREP a b\n", "1\nworld\n" },
        { "huge suffix table", "SET UTF-8\nSFX A Y 2000000000\nSFX A 0 s .\n", "1\nworld/A\n" },
        { "huge word count", "SET UTF-8\n", "2000000000\nworld\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.aff) {
            useDictionaries(dictionaryFolder(c.name, c.aff, c.dic));
            waitForNewLoad();
        } else {
            useDictionaries(sandboxHome() / "dictionaries" / c.name);
        }
        area->setText("");
        setOption("setContinuousSpellCheckingEnabled:", true);
        setOption("setAutomaticSpellingCorrectionEnabled:", true);
        typeIntoArea("wrold ");
        EXPECT_EQ(editor()->toPlainText(), "wrold ");
        EXPECT_FALSE(markAt(1).isValid());
        EXPECT_TRUE(objc::send<BOOL>(view(), "isContinuousSpellCheckingEnabled"_sel))
            << "the setting is kept";
    }
}

// The dictionary loads away from the main thread: the window takes typing while a load is held, and
// marks the text once it has ended.
TEST_F(SpellingTest, TheWindowGoesOnWhileADictionaryLoads) {
    useDictionaries(dictionaryFolder("held", "SET UTF-8\n", "2\nhello\nworld\n"));
    std::binary_semaphore release(0);
    std::atomic<bool> loadedOnMainThread = false;
    SpellDictionary::setLoadGateForTesting([&] {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            loadedOnMainThread = true;
        else
            release.acquire();
    });
    setOption("setContinuousSpellCheckingEnabled:", true);
    typeIntoArea("hello wrold");
    EXPECT_FALSE(loadedOnMainThread);
    EXPECT_EQ(editor()->toPlainText(), "hello wrold");
    EXPECT_FALSE(markAt(7).isValid()) << "no dictionary yet";
    release.release();
    EXPECT_TRUE(runUntil([&] { return markAt(7) == QColor(Qt::red); }));
    EXPECT_FALSE(markAt(1).isValid());
    SpellDictionary::setLoadGateForTesting({});
}

// A text shown with checking on asks for the dictionary before the window paints it: the loading
// thread starts only after that paint, which on a machine of one core it slowed, and the marks
// follow once the load has ended.
TEST_F(SpellingTest, ADictionaryLoadStartsAfterThePaintOfTheTextThatAskedForIt) {
    useDictionaries(dictionaryFolder("after the paint", "SET UTF-8\n", "1\nworld\n"));
    std::binary_semaphore release(0);
    SpellDictionary::setLoadGateForTesting([&] { release.acquire(); });
    const auto threads = [] {
        const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    area->setText("wrold");
    area->setVisible(false);
    setOption("setContinuousSpellCheckingEnabled:", true);
    activate(window);
    const auto before = threads();
    std::ptrdiff_t atPaint = 0;
    const FirstPaint painted(editor(), [&] { atPaint = threads(); });
    area->setVisible(true);
    EXPECT_TRUE(runUntil([&] { return painted.hasPainted(); }));
    EXPECT_EQ(atPaint, before) << "a loading thread ran beside the paint";
    release.release();
    EXPECT_TRUE(runUntil([&] { return markAt(1) == QColor(Qt::red); }));
    SpellDictionary::setLoadGateForTesting({});
}

// The library walks all the entries of a word at each one it adds: a word list repeating a word or
// an empty line costs the square of its length. It is given each line once, no empty one and no
// more than kMostEntriesOfAWord entries of a word, under the count of what it holds.
TEST(SpellingWordList, EmptyRepeatedAndExcessEntriesAreLeftOut) {
    const auto repeated = [](const std::string& line, int times) {
        std::string lines;
        for (int i = 0; i < times; ++i)
            lines += line;
        return lines;
    };
    std::string homonyms;
    for (char flag = '!'; flag < '!' + 80; ++flag)
        homonyms += std::string("world/") + flag + '\n';
    std::string keptHomonyms;
    for (char flag = '!'; flag < '!' + cocoa::appkit::kMostEntriesOfAWord; ++flag)
        keptHomonyms += std::string("world/") + flag + '\n';
    const struct {
        const char* name;
        std::string dic;
        std::string kept;
        qsizetype empty, repeats, past;
    } cases[] = {
        { "one word repeated", "1\n" + repeated("world\n", 1000), "1\nworld\n", 0, 999, 0 },
        { "empty lines", "1\n" + repeated("\n", 500) + " \t\r\nworld\r\n", "1\nworld\n", 501, 0, 0 },
        { "homonyms", "80\n" + homonyms, "64\n" + keptHomonyms, 0, 0, 80 - 64 },
        { "a count below the entries", "1\nhello\nhello world\nworld/A\n", "3\nhello\nhello world\nworld/A\n",
          0, 0, 0 },
        { "a byte order mark and no last line break",
          "\xEF\xBB\xBF"
          "9\nhello\nworld",
          "2\nhello\nworld\n", 0, 0, 0 },
        { "no entry", "0\n\n", "1\n", 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cocoa::appkit::WordList list = cocoa::appkit::wordListFor(QByteArray::fromStdString(c.dic));
        EXPECT_EQ(list.text.toStdString(), c.kept);
        EXPECT_EQ(list.emptyLines, c.empty);
        EXPECT_EQ(list.repeatedLines, c.repeats);
        EXPECT_EQ(list.entriesPastLimit, c.past);
    }
}

// Words of 16 bytes that share one value of the standard library's string hash (libstdc++'s, seeded
// 0xc70f6907): 8 letters chosen at random, then 8 bytes solved so that the hash's state after them is
// one value. Every table hashing with it files them in one chain, at any size.
std::vector<std::string> wordsOfOneStandardHash(std::size_t count) {
    constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995ull;
    constexpr std::uint64_t kState = 0x0123456789abcdefull;
    std::uint64_t inverse = kMultiplier; // each step doubles the bits it gets right
    for (int step = 0; step < 6; ++step)
        inverse *= 2 - kMultiplier * inverse;
    const auto shiftMix = [](std::uint64_t value) { return value ^ (value >> 47); };
    const auto unmixed = [&](std::uint64_t value) { return shiftMix(value * inverse) * inverse; };
    const std::uint64_t start = 0xc70f6907ull ^ (16 * kMultiplier);
    const auto fits = [](unsigned char byte) {
        return byte >= 0x21 && byte <= 0xfe && byte != '/' && byte != '\\';
    };
    std::mt19937_64 random(9);
    std::set<std::string> words;
    while (words.size() < count) {
        char bytes[16];
        for (int at = 0; at < 8; ++at)
            bytes[at] = char('a' + random() % 26);
        std::uint64_t first = 0;
        std::memcpy(&first, bytes, 8);
        const std::uint64_t afterFirst =
            (start ^ (shiftMix(first * kMultiplier) * kMultiplier)) * kMultiplier;
        const std::uint64_t second = unmixed(afterFirst ^ (kState * inverse));
        std::memcpy(bytes + 8, &second, 8);
        if (std::all_of(bytes + 8, bytes + 16,
                        [&](char byte) { return fits(static_cast<unsigned char>(byte)); }))
            words.emplace(bytes, 16);
    }
    return { words.begin(), words.end() };
}

// Lines and words are kept in tables keyed once a process: words solved for one value of the
// standard library's hash (50,000 loaded in 26 s, each line compared with all before it) cost a
// line a comparison or two, as any words do, and a repeat is found by one.
TEST(SpellingWordList, WordsOfOneStandardHashCostALineAFewComparisons) {
    constexpr std::size_t kWords = 2000;
    const std::vector<std::string> words = wordsOfOneStandardHash(kWords);
    const std::size_t shared = std::hash<std::string_view> {}(words.front());
    ASSERT_TRUE(std::ranges::all_of(words, [&](const std::string& word) {
        return std::hash<std::string_view> {}(word) == shared;
    })) << "the words share the standard library's hash";
    std::string once;
    for (const std::string& word : words)
        once += word + '\n';
    const struct {
        const char* name;
        std::string lines;
        std::uint64_t repeats;
    } cases[] = {
        { "each word once", once, 0 },
        { "each word twice", once + once, kWords },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = cocoa::appkit::wordListComparisons();
        const cocoa::appkit::WordList list =
            cocoa::appkit::wordListFor(QByteArray::fromStdString(std::to_string(kWords) + '\n' + c.lines));
        const std::uint64_t compared = cocoa::appkit::wordListComparisons() - before;
        EXPECT_EQ(std::uint64_t(list.repeatedLines), c.repeats);
        EXPECT_GE(compared, c.repeats) << "a repeat is found by a comparison";
        EXPECT_LE(compared, 2 * std::uint64_t(c.lines.size() / 17)) << "more than two comparisons a line";
    }
}

// The dictionary of such a list loads, knows its words, and says once what it left out.
TEST(SpellingWordList, ADictionaryLogsWhatItsListLeftOut) {
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            warnings.push_back(text.toStdString());
        });
    const auto folder = sandboxHome() / "dictionaries" / "repeats";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en_US.aff") << "SET UTF-8\n";
    std::ofstream dic(folder / "en_US.dic");
    dic << "1\nhello\n";
    for (int i = 0; i < 3000; ++i)
        dic << "world\n\n";
    dic.close();
    const auto dictionary = SpellDictionary::load(QString::fromStdString((folder / "en_US").string()));
    qInstallMessageHandler(previous);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isCorrect("world"));
    EXPECT_TRUE(dictionary->isCorrect("hello"));
    EXPECT_FALSE(dictionary->isCorrect("wrold"));
    EXPECT_EQ(warnings,
              std::vector<std::string> { "SpellDictionary.load " + (folder / "en_US.dic").string() +
                                         ": 3000 empty lines, 2999 repeated lines, 0 entries of a "
                                         "word past its first 64 and 0 entries of a hash chain past "
                                         "its first 128 left out" });
}

// The library hashes a word's bytes as signed chars: one at 0x80 or above among the first four
// wipes out those before it, so "aaé", "abé"... share one chain whatever the table's size, and each
// entry added walks all of them (200,000 words in one chain took 137 s). A chain keeps its first
// kMostEntriesOfAChain entries, other words theirs.
TEST(SpellingWordList, EntriesPastTheirChainsLimitAreLeftOut) {
    std::string dic = "1\nhello\nworld\n";
    int sharing = 0;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second, ++sharing)
            dic += std::string { first, second } + "\u00E9\n";
    const cocoa::appkit::WordList list = cocoa::appkit::wordListFor(QByteArray::fromStdString(dic));
    EXPECT_EQ(list.entriesPastChainLimit, sharing - cocoa::appkit::kMostEntriesOfAChain);
    EXPECT_EQ(list.emptyLines + list.repeatedLines + list.entriesPastLimit, 0);
    EXPECT_TRUE(list.text.startsWith(QByteArray::number(sharing + 2) + "\nhello\nworld\naa\u00E9\n"));
    EXPECT_EQ(list.text.count('\n'), 1 + 2 + cocoa::appkit::kMostEntriesOfAChain);
}

// The library compares each entry it adds with every entry of its chain (by the C library's strcmp,
// which this program supplies and counts): the count measures the chains of the library's own table,
// whatever its hash.
long comparisonsLoading(const std::filesystem::path& folder) {
    t_comparisons = 0;
    EXPECT_NE(SpellDictionary::load(QString::fromStdString((folder / "en_US").string())), nullptr);
    return std::exchange(t_comparisons, -1);
}

// Words the library files in one chain (a byte at 0x80 or above among a word's first four wipes out
// those before it, as the library hashes them; reversed first under COMPLEXPREFIXES), loaded through
// the library: a chain's worth costs it a comparison with each entry before, and thousands cost no
// more, the entries past the chain's limit left out (200,000 took 137 s).
TEST_F(SpellingTest, TheLibrarysOwnChainsStayWithinTheirLimit) {
    const auto words = [](int count, bool reversed) {
        std::string dic = std::to_string(count) + '\n';
        for (int index = 0; index < count; ++index) {
            const std::string letters { char('a' + index / 676), char('a' + index / 26 % 26),
                                        char('a' + index % 26) };
            dic += reversed ? "\u00E9" + letters + '\n' : letters + "\u00E9\n";
        }
        return dic;
    };
    constexpr long chain = cocoa::appkit::kMostEntriesOfAChain;
    constexpr int many = 26 * 26 * 3;
    const struct {
        const char* name;
        const char* aff;
        bool reversed;
    } cases[] = {
        { "words as written", "SET UTF-8\n", false },
        { "reversed words", "SET UTF-8\nCOMPLEXPREFIXES\n", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long full = comparisonsLoading(
            dictionaryFolder((std::string(c.name) + " full").c_str(), c.aff, words(chain, c.reversed)));
        EXPECT_GE(full, chain * (chain - 1) / 2) << "the words share one chain of the library's table";
        const long past = comparisonsLoading(
            dictionaryFolder((std::string(c.name) + " past").c_str(), c.aff, words(many, c.reversed)));
        EXPECT_LE(past, full + many) << "the entries past the chain's limit never reach the library";
    }
}

// The affix file changes the word the library files a line under, and so what shares an entry list
// or a chain: IGNORE takes characters out ("axy", "ayx"... are all "a"), COMPLEXPREFIXES reverses
// the word ("éab" is filed as "baé", and shares the chain of "bcé"...).
TEST(SpellingWordList, TheAffixFilesRulesDecideWhatSharesAWordOrAChain) {
    std::string ignorable;
    for (int bits = 0; bits < 256; ++bits) {
        ignorable += 'a';
        for (int place = 0; place < 8; ++place)
            ignorable += bits & (1 << place) ? 'x' : 'y';
        ignorable += '\n';
    }
    std::string reversible;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second)
            reversible += "\u00E9" + std::string { first, second } + '\n';
    const struct {
        const char* name;
        const char* aff;
        std::string dic;
        qsizetype pastWordLimit, pastChainLimit;
    } cases[] = {
        { "ignored characters", "SET UTF-8\nIGNORE xy\n", ignorable, 256 - 64, 0 },
        { "no ignored characters", "SET UTF-8\n", ignorable, 0, 0 },
        { "reversed words", "SET UTF-8\nCOMPLEXPREFIXES\n", reversible, 0, 26 * 26 - 128 },
        { "words as written", "SET UTF-8\n", reversible, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cocoa::appkit::WordList list =
            cocoa::appkit::wordListFor(QByteArray::fromStdString("1\n" + c.dic), c.aff);
        EXPECT_EQ(list.entriesPastLimit, c.pastWordLimit);
        EXPECT_EQ(list.entriesPastChainLimit, c.pastChainLimit);
    }
}

// The library opens its files by name after the checks have read them: a FIFO put there meanwhile
// blocked the load, an affix file announcing a huge table went unchecked, and the word list's copy
// in the temporary folder stayed there when the load was killed. Each file of the pair is opened
// once, by the checks, and the load names no file of its own.
TEST(SpellingFiles, ALoadOpensEachFileOnceAndNamesNoFileOfItsOwn) {
    const auto folder = sandboxHome() / "dictionaries" / "opened";
    const auto temporary = sandboxHome() / "load-temporary";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(temporary);
    std::ofstream(folder / "en_US.aff") << "SET UTF-8\n";
    std::ofstream(folder / "en_US.dic") << "1\nworld\n";
    // The load's temporary folder for this case only: put back as it was, unset included, even when
    // an assertion ends the case, so later cases in the process start children as usual.
    struct TemporaryFolderFor {
        bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        QByteArray previous = qgetenv("TMPDIR");
        ~TemporaryFolderFor() { wasSet ? qputenv("TMPDIR", previous) : qunsetenv("TMPDIR"); }
    } const restore;
    qputenv("TMPDIR", QByteArray::fromStdString(temporary.string()));
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    const int inFolder = ::inotify_add_watch(watcher, folder.c_str(), IN_OPEN);
    ::inotify_add_watch(watcher, temporary.c_str(), IN_CREATE);
    const auto dictionary = SpellDictionary::load(QString::fromStdString((folder / "en_US").string()));
    std::map<std::string, int> opened;
    std::vector<std::string> made;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t size; (size = ::read(watcher, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && event->wd == inFolder)
                ++opened[event->name];
            else if (event->len > 0)
                made.push_back(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(watcher);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isCorrect("world"));
    EXPECT_EQ(opened, (std::map<std::string, int> { { "en_US.aff", 1 }, { "en_US.dic", 1 } }));
    EXPECT_EQ(made, std::vector<std::string> {});
}

// Run by the next test, in a process of its own: a load held until the process ends.
TEST(SpellingQuit, DISABLED_ALoadHeldToTheEnd) {
    static std::atomic<bool> isHeld = false;
    SpellDictionary::setLoadGateForTesting([] {
        isHeld = true;
        for (;;)
            ::pause();
    });
    EXPECT_EQ(SpellDictionary::current(), nullptr);
    EXPECT_TRUE(runUntil([] { return isHeld.load(); }));
}

// Runs the disabled test `name` of this program in a process of its own, its dictionaries the
// tests'; answers whether it ended on its own, and its standard output.
std::pair<bool, QByteArray> runAlone(const char* name) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DICPATH"),
                       QString::fromStdString((sourceRoot() / "tests/fixtures/spelling").string()));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  { QStringLiteral("--gtest_filter=SpellingQuit.") + QLatin1String(name),
                    QStringLiteral("--gtest_also_run_disabled_tests") });
    const bool ended = runUntil([&] { return process.state() == QProcess::NotRunning; });
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    const bool endedWell = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return { endedWell, process.readAllStandardOutput() };
}

// Quitting left an invisible process until the load ended (137 s for a hostile word list): the
// program ends at once, its load abandoned.
TEST(SpellingQuit, TheProgramEndsWhileItsDictionaryLoads) {
    const auto [endedWell, output] = runAlone("DISABLED_ALoadHeldToTheEnd");
    EXPECT_TRUE(endedWell) << "the program waited for its dictionary";
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// Run by the next test, in a process of its own: a load held until the program has begun to end,
// whose thread then says, as the program's last word, whether it opened the spelling module.
TEST(SpellingQuit, DISABLED_ALoadLetGoAtTheEnd) {
    static std::mutex s_mutex;
    static std::condition_variable s_changed;
    static bool s_isEnding = false;
    static bool s_isOver = false;
    static std::atomic<bool> s_isHeld = false;
    // Registered before the first load: it runs after the platform's own end of the loads.
    std::atexit([] {
        std::unique_lock lock(s_mutex);
        s_isEnding = true;
        s_changed.notify_all();
        if (!s_changed.wait_for(lock, std::chrono::seconds(30), [] { return s_isOver; }))
            return;
        std::ifstream maps("/proc/self/maps");
        const std::string mapped(std::istreambuf_iterator<char>(maps), {});
        std::fputs(mapped.find(cocoa::appkit::kSpellingModule) != std::string::npos ? "module opened\n"
                                                                                    : "module not opened\n",
                   stdout);
        std::fflush(stdout);
    });
    // The load's thread owns the last copy of the gate: it is over when that copy goes.
    struct Over {
        ~Over() {
            const std::scoped_lock lock(s_mutex);
            s_isOver = true;
            s_changed.notify_all();
        }
    };
    SpellDictionary::setLoadGateForTesting([over = std::make_shared<Over>()] {
        s_isHeld = true;
        std::unique_lock lock(s_mutex);
        s_changed.wait(lock, [] { return s_isEnding; });
    });
    EXPECT_EQ(SpellDictionary::current(), nullptr);
    EXPECT_TRUE(runUntil([] { return s_isHeld.load(); }));
    SpellDictionary::setLoadGateForTesting({});
}

// A load let go as the program ended opened the spelling module while the program exited, which
// took the sanitizer's runtime down with it (the restoration record's fuzz target aborted at the end
// of 37 of 221 records). A load that had not begun its work when the program ends never begins it.
TEST(SpellingQuit, ALoadLetGoAtTheEndNeverOpensTheModule) {
    const auto [endedWell, output] = runAlone("DISABLED_ALoadLetGoAtTheEnd");
    EXPECT_TRUE(endedWell) << output.toStdString();
    EXPECT_TRUE(output.contains("module not opened")) << output.toStdString();
}

// The end of the loads, on a set of the test's own: a load held at its gate is let go, its work
// never run; a load at its work, its library reading a file to the end, is cancelled by emptying
// the file, and waited for.
TEST(SpellingQuit, TheEndLetsAHeldLoadGoAndCancelsAWorkingOne) {
    cocoa::appkit::detail::DictionaryLoadThreads threads;
    std::binary_semaphore gateOpens(0);
    std::atomic<bool> isGateOver = false;
    std::atomic<bool> hasHeldLoadWorked = false;
    std::atomic<bool> isWorking = false;
    std::atomic<bool> isWorkOver = false;
    struct Over {
        std::atomic<bool>* over;
        ~Over() { *over = true; }
    };
    threads.start([&gateOpens, over = std::make_shared<Over>(&isGateOver)] { gateOpens.acquire(); },
                  [&] { hasHeldLoadWorked = true; });
    const int file = ::memfd_create("words", MFD_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, 1 << 20), 0);
    threads.start({}, [&] {
        ASSERT_TRUE(threads.watch({ file }));
        isWorking = true;
        char byte = 0;
        while (::pread(file, &byte, 1, 0) == 1) {
        }
        threads.unwatch({ file });
        isWorkOver = true;
    });
    ASSERT_TRUE(runUntil([&] { return isWorking.load(); }));

    auto ended = std::async(std::launch::async, [&threads] { threads.end(); });
    EXPECT_TRUE(runUntil([&] {
        return ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    })) << "the end waited for the held load, or the working one never ended";
    EXPECT_TRUE(isWorkOver) << "the end came before the working load ended";
    EXPECT_FALSE(threads.watch({ file })) << "a load watches its files after the end";
    gateOpens.release();
    EXPECT_TRUE(runUntil([&] { return isGateOver.load(); }));
    EXPECT_FALSE(hasHeldLoadWorked) << "the held load worked after the end";
    ::close(file);
}

// A load at its work that the end cannot cancel (preparing its word list reads no file) is waited
// for no longer than kLongestWaitForLoadsAtTheEnd and let go, its result never handed over: a quit 2 s
// into a hostile dictionary's load took 20 s.
TEST(SpellingQuit, TheEndLetsGoALoadItCannotCancel) {
    cocoa::appkit::detail::DictionaryLoadThreads threads;
    std::binary_semaphore workGoesOn(0);
    std::atomic<bool> isWorking = false;
    std::atomic<bool> isHandedOver = false;
    std::atomic<bool> isOver = false;
    struct Over {
        std::atomic<bool>* over;
        ~Over() { *over = true; }
    };
    threads.start({}, [&, over = std::make_shared<Over>(&isOver)] {
        isWorking = true;
        workGoesOn.acquire();
        threads.handOver([&] { isHandedOver = true; });
    });
    ASSERT_TRUE(runUntil([&] { return isWorking.load(); }));

    auto ended = std::async(std::launch::async, [&threads] { threads.end(); });
    EXPECT_TRUE(runUntil([&] {
        return ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    })) << "the end waited for a load it cannot cancel";
    workGoesOn.release();
    EXPECT_TRUE(runUntil([&] { return isOver.load(); }));
    EXPECT_FALSE(isHandedOver) << "a load let go at the end handed its result over";
}

// The text's own black turns light in a dark window with adaptive colour mapping, and only there.
TEST_F(SpellingTest, AdaptiveColourMappingLightensTheTextsColoursInTheDark) {
    // A colour of the text's own: opaque black is the text role, which follows the appearance itself.
    area->setTextColor(rendo::RGB(0, 0, 1));
    area->setText("dark");
    const auto foregroundAt = [&](int position) {
        const QTextBlock block = editor()->document()->findBlock(position);
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.start <= position && position < range.start + range.length &&
                range.format.hasProperty(QTextFormat::ForegroundBrush))
                return range.format.foreground().color();
        return QColor();
    };
    setOption("setUsesAdaptiveColorMappingForDarkAppearance:", true);
    EXPECT_FALSE(foregroundAt(1).isValid()) << "a light window keeps the colours";
    id dark = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")), "appearanceNamed:"_sel,
                             cocoa::makeNSString("NSAppearanceNameDarkAqua"));
    objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel, dark);
    EXPECT_GT(foregroundAt(1).lightness(), 250);
    setOption("setUsesAdaptiveColorMappingForDarkAppearance:", false);
    EXPECT_FALSE(foregroundAt(1).isValid());
}

} // namespace

} // namespace kivo::test
