#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include <algorithm>
#include <utility>

namespace cocoa::appkit {

namespace {

// A line of text is about 1.2 times its size high, and a character about 0.6 times its size wide:
// text of size s laid out `kNarrowWidth` wide takes 0.72 s^2 / width of height per character.
constexpr double kLineHeight = 1.2;
constexpr double kCharacterArea = 0.72;
constexpr double kNarrowWidth = 200;

// A break opportunity the reader can tell by the character alone; Chinese and Japanese text may
// break between any two of its characters.
bool isBreak(QChar c) {
    const QChar::Script script = c.script();
    return c.isSpace() || c == QChar(ShownTextLimits::kZeroWidthSpace) || c == u'-' ||
           ShownTextLimits::makesParagraph(c) || script == QChar::Script_Han ||
           script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
}

// The index of `key` among the distinct keys seen, the first `bound` of them counted in `kept`; -1
// for one past the bound.
template <class Key>
int indexIn(std::map<Key, int>& known, std::size_t& kept, const Key& key, std::size_t bound) {
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const int index = kept < bound ? int(kept++) : -1;
    known.emplace(key, index);
    return index;
}

} // namespace

bool ShownTextLimits::makesParagraph(QChar c) {
    return c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r' || c == QChar(0xfdd0) ||
           c == QChar(0xfdd1);
}

bool ShownTextLimits::fail(const QString& reason) {
    if (m_failure.isEmpty())
        m_failure = reason;
    return false;
}

bool ShownTextLimits::grow(double height) {
    m_height += height;
    if (m_height + kCharacterArea * m_area / kNarrowWidth <= kMaxHeight)
        return true;
    return fail(QStringLiteral("the text would be taller than %1 points").arg(kMaxHeight, 0, 'f', 0));
}

bool ShownTextLimits::endParagraph(double size, QString& text) {
    text += QChar::ParagraphSeparator;
    m_unbroken = 0;
    m_wordBroken = false;
    m_paragraphLength = 0;
    m_paragraphChanges = 0;
    m_divisionDue = false;
    if (++m_paragraphs > kMaxParagraphs)
        return fail(QStringLiteral("more than %1 paragraphs").arg(kMaxParagraphs));
    return grow(kLineHeight * size);
}

// A division at a break goes after it, so that the break stays in the text: replacing it dropped a
// character of the file at each division (a Han character, a hyphen, a space). It waits for the
// next character, so that a paragraph that ends there anyway gets no empty one after it.
bool ShownTextLimits::append(QChar c, double size, ShownRun& run) {
    if (makesParagraph(c))
        return endParagraph(size, run.text);
    if (m_divisionDue && !divide(size, run))
        return false;
    if (isBreak(c)) {
        m_unbroken = 0;
        m_wordBroken = false;
        if (c == QChar::LineSeparator && !grow(kLineHeight * size))
            return false;
        m_divisionDue = m_paragraphLength >= kMaxParagraphLength;
        return put(c, size, run);
    }
    if (++m_unbroken > kMaxUnbroken && !c.isLowSurrogate()) {
        // Breaking between the halves of a surrogate pair would spoil the character: the break
        // waits for the next one.
        m_brokenWords += m_wordBroken ? 0 : 1;
        m_wordBroken = true;
        if (!breakWord(size, run))
            return false;
        m_unbroken = 1;
    }
    return put(c, size, run);
}

bool ShownTextLimits::put(QChar c, double size, ShownRun& run) {
    run.text += c;
    ++m_paragraphLength;
    m_area += size * size;
    return grow(0);
}

bool ShownTextLimits::divide(double size, ShownRun& run) {
    ++m_dividedParagraphs;
    run.insertions.push_back(run.text.size());
    return endParagraph(size, run.text);
}

// The zero-width space takes the format of the word it breaks, so it begins no run; a paragraph
// too long already is divided instead, which breaks the word as well.
bool ShownTextLimits::breakWord(double size, ShownRun& run) {
    if (m_paragraphLength >= kMaxParagraphLength)
        return divide(size, run);
    run.insertions.push_back(run.text.size());
    run.text += QChar(kZeroWidthSpace);
    ++m_paragraphLength;
    return true;
}

// Changes of format are counted the same however a file's codes set the format: the text's first run
// is none, and a run that begins a paragraph is none of that paragraph. Counted as one where the
// format differed from the reader's defaults, a paragraph of 500 changes whose first run was in the
// file's first font showed whole, and divided once saved, as the writer names that font after the
// view's own, at another index.
bool ShownTextLimits::beginRun(ShownRun& run) {
    if (std::exchange(m_begun, true) && ++m_runs > kMaxRuns)
        return fail(QStringLiteral("more than %1 changes of format").arg(kMaxRuns));
    if (m_paragraphLength == 0 || ++m_paragraphChanges <= kMaxParagraphChanges)
        return true;
    // The paragraph's end takes the size of the text before it; a point is enough for the estimate.
    if (!divide(1, run))
        return false;
    m_paragraphChanges = 0;
    return true;
}

bool ShownTextLimits::image(double height) {
    m_unbroken = 0;
    m_wordBroken = false;
    return grow(height);
}

std::optional<int> ShownTextLimits::fontIndex(const QString& family) {
    const int index = indexIn(m_fonts, m_fontsKept, family, kMaxFonts);
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

std::optional<int> ShownTextLimits::tabsIndex(const QList<QTextOption::Tab>& tabs) {
    QList<qreal> positions;
    for (const QTextOption::Tab& tab : tabs)
        positions.append(tab.position);
    const int index = indexIn(m_tabSets, m_tabSetsKept, positions, kMaxTabSets);
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

QString ShownTextLimits::keptTabs(const QList<QTextOption::Tab>& tabs) {
    QStringList positions;
    for (const QTextOption::Tab& tab : tabs)
        positions.append(QString::number(tab.position, 'g', 12));
    return positions.join(u',');
}

QList<QTextOption::Tab> ShownTextLimits::tabsOf(const QString& kept) {
    QList<QTextOption::Tab> tabs;
    for (const QString& position : kept.split(u',', Qt::SkipEmptyParts))
        tabs.append(QTextOption::Tab(position.toDouble(), QTextOption::LeftTab));
    return tabs;
}

QStringList ShownTextLimits::notes() const {
    // "1 word ... shows", "2 words ... show": `one` and `many` name the things and their verb. Each
    // tells how the text shows: what is saved is the file's.
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return QString::number(count) + u' ' + QString::fromLatin1(count == 1 ? one : many);
    };
    QStringList notes;
    if (m_brokenWords > 0)
        notes << counted(m_brokenWords, "word", "words") +
                     QStringLiteral(" longer than %1 characters %2 broken")
                         .arg(kMaxUnbroken)
                         .arg(m_brokenWords == 1 ? "shows" : "show");
    if (m_dividedParagraphs > 0)
        notes << counted(m_dividedParagraphs, "paragraph", "paragraphs") +
                     QStringLiteral(" longer than %1 characters or with more than %2 changes of format %3 "
                                    "divided")
                         .arg(kMaxParagraphLength)
                         .arg(kMaxParagraphChanges)
                         .arg(m_dividedParagraphs == 1 ? "shows" : "show");
    if (const std::size_t fonts = m_fonts.size() - m_fontsKept; fonts > 0)
        notes << counted(fonts, "font", "fonts") +
                     QStringLiteral(" past the first %1 show in the text's own font").arg(kMaxFonts);
    if (const std::size_t tabSets = m_tabSets.size() - m_tabSetsKept; tabSets > 0)
        notes << counted(tabSets, "set of tab stops", "sets of tab stops") +
                     QStringLiteral(" past the first %1 %2 not shown")
                         .arg(kMaxTabSets)
                         .arg(tabSets == 1 ? "is" : "are");
    return notes;
}

} // namespace cocoa::appkit
