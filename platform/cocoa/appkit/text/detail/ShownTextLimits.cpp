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

bool isBreak(QChar c) {
    return c.isSpace() || c == kZeroWidthSpace || c == u'-' || ShownTextLimits::makesParagraph(c);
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
    QStringList notes;
    if (m_brokenWords > 0)
        notes << QStringLiteral("%1 words longer than %2 characters were broken")
                     .arg(m_brokenWords)
                     .arg(kMaxUnbroken);
    if (m_dividedParagraphs > 0)
        notes << QStringLiteral("%1 paragraphs longer than %2 characters or with more than %3 changes of "
                                "format were divided")
                     .arg(m_dividedParagraphs)
                     .arg(kMaxParagraphLength)
                     .arg(kMaxParagraphRuns);
    if (const std::size_t fonts = m_fonts.size() - m_fontsKept; fonts > 0)
        notes
            << QStringLiteral("%1 fonts past the first %2 show in the text's font").arg(fonts).arg(kMaxFonts);
    if (const std::size_t tabSets = m_tabSets.size() - m_tabSetsKept; tabSets > 0)
        notes << QStringLiteral("%1 sets of tab stops past the first %2 were left out")
                     .arg(tabSets)
                     .arg(kMaxTabSets);
    return notes;
}

} // namespace cocoa::appkit
