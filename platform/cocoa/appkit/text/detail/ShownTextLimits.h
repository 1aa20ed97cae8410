#pragma once

// What the rich-text reader, and a paste, let into a text so that a view shows it in about a second.
// The size of what is read is bounded elsewhere; these bound what it costs Qt to hold and lay it out:
//
// | what                                   | bound                   | past it                        |
// |----------------------------------------|-------------------------|--------------------------------|
// | characters without a break opportunity | 1,000                   | a zero-width space breaks them |
// | a paragraph's characters               | 10,000                  | it is divided after next break |
// | a paragraph's changes of format        | 500                     | divided before the next run    |
// | paragraphs; changes of format          | 300,000; 50,000         | the text is refused            |
// | the height laid out at 200 points wide | 8,000,000 points        | the text is refused            |
// | distinct font families; tab-stop sets  | 256 each                | shown as the default           |
//
// Why each: Qt lays a paragraph out whole and looks ahead over a word for its end, so one word of
// 256 KB took 6.7 s to show and a format change at every character of a paragraph grows with the
// square; every change of format is an item that Qt shapes on its own; a laid out position is a
// fixed-point number that overflows near 2^25 pixels, past which a layout of 1000-point text did not
// end; and Qt's format collection hashes a font family list or a tab list by its type or length
// alone, so distinct ones lined up on one key and 100,000 fonts took 290 s to read. The formats the
// reader makes carry the index of their family and tab set in a property of their own, which Qt does
// hash, so each costs its own lookup.
//
// The reader's two passes (a check, then the fill) feed the same input in the same order and so make
// the same decisions; notes() tells what was changed.
//
// None of it changes the document's own text: every character of the file stays, in order. The
// breaks and divisions are inserted only to show it, and the code that inserts them tells where
// (ShownRun::insertions) to the document's ShownInsertions, which the writer and a copy leave out; a
// family or a tab set past the bound is kept in a string property, which Qt hashes by its content,
// for the writer to write back while the text names no family or tab stops of its own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <QTextOption>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace cocoa::appkit {

// Text on its way into a document, with where the limits inserted a character only to show it.
struct ShownRun {
    QString text;
    // Indexes into `text` of inserted zero-width spaces and paragraph divisions, ascending.
    std::vector<qsizetype> insertions;

    bool isEmpty() const { return text.isEmpty(); }
    void clear() {
        text.clear();
        insertions.clear();
    }
};

class ShownTextLimits {
public:
    static constexpr int kMaxUnbroken = 1000;
    static constexpr int kMaxParagraphLength = 10'000;
    static constexpr int kMaxParagraphChanges = 500;
    static constexpr std::size_t kMaxParagraphs = 300'000;
    static constexpr std::size_t kMaxRuns = 50'000;
    static constexpr double kMaxHeight = 8'000'000;
    static constexpr std::size_t kMaxFonts = 256;
    static constexpr std::size_t kMaxTabSets = 256;
    // The format properties holding a family's and a tab set's index.
    static constexpr int kFontIndexProperty = QTextFormat::UserProperty + 0x4b1;
    static constexpr int kTabsIndexProperty = QTextFormat::UserProperty + 0x4b2;
    // The format properties holding a family and a tab set past the bound, not shown but saved: the
    // family's name, and the tab positions in points joined by commas.
    static constexpr int kKeptFamilyProperty = QTextFormat::UserProperty + 0x4b3;
    static constexpr int kKeptTabsProperty = QTextFormat::UserProperty + 0x4b4;
    // What breaks a word too long.
    static constexpr char16_t kZeroWidthSpace = 0x200b;

    // Appends `c`, in text of `size` points, to `run`: with a break before it when it would make a
    // run without one too long, or with a division before it when it follows a break in a paragraph
    // too long. false, with failure() telling why, when the text would pass a bound that refuses it.
    bool append(QChar c, double size, ShownRun& run);
    // A run of text of another format than the one before, or the text's first, begins, its text
    // not yet appended: a division goes before it into `run` when the paragraph has too many changes
    // already.
    bool beginRun(ShownRun& run);
    // An image of `height` points in the text: a break opportunity of its own height.
    bool image(double height);

    // The index of a family or a tab set for the formats to carry; nullopt past the bound.
    std::optional<int> fontIndex(const QString& family);
    std::optional<int> tabsIndex(const QList<QTextOption::Tab>& tabs);

    const QString& failure() const { return m_failure; }
    // What was changed, one sentence each; empty when nothing was.
    QStringList notes() const;

    // The characters Qt's cursor inserts as a paragraph's end.
    static bool makesParagraph(QChar c);

    static QString keptTabs(const QList<QTextOption::Tab>& tabs);
    static QList<QTextOption::Tab> tabsOf(const QString& kept);

private:
    bool endParagraph(double size, QString& text);
    bool divide(double size, ShownRun& run);
    bool breakWord(double size, ShownRun& run);
    bool put(QChar c, double size, ShownRun& run);
    bool fail(const QString& reason);
    bool grow(double height);

    int m_unbroken { 0 };
    bool m_wordBroken { false };
    int m_paragraphLength { 0 };
    // A break past the paragraph's bound was appended: the paragraph is divided before what follows.
    bool m_divisionDue { false };
    int m_paragraphChanges { 0 };
    bool m_begun { false }; // the text's first run began
    std::size_t m_paragraphs { 1 };
    std::size_t m_runs { 0 };
    double m_height { 0 };
    double m_area { 0 };
    // Each family and tab set seen, with its index, or -1 when it was left out.
    std::map<QString, int> m_fonts;
    std::map<QList<qreal>, int> m_tabSets;
    std::size_t m_fontsKept { 0 };
    std::size_t m_tabSetsKept { 0 };
    std::size_t m_brokenWords { 0 };
    std::size_t m_dividedParagraphs { 0 };
    QString m_failure;
};

} // namespace cocoa::appkit
