#pragma once

// The shaped lines of the paragraphs in an editor's sight, kept from one paint to the next. Qt's text
// layout lets a paragraph's glyphs go once it is laid out and again after each draw, so each repaint
// shaped every line in sight anew: a change of the background, or the text moved down by a bar shown
// above it, shaped a screenful again. A paragraph in sight keeps its glyphs (QTextLayout's cache)
// while it stays in sight, within a byte bound; one that leaves the sight lets them go at once. A
// paragraph's text or formats changed are shaped again by Qt as before: only the glyphs of an
// unchanged paragraph are kept.

#include <QTextCursor>

#include <cstddef>

class QRectF;
class QTextBlock;
class QTextDocument;

namespace cocoa::appkit {

class ShapesInSight {
public:
    // What a kept paragraph is reckoned to hold a character, a little above what Qt keeps (some 66
    // bytes of Latin text): its text, items, glyphs, advances, offsets, attributes and clusters.
    static constexpr std::size_t kBytesPerCharacter = 80;
    // At most this much is kept: the paragraphs past it in sight are shaped at each paint, as before.
    static constexpr std::size_t kByteBound = std::size_t(2) << 20;

    // Keeps the shapes of the paragraphs of `document` whose lines meet `sight` (the document's
    // coordinates) or lie within a quarter of its height above or below it, from the top down within
    // the bound, and lets every other paragraph's go. The margin keeps the lines a bar shown over the
    // text hides, and those a small scroll brings back.
    void follow(QTextDocument& document, const QRectF& sight);
    // Keeps the shapes of the paragraphs from `first` to `last`, within what the bound leaves, from
    // their next layout on: a change's paragraphs that come into sight with it, told before Qt lays
    // them out, are drawn from the shapes of that layout rather than shaped again at the paint. The
    // next `follow` lets go of those not in sight.
    void keepAhead(QTextDocument& document, const QTextBlock& first, const QTextBlock& last);
    // What the kept paragraphs are reckoned to hold.
    std::size_t bytes() const { return m_bytes; }

private:
    // Points the cursors at `document`; false when they were not, and kept nothing of it.
    bool pointAt(QTextDocument& document);
    // Lets the paragraphs kept before go, but those from `first` to `last`.
    void letGoOutside(const QTextBlock& first, const QTextBlock& last);

    // The kept paragraphs lie from the block of m_from to that of m_to: text put in at either edge
    // falls between them, so a paragraph split or joined there is still found.
    QTextCursor m_from;
    QTextCursor m_to;
    std::size_t m_bytes { 0 };
};

} // namespace cocoa::appkit
