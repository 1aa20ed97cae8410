#include "platform/cocoa/appkit/text/detail/ScrollBarAhead.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace cocoa::appkit {

ScrollBarAhead::ScrollBarAhead(QTextEdit& editor)
    : QObject(&editor)
    , m_editor(editor) {
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { contentsChange(from, removed, added); });
    connect(editor.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) { m_height = size.height(); });
}

// Showing or hiding the bar resizes the viewport, and Qt's editor lays the changed text out at the
// new width up to the sight at once (the rest as asked for), then sets the bar's range from what it
// laid out.
void ScrollBarAhead::contentsChange(int from, int removed, int added) {
    if (!followsWidth())
        return;
    const bool shown = m_editor.verticalScrollBar()->isVisibleTo(&m_editor);
    if (!shown && added > 0 && willOverflow(from, added))
        passThrough(Qt::ScrollBarAlwaysOn);
    else if (shown && removed > added && willFit(removed))
        passThrough(Qt::ScrollBarAlwaysOff);
}

bool ScrollBarAhead::followsWidth() const {
    return m_editor.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
           m_editor.lineWrapMode() == QTextEdit::WidgetWidth && m_editor.isVisible();
}

void ScrollBarAhead::passThrough(Qt::ScrollBarPolicy policy) {
    m_editor.setVerticalScrollBarPolicy(policy);
    m_editor.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Each paragraph the change put in is a line at least, below the height the layout last told of
// (it has not taken the change in yet). Counting the paragraphs put in, not the text's, a keystroke
// that makes none never guesses. A change that runs to the end (a paste into an emptied text) ends
// in the last paragraph: the position past it has no paragraph.
bool ScrollBarAhead::willOverflow(int from, int added) const {
    const QTextDocument& document = *m_editor.document();
    const int end = std::min(from + added, document.characterCount() - 1);
    const int paragraphs = document.findBlock(end).blockNumber() - document.findBlock(from).blockNumber();
    const qreal line = QFontMetricsF(document.defaultFont()).lineSpacing();
    return paragraphs * line > m_editor.viewport()->height() - m_height;
}

// The text reckoned by area: a paragraph takes its characters at the font's average width over the
// sight's width without the bar, a line at least, and the paragraphs within the sight's lines. Only a
// change that took out more characters than the sight holds guesses, so a keystroke never does, and
// a text of more paragraphs than the sight has lines is not walked. A wrong guess costs no more than
// Qt's own way: the text laid out at one width up to the sight, then at the other.
bool ScrollBarAhead::willFit(int removed) const {
    const QTextDocument& document = *m_editor.document();
    const QFontMetricsF metrics(document.defaultFont());
    const qreal margins = 2 * document.documentMargin();
    const qreal lines = (m_editor.viewport()->height() - margins) / metrics.lineSpacing();
    const qreal width = m_editor.viewport()->width() + m_editor.verticalScrollBar()->width() - margins;
    const qreal holds = lines * width / metrics.averageCharWidth();
    if (width <= 0 || removed <= holds || document.characterCount() > holds || document.blockCount() > lines)
        return false;
    qreal taken = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        taken += std::max(1.0, block.length() * metrics.averageCharWidth() / width);
    return taken <= lines;
}

} // namespace cocoa::appkit
