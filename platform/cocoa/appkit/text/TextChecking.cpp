// The text view's text checking. Link detection makes every URL of the text a link (underlined, in
// the link colour, with its address), the text in sight at once and the rest a slice a turn.
// Continuous spell checking marks the words the spelling dictionary does not know, grammar checking
// a word said twice in a row (both only while the text may be edited), and automatic spelling
// correction puts the dictionary's first suggestion in place of a misspelt word once it is ended.
// Until the dictionary has loaded, no word is marked or corrected.
// The marks, like the colours of adaptive colour mapping and the dynamic colours resolved in the
// editor's appearance, are drawn over the text (a highlighter's formats), never stored in it, so they
// are not copied, saved or undone.

#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/detail/OwnText.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <ranges>
#include <vector>

namespace cocoa::appkit {

namespace {

// NSTextCheckingTypeLink.
constexpr std::uint64_t kLinkChecking = 32;

// Addresses with a scheme, and "www." names; what follows runs to the next blank or bracket.
const QRegularExpression& urlPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:https?|ftp)://|\bmailto:|\bwww\.)[^\s<>"'()\[\]{}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A sentence's full stop or comma after an address is not part of it.
QString trimmedAddress(QString text) {
    while (!text.isEmpty() && QStringLiteral(".,;:!?").contains(text.back()))
        text.chop(1);
    return text;
}

QString hrefOf(const QString& address) {
    return address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)
               ? QStringLiteral("http://") + address
               : address;
}

// The addresses of `text`, which starts at `offset` of the editor's text, at most `most` of them;
// answers how much of the text that took: all of it, or up to the end of the last address made a link.
// An address is read from the document's own text: one the reader broke or divided to show it links
// to the address the file holds, whole.
int markLinks(TextEditor& editor, const QString& text, int offset, int most = INT_MAX) {
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(QGuiApplication::palette().color(QPalette::Link));
    const OwnText own(text, offset, editor.shownInsertions().within(offset, offset + int(text.size())));
    int taken = int(text.size());
    editor.changeQuietly([&] {
        int made = 0;
        for (auto found = urlPattern().globalMatch(own.text()); found.hasNext() && made < most; ++made) {
            const QRegularExpressionMatch match = found.next();
            const QString address = trimmedAddress(match.captured());
            link.setAnchorHref(hrefOf(address));
            const auto [from, to] = own.range(match.capturedStart(), match.capturedStart() + address.size());
            editor.cursorFor(NSMakeRange(NSUInteger(from), NSUInteger(to - from))).mergeCharFormat(link);
            if (made + 1 == most)
                taken = own.position(match.capturedEnd()) - offset;
        }
    });
    return taken;
}

// The text of [from, to) as the plain text reads it: paragraph and line ends as newlines, no-break
// spaces as spaces, so an address ends where it ends in the whole text.
QString plainTextBetween(QTextDocument& document, int from, int to) {
    QTextCursor range(&document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QString text = range.selectedText();
    for (QChar& character : text)
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator ||
            character == QChar(0xfdd0) || character == QChar(0xfdd1)) // a frame's start and end
            character = u'\n';
        else if (character == QChar::Nbsp)
            character = u' ';
    return text;
}

// The first and last paragraphs in sight, from their laid-out rectangles. A hit test on a text still
// being laid out (just set, or after a resize) met stale lines: it put the end of a megabyte in sight,
// which marked every paragraph, each mark relaying the text out. So is a search among rectangles part
// fresh, part stale: the text is laid out to its end first, once, as the view does in the background
// anyway. A view scrolled past the end shows the last paragraph; a text not laid out at all (its view
// never sized) has empty rectangles, and shows its first.
std::pair<QTextBlock, QTextBlock> paragraphsInSight(const TextEditor& editor) {
    const QTextDocument& document = *editor.document();
    const auto rectOf = [&](const QTextBlock& block) {
        return document.documentLayout()->blockBoundingRect(block);
    };
    rectOf(document.lastBlock());
    const int top = editor.verticalScrollBar()->value();
    const int bottom = top + editor.viewport()->height();
    const auto numbers = std::views::iota(0, document.blockCount() - 1);
    const int first = *std::ranges::partition_point(numbers, [&](int number) {
        const QRectF rect = rectOf(document.findBlockByNumber(number));
        return !rect.isEmpty() && rect.bottom() <= top;
    });
    QTextBlock last = document.findBlockByNumber(first);
    while (last.next().isValid() && !rectOf(last.next()).isEmpty() && rectOf(last.next()).top() < bottom)
        last = last.next();
    return { document.findBlockByNumber(first), last };
}

// Makes `timer` run `work` on the next turn of the event loop each time it is started.
template <class Work> void nextTurnOnStart(QTimer& timer, QObject* context, Work work) {
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, context, work);
}

// Addresses are looked for this many characters a turn (about a tenth of a millisecond): a megabyte
// checked at once held the event loop longer than a keystroke does. A link made costs more than the
// looking: Qt's layout passes over every paragraph after the one changed, so a turn makes few.
constexpr int kLinkSliceLength = 16384;
constexpr int kLinksPerTurn = 4;

// Link detection over the whole text: the paragraphs in sight at once, then the text after them and
// the text before, a slice a turn. A slice ends at a blank, where no address runs on. What is still to
// be checked follows the edits; text that replaces it is not checked (as it would not have been had
// the check been done at once).
class LinkScan final : public QObject {
public:
    explicit LinkScan(TextEditor& editor)
        : QObject(editor.document())
        , m_editor(editor) {
        setObjectName(QStringLiteral("LinkScan"));
        nextTurnOnStart(m_nextSlice, this, [this] { scanSlice(); });
        connect(editor.document(), &QTextDocument::contentsChange, this, &LinkScan::follow);
    }

    void start() {
        const auto [first, last] = paragraphsInSight(m_editor);
        const int from = first.position();
        const int to = std::min(last.position() + last.length(), m_editor.textLength());
        m_left = { { to, m_editor.textLength() }, { 0, from } };
        markLinks(m_editor, plainTextBetween(*m_editor.document(), from, to), from);
        m_nextSlice.start();
    }

private:
    struct Range {
        int from;
        int to;
    };

    // At most kLinkSliceLength characters, up to the last blank among them (a longer run without a
    // blank is read on to its end), or up to the kLinksPerTurn-th address in them.
    void scanSlice() {
        std::erase_if(m_left, [](const Range& range) { return range.from >= range.to; });
        if (m_left.empty())
            return;
        Range& range = m_left.front();
        QTextDocument& document = *m_editor.document();
        int to = std::min(range.from + kLinkSliceLength, range.to);
        QString slice = plainTextBetween(document, range.from, to);
        const auto endsAtBlank = [&] {
            const auto blank =
                std::find_if(slice.crbegin(), slice.crend(), [](QChar c) { return c.isSpace(); });
            return int(slice.crend() - blank);
        };
        while (to < range.to && endsAtBlank() == 0) {
            const int more = std::min(to + kLinkSliceLength, range.to);
            slice += plainTextBetween(document, to, more);
            to = more;
        }
        if (to < range.to)
            slice.truncate(endsAtBlank());
        range.from += markLinks(m_editor, slice, range.from, kLinksPerTurn);
        m_nextSlice.start();
    }

    // Positions after an edit move with it; a range inside replaced text ends where the text did.
    void follow(int position, int removed, int added) {
        if (removed == added)
            return;
        const auto moved = [&](int at) {
            return at <= position ? at : at >= position + removed ? at + added - removed : position;
        };
        for (Range& range : m_left)
            range = { moved(range.from), moved(range.to) };
    }

    TextEditor& m_editor;
    QTimer m_nextSlice;
    std::vector<Range> m_left;
};

// Letters, with the apostrophes inside words such as "don't".
const QRegularExpression& wordPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"([\p{L}\p{M}]+(?:['\x{2019}][\p{L}\p{M}]+)*)"));
    return pattern;
}

// AppKit's colours for a dark appearance: the lightness turned over, the hue kept.
QColor mappedForDark(const QColor& color) {
    const QColor hsl = color.toHsl();
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), 255 - hsl.lightness(), hsl.alpha());
}

// Set on a paragraph of an old round whose marks were cleared out of sight.
class Unmarked final : public QTextBlockUserData {};

// Paragraphs this far before and after the ones on screen are marked ahead of scrolling.
constexpr int kMarkedMargin = 50;
// A paragraph marked anew is laid out anew (a quarter of a millisecond for a wrapped one): the
// margin is marked this many paragraphs a turn, so no turn waits on it longer than on a keystroke.
constexpr int kMarginPerTurn = 8;

// Only the paragraphs on screen, and a margin around them, are marked: a long text costs no more
// than a short one. A paragraph's state is the round of settings it was marked in (-1: not marked);
// scrolling and resizing mark the paragraphs that come into view at once, and the margin around
// them over the next turns.
class TextMarks final : public QSyntaxHighlighter {
public:
    // Told of each change before Qt marks its paragraphs and after: connected around the document
    // being taken, whose connection marks them.
    explicit TextMarks(TextEditor& editor)
        : QSyntaxHighlighter(static_cast<QObject*>(editor.document()))
        , m_editor(editor) {
        setObjectName(QStringLiteral("TextMarks"));
        QTextDocument* text = editor.document();
        m_changeBegins = connect(text, &QTextDocument::contentsChange, this, &TextMarks::changeBegins);
        setDocument(text);
        m_changeEnds = connect(text, &QTextDocument::contentsChange, this, [this] { m_change = {}; });
        nextTurnOnStart(m_viewChanged, this, [this] { markVisible(); });
        nextTurnOnStart(m_marginLeft, this, [this] { widenMarked(); });
        connect(editor.verticalScrollBar(), &QScrollBar::valueChanged, &m_viewChanged,
                qOverload<>(&QTimer::start));
        editor.viewport()->installEventFilter(this);
    }

    // Qt's highlighter takes its marks off the text as it goes: the change the document then tells
    // must not reach this part of it, already gone.
    ~TextMarks() override {
        disconnect(m_changeBegins);
        disconnect(m_changeEnds);
    }

    // Whether the editor's options, or its text's dynamic colours, ask for any mark now.
    static bool wanted(const TextEditor& editor) {
        return spellChecked(editor) || grammarChecked(editor) || darkColours(editor) ||
               holdsDynamicColors(*editor.document());
    }

    // New settings: the paragraphs in sight are marked again, or their marks removed, and the rest
    // as they come into sight (theirs is an old round). Settings that mark as before (an option the
    // marks do not follow, adaptive mapping in a light window) leave the marks alone.
    void update() {
        const Settings now = settingsOf(m_editor);
        if (m_round > 0 && now == m_settings)
            return;
        const bool sameWords = now.spelling == m_settings.spelling && now.grammar == m_settings.grammar;
        m_settings = now;
        m_dictionary.reset();
        // Qt queues a pass over every paragraph when a highlighter takes its document, run on the
        // next turn where the editor's signals are not held: the first round is that pass, at once.
        const bool first = m_round++ == 0;
        if (first || !sameWords)
            m_wordsRound = m_round;
        markVisible(first);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_viewChanged.start();
        else if (event->type() == QEvent::Show)
            markVisible();
        return QSyntaxHighlighter::eventFilter(watched, event);
    }

    // A hidden editor is marked when it next shows on screen, so one hidden at launch loads no
    // dictionary before its window is up.
    void highlightBlock(const QString& text) override {
        const int number = currentBlock().blockNumber();
        const bool inSight =
            (number >= m_first && number <= m_last) || (number >= m_change.first && number <= m_change.last);
        if (!inSight || !m_editor.isVisibleTo(m_editor.window())) {
            // Its marks are gone: one of this round is marked again once in sight. One of an old round
            // keeps its state, which Qt takes as no change, so it does not go on to the next
            // paragraph: a paragraph marked at the edge of sight would otherwise unmark, and lay
            // out again, every paragraph of the old margin beyond it. It is told unmarked by its data
            // instead, so that a change of colours alone marks it again.
            if (currentBlockState() == m_round)
                setCurrentBlockState(-1);
            else if (currentBlockState() >= 0 && !currentBlockUserData())
                setCurrentBlockUserData(new Unmarked);
            return;
        }
        setCurrentBlockState(m_round);
        setCurrentBlockUserData(nullptr);
        colourText();
        const std::shared_ptr<SpellDictionary> dictionary = spellingDictionary();
        QString previous;
        int previousEnd = -1;
        for (auto found = wordPattern().globalMatch(text); found.hasNext();) {
            const QRegularExpressionMatch word = found.next();
            if (dictionary && !dictionary->isCorrect(word.captured()))
                mark(word, Qt::red);
            else if (m_settings.grammar && isRepeat(text, previous, previousEnd, word))
                mark(word, QColor(0, 160, 0));
            previous = word.captured();
            previousEnd = int(word.capturedEnd());
        }
    }

private:
    // The paragraphs a change brings into sight are marked with it, before Qt first lays them out:
    // marked in a later turn, they were laid out and drawn again. A change made elsewhere (by code,
    // out of sight) is marked when it comes into sight.
    void changeBegins(int from, int, int added) {
        const auto [first, last] = m_editor.changeComingIntoSight(from, added);
        m_change = first.isValid() ? Paragraphs { first.blockNumber(), last.blockNumber() } : Paragraphs {};
    }

    void findVisible() {
        const auto [first, last] = paragraphsInSight(m_editor);
        m_sightFirst = first.blockNumber();
        m_sightLast = last.blockNumber();
    }

    void markVisible(bool everyParagraph = false) {
        findVisible();
        m_first = m_sightFirst;
        m_last = m_sightLast;
        const QSignalBlocker quiet(m_editor);
        if (everyParagraph)
            rehighlight();
        else
            markStale();
        layOutUnlaid();
        m_marginLeft.start();
    }
    // The margin around the paragraphs in sight, a few paragraphs more each turn.
    void widenMarked() {
        m_first = std::max(m_sightFirst - kMarkedMargin, m_first - kMarginPerTurn / 2);
        m_last = std::min(m_sightLast + kMarkedMargin, m_last + kMarginPerTurn / 2);
        const QSignalBlocker quiet(m_editor);
        markStale();
        layOutUnlaid();
        if (m_first > m_sightFirst - kMarkedMargin || m_last < m_sightLast + kMarkedMargin)
            m_marginLeft.start();
    }
    // Marks made while Qt's layout still runs through the text in the background can end that run
    // early: it takes itself to be done, and the paragraphs after the marked ones keep no lines. The
    // text's height then counts only what was laid out, and the scroll range, short of the end, keeps
    // Ctrl+End from bringing the end, and its marks, into sight. Those paragraphs are laid out again.
    void layOutUnlaid() {
        const QTextBlock last = document()->lastBlock();
        if (last.layout()->lineCount() > 0)
            return;
        QTextBlock from = last;
        while (from.previous().isValid() && from.previous().layout()->lineCount() == 0)
            from = from.previous();
        document()->markContentsDirty(from.position(), last.position() + last.length() - from.position());
    }
    // A paragraph marked anew is laid out anew, though only colours changed: one with no colour of
    // its own, marked since the words' marks last changed and not unmarked since, keeps its marks
    // and layout. A paragraph takes the round before it is marked, so Qt, which marks the next
    // paragraph too when a state changes, marks no other.
    void markStale() {
        for (QTextBlock block = document()->findBlockByNumber(std::max(0, m_first));
             block.isValid() && block.blockNumber() <= m_last; block = block.next()) {
            if (block.userState() == m_round)
                continue;
            const bool sameMarks =
                block.userState() >= m_wordsRound && !block.userData() && !holdsColours(block);
            block.setUserState(m_round);
            if (!sameMarks)
                rehighlightBlock(block);
        }
    }
    static bool holdsColours(const QTextBlock& block) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush))
                return true;
        return false;
    }

    // Only text the user may edit is checked: a read-only report shows its words unmarked.
    static bool spellChecked(const TextEditor& editor) {
        return !editor.isReadOnly() && editor.flag("isContinuousSpellCheckingEnabled", false) &&
               SpellDictionary::installed();
    }
    static bool grammarChecked(const TextEditor& editor) {
        return !editor.isReadOnly() && editor.flag("isGrammarCheckingEnabled", false);
    }
    // Asked for at the first paragraph that needs it and loaded away from the main thread: the
    // paragraphs on screen are marked again once it is.
    std::shared_ptr<SpellDictionary> spellingDictionary() {
        if (m_settings.spelling && !m_dictionary)
            m_dictionary = SpellDictionary::current(this, [this] {
                m_wordsRound = ++m_round;
                markVisible();
            });
        return m_dictionary;
    }
    static bool darkColours(const TextEditor& editor) {
        return editor.flag("usesAdaptiveColorMappingForDarkAppearance", false) && editor.showsDark();
    }

    static bool isRepeat(const QString& text, const QString& previous, int previousEnd,
                         const QRegularExpressionMatch& word) {
        return previousEnd >= 0 && word.captured().compare(previous, Qt::CaseInsensitive) == 0 &&
               text.mid(previousEnd, word.capturedStart() - previousEnd).trimmed().isEmpty();
    }

    void mark(const QRegularExpressionMatch& word, const QColor& colour) {
        for (int at = int(word.capturedStart()); at < int(word.capturedEnd()); ++at) {
            QTextCharFormat marked = format(at);
            marked.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
            marked.setUnderlineColor(colour);
            setFormat(at, 1, marked);
        }
    }

    // A dynamic colour draws as it reads in the editor's appearance. Adaptive mapping maps only the
    // other colours the text was given; the rest already follows the appearance.
    void colourText() {
        for (auto fragment = currentBlock().begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            const QTextCharFormat own = part.charFormat();
            if (!own.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            std::optional<QColor> colour = dynamicForeground(own, m_settings.dark);
            if (!colour && m_settings.darkColours)
                colour = mappedForDark(own.foreground().color());
            if (!colour)
                continue;
            QTextCharFormat shown;
            shown.setForeground(*colour);
            setFormat(part.position() - currentBlock().position(), part.length(), shown);
        }
    }

    // What the marks follow; the palette's key stands for the appearance dynamic colours read.
    struct Settings {
        bool spelling { false };
        bool grammar { false };
        bool darkColours { false };
        bool dark { false };
        qint64 palette { 0 };
        bool operator==(const Settings&) const = default;
    };
    static Settings settingsOf(const TextEditor& editor) {
        return { spellChecked(editor), grammarChecked(editor), darkColours(editor), editor.showsDark(),
                 editor.palette().cacheKey() };
    }

    TextEditor& m_editor;
    QTimer m_viewChanged;
    QTimer m_marginLeft;
    int m_round { 0 };
    // The round since which the words' marks are the same: later rounds changed only colours.
    int m_wordsRound { 0 };
    // The paragraphs in sight, and those marked around them so far.
    int m_sightFirst { 0 };
    int m_sightLast { 0 };
    int m_first { 0 };
    int m_last { kMarkedMargin };
    Settings m_settings;
    std::shared_ptr<SpellDictionary> m_dictionary;
    // The paragraphs of the change being told that it brings into sight.
    struct Paragraphs {
        int first { 0 };
        int last { -1 };
    } m_change;
    QMetaObject::Connection m_changeBegins;
    QMetaObject::Connection m_changeEnds;
};

// The word that ends just before the insertion point's last character; after a Return, which began
// the insertion point's paragraph, the word that ends the paragraph before. It lies within one
// paragraph: counted from the new paragraph's start, it took in the whole short paragraph before, and
// the dictionary's suggestion for that sentence replaced it ("see an apple." became "see ein apple").
QTextCursor wordBeforeTyped(const TextEditor& editor) {
    const QTextCursor typed = editor.textCursor();
    const bool afterReturn = typed.positionInBlock() == 0;
    const QTextBlock block = afterReturn ? typed.block().previous() : typed.block();
    if (!block.isValid())
        return {};
    const QString paragraph = block.text();
    const int end = afterReturn ? int(paragraph.size()) : typed.positionInBlock() - 1;
    int start = end;
    while (start > 0 && (paragraph[start - 1].isLetter() || paragraph[start - 1] == u'\''))
        --start;
    QTextCursor word(block);
    word.setPosition(block.position() + start);
    word.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return word;
}

} // namespace

void checkText(TextEditor& editor) {
    if (editor.checkingTypes() & kLinkChecking) {
        auto* scan = editor.document()->findChild<LinkScan*>(QStringLiteral("LinkScan"));
        (scan ? scan : new LinkScan(editor))->start();
    }
    updateTextMarks(editor);
}

// The highlighter lives only while it has marks to draw: dropping it clears its formats, quietly too.
void updateTextMarks(TextEditor& editor) {
    auto* marks = editor.document()->findChild<TextMarks*>(QStringLiteral("TextMarks"));
    if (!TextMarks::wanted(editor)) {
        const QSignalBlocker quiet(editor);
        delete marks;
        return;
    }
    if (!marks)
        marks = new TextMarks(editor);
    // Qt's document reports the new formats as a change of its contents; the text is the same.
    const QSignalBlocker quiet(editor);
    marks->update();
}

void followDynamicColors(TextEditor& editor) {
    if (!editor.document()->findChild<TextMarks*>(QStringLiteral("TextMarks")) &&
        holdsDynamicColors(*editor.document()))
        updateTextMarks(editor);
}

void correctWordBeforeTyped(TextEditor& editor) {
    const std::shared_ptr<SpellDictionary> dictionary = SpellDictionary::current();
    QTextCursor word = wordBeforeTyped(editor);
    if (!dictionary || !word.hasSelection() || dictionary->isCorrect(word.selectedText()))
        return;
    const QStringList suggestions = dictionary->suggestions(word.selectedText());
    if (!suggestions.isEmpty())
        word.insertText(suggestions.front());
}

// With the paragraphs the reader divided it from only to show it: an address runs on across them.
void markLinksIn(TextEditor& editor, const QTextBlock& block) {
    if (!block.isValid())
        return;
    const ShownInsertions& inserted = editor.shownInsertions();
    QTextBlock first = block;
    while (first.previous().isValid() && inserted.isInserted(first.position() - 1))
        first = first.previous();
    QTextBlock last = block;
    while (last.next().isValid() && inserted.isInserted(last.next().position() - 1))
        last = last.next();
    const int from = first.position();
    markLinks(editor, plainTextBetween(*editor.document(), from, last.position() + last.length() - 1), from);
}

} // namespace cocoa::appkit
