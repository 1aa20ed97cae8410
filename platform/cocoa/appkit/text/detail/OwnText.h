#pragma once

// A stretch of a document's text without the characters put in only to show it (ShownInsertions.h):
// what a search and link detection look at, so that they meet the text as the file has it, a word
// whole across a break the reader inserted. Each index of it leads back to its place in the document.

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace cocoa::appkit {

class OwnText {
public:
    // `shown`: the document's text from position `from` on; `inserted`: the positions, ascending, of
    // the inserted characters within it.
    OwnText(const QString& shown, int from, const std::vector<int>& inserted);

    const QString& text() const { return m_text; }
    // The document's position of the character at `index`; `index` at the end: the end of `shown`.
    int position(qsizetype index) const;
    // The document's range [first, last) of the characters [start, end), inserted ones at either edge
    // left out.
    std::pair<int, int> range(qsizetype start, qsizetype end) const;
    // The index of the first own character at or after the document's `position`.
    qsizetype indexAt(int position) const;

private:
    QString m_text;
    int m_from;
    int m_shownLength;
    // The inserted characters' positions, and the index of the own character after each.
    std::vector<int> m_inserted;
    std::vector<qsizetype> m_ownAfter;
};

} // namespace cocoa::appkit
