#include "platform/cocoa/appkit/text/detail/ScrollBarAhead.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace cocoa::appkit {

ScrollBarAhead::ScrollBarAhead(QTextEdit& editor)
    : QObject(&editor)
    , m_editor(editor) {
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { contentsChange(from, added); });
    connect(editor.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) { m_height = size.height(); });
}

// Showing the bar resizes the viewport, and Qt's editor lays the changed text out at the new width
// up to the sight at once (the rest as asked for), then sets the bar's range from what it laid out.
void ScrollBarAhead::contentsChange(int from, int added) {
    if (added == 0 || m_editor.verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
        m_editor.lineWrapMode() != QTextEdit::WidgetWidth || !m_editor.isVisible() ||
        m_editor.verticalScrollBar()->isVisibleTo(&m_editor) || !willOverflow(from, added))
        return;
    m_editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

} // namespace cocoa::appkit
