#include "platform/rendo/graphics/detail/TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace rendo::detail {

namespace {

// Unwrapped lines get room enough never to break.
constexpr double kUnlimitedWidth = 1e6;

QString withUnixLineEnds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TextBlock::TextBlock(const QString& text, const QFont& font, const QPaintDevice* device, double wrapWidth,
                     bool condense)
    : m_layout(QString(), font, device)
    , m_lineSpacing(QFontMetricsF(font, device).lineSpacing()) {
    // Keep the shaped glyphs past endLayout: drawing would otherwise shape every line again.
    m_layout.setCacheEnabled(true);
    const bool limited = wrapWidth > 0;
    const QString lines = withUnixLineEnds(text);
    layOut(lines, limited && !condense, wrapWidth);
    // Most lines fit: they are shaped once, and cut and laid out again only when one is too wide.
    if (!limited || !condense || widestAdvance() <= wrapWidth)
        return;
    const QString shown = condensed(lines, font, device, wrapWidth);
    m_elided = shown != lines;
    if (m_elided)
        layOut(shown, false, wrapWidth);
}

QString TextBlock::condensed(const QString& text, const QFont& font, const QPaintDevice* device,
                             double width) {
    const QFontMetricsF metrics(font, device);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void TextBlock::layOut(QString lines, bool wrapping, double wrapWidth) {
    // QTextLayout breaks lines at the Unicode line separator only.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(lines);
    QTextOption option;
    option.setWrapMode(wrapping ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_width = 0;
    m_lineCount = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(wrapping ? wrapWidth : kUnlimitedWidth);
        line.setPosition(QPointF(0, m_lineCount * m_lineSpacing));
        m_width = std::max(m_width, line.naturalTextWidth());
        ++m_lineCount;
    }
    m_layout.endLayout();
}

// The advance of the widest line with its trailing spaces, as eliding measures a line.
double TextBlock::widestAdvance() const {
    double widest = 0;
    for (int index = 0; index < m_layout.lineCount(); ++index)
        widest = std::max(widest, m_layout.lineAt(index).horizontalAdvance());
    return widest;
}

void TextBlock::draw(QPainter& painter, double x, double baseline) const {
    if (m_layout.lineCount() == 0)
        return;
    m_layout.draw(&painter, QPointF(x, baseline - m_layout.lineAt(0).ascent()));
}

} // namespace rendo::detail
