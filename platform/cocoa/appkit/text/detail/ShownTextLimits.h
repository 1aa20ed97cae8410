#pragma once

// What the rich-text reader lets into a text so that a view shows it in about a second. The size of
// what is read is bounded elsewhere; these bound what it costs Qt to hold and lay it out:
//
// | what                                   | bound                   | past it                        |
// |----------------------------------------|-------------------------|--------------------------------|
// | characters without a break opportunity | 1,000                   | a zero-width space breaks them |
// | a paragraph's characters               | 10,000                  | it ends at the next break      |
// | a paragraph's changes of format        | 500                     | it ends before the next run    |
// | paragraphs; changes of format          | 300,000; 50,000         | the text is refused            |
// | the height laid out at 200 points wide | 8,000,000 points        | the text is refused            |
// | distinct font families; tab-stop sets  | 256 each                | the default                    |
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

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <QTextOption>

#include <cstddef>
#include <map>
#include <optional>

namespace cocoa::appkit {

class ShownTextLimits {
public:
    static constexpr int kMaxUnbroken = 1000;
    static constexpr int kMaxParagraphLength = 10'000;
    static constexpr int kMaxParagraphRuns = 500;
    static constexpr std::size_t kMaxParagraphs = 300'000;
    static constexpr std::size_t kMaxRuns = 50'000;
    static constexpr double kMaxHeight = 8'000'000;
    static constexpr std::size_t kMaxFonts = 256;
    static constexpr std::size_t kMaxTabSets = 256;
    // The format properties holding a family's and a tab set's index.
    static constexpr int kFontIndexProperty = QTextFormat::UserProperty + 0x4b1;
    static constexpr int kTabsIndexProperty = QTextFormat::UserProperty + 0x4b2;

    // Appends `c`, in text of `size` points, to `text`: with a break before it when it would make a
    // run without one too long, or as a paragraph's end when it is a break in a paragraph too long.
    // false, with failure() telling why, when the text would pass a bound that refuses it.
    bool append(QChar c, double size, QString& text);
    // A run of text of another format than the one before begins, its text not yet appended: a
    // paragraph's end goes before it into `text` when the paragraph has too many changes already.
    bool beginRun(QString& text);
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

private:
    bool endParagraph(double size, QString& text);
    bool fail(const QString& reason);
    bool grow(double height);

    int m_unbroken { 0 };
    bool m_wordBroken { false };
    int m_paragraphLength { 0 };
    int m_paragraphRuns { 0 };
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
