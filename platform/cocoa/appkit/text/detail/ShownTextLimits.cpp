#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"

#include <algorithm>

namespace cocoa::appkit {

namespace {

// A line of text is about 1.2 times its size high, and a character about 0.6 times its size wide:
// text of size s laid out `kNarrowWidth` wide takes 0.72 s^2 / width of height per character.
constexpr double kLineHeight = 1.2;
constexpr double kCharacterArea = 0.72;
constexpr double kNarrowWidth = 200;
const QChar kZeroWidthSpace(0x200b);

// A break opportunity the reader can tell by the character alone; Chinese and Japanese text may
// break between any two of its characters.
bool isBreak(QChar c) {
    const QChar::Script script = c.script();
    return c.isSpace() || c == kZeroWidthSpace || c == u'-' || ShownTextLimits::makesParagraph(c) ||
           script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana;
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
    m_paragraphRuns = 0;
    if (++m_paragraphs > kMaxParagraphs)
        return fail(QStringLiteral("more than %1 paragraphs").arg(kMaxParagraphs));
    return grow(kLineHeight * size);
}

bool ShownTextLimits::append(QChar c, double size, QString& text) {
    if (makesParagraph(c))
        return endParagraph(size, text);
    if (isBreak(c)) {
        m_unbroken = 0;
        m_wordBroken = false;
        if (m_paragraphLength >= kMaxParagraphLength) {
            ++m_dividedParagraphs;
            return endParagraph(size, text);
        }
        if (c == QChar::LineSeparator && !grow(kLineHeight * size))
            return false;
    } else if (++m_unbroken > kMaxUnbroken && !c.isLowSurrogate()) {
        // Breaking between the halves of a surrogate pair would spoil the character: the break
        // waits for the next one.
        m_brokenWords += m_wordBroken ? 0 : 1;
        m_wordBroken = true;
        if (m_paragraphLength >= kMaxParagraphLength) {
            ++m_dividedParagraphs;
            if (!endParagraph(size, text))
                return false;
        } else {
            text += kZeroWidthSpace;
            ++m_paragraphLength;
        }
        m_unbroken = 1;
    }
    text += c;
    ++m_paragraphLength;
    m_area += size * size;
    return grow(0);
}

bool ShownTextLimits::beginRun(QString& text) {
    if (++m_runs > kMaxRuns)
        return fail(QStringLiteral("more than %1 changes of format").arg(kMaxRuns));
    if (++m_paragraphRuns <= kMaxParagraphRuns)
        return true;
    ++m_dividedParagraphs;
    // The paragraph's end takes the size of the text before it; a point is enough for the estimate.
    if (!endParagraph(1, text))
        return false;
    m_paragraphRuns = 1;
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

QStringList ShownTextLimits::notes() const {
    // "1 word ... was", "2 words ... were": `one` and `many` name the things and their verb.
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return QString::number(count) + u' ' + QString::fromLatin1(count == 1 ? one : many);
    };
    QStringList notes;
    if (m_brokenWords > 0)
        notes << counted(m_brokenWords, "word", "words") +
                     QStringLiteral(" longer than %1 characters %2 broken")
                         .arg(kMaxUnbroken)
                         .arg(m_brokenWords == 1 ? "was" : "were");
    if (m_dividedParagraphs > 0)
        notes << counted(m_dividedParagraphs, "paragraph", "paragraphs") +
                     QStringLiteral(" longer than %1 characters or with more than %2 changes of format %3 "
                                    "divided")
                         .arg(kMaxParagraphLength)
                         .arg(kMaxParagraphRuns)
                         .arg(m_dividedParagraphs == 1 ? "was" : "were");
    if (const std::size_t fonts = m_fonts.size() - m_fontsKept; fonts > 0)
        notes << counted(fonts, "font", "fonts") +
                     QStringLiteral(" past the first %1 show in the text's own font").arg(kMaxFonts);
    if (const std::size_t tabSets = m_tabSets.size() - m_tabSetsKept; tabSets > 0)
        notes << counted(tabSets, "set of tab stops", "sets of tab stops") +
                     QStringLiteral(" past the first %1 %2 left out")
                         .arg(kMaxTabSets)
                         .arg(tabSets == 1 ? "was" : "were");
    return notes;
}

} // namespace cocoa::appkit
