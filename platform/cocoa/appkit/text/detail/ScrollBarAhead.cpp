#include "platform/cocoa/appkit/text/detail/ScrollBarAhead.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace cocoa::appkit {

ScrollBarAhead::ScrollBarAhead(QTextEdit& editor)
    : QObject(&editor)
    , m_editor(editor) {
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int, int, int added) { contentsChange(added); });
}

// Showing the bar resizes the viewport, and Qt's editor lays the changed text out at the new width
// up to the sight at once (the rest as asked for), then sets the bar's range from what it laid out.
void ScrollBarAhead::contentsChange(int added) {
    if (added == 0 || m_editor.verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
        m_editor.lineWrapMode() != QTextEdit::WidgetWidth || !m_editor.isVisible() ||
        m_editor.verticalScrollBar()->isVisibleTo(&m_editor) || !willOverflow())
        return;
    m_editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool ScrollBarAhead::willOverflow() const {
    const QTextDocument& document = *m_editor.document();
    const qreal line = QFontMetricsF(document.defaultFont()).lineSpacing();
    return qreal(document.blockCount()) * line > m_editor.viewport()->height();
}

} // namespace cocoa::appkit
