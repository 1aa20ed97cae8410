#include "platform/cocoa/appkit/text/detail/ShapesInSight.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace cocoa::appkit {

namespace {

std::size_t bytesOf(const QTextBlock& block) {
    return std::size_t(block.length()) * ShapesInSight::kBytesPerCharacter;
}

// A layout that keeps nothing lets its glyphs go at the end of a draw: a draw above its first line
// draws nothing and only lets them go.
void letGo(QTextLayout& layout, QPainter& scratch) {
    layout.setCacheEnabled(false);
    if (layout.lineCount() > 0)
        layout.draw(&scratch, -layout.position(), {}, QRectF(0, -2, 1, 1));
}

} // namespace

void ShapesInSight::follow(QTextDocument& document, const QRectF& sight) {
    const QRectF kept = sight.adjusted(0, -sight.height() / 4, 0, sight.height() / 4);
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QTextBlock first = document.findBlock(std::max(0, layout.hitTest(kept.topLeft(), Qt::FuzzyHit)));
    QTextBlock last;
    std::size_t bytes = 0;
    for (QTextBlock block = first; block.isValid() && bytes + bytesOf(block) <= kByteBound;
         block = block.next()) {
        const QRectF place = layout.blockBoundingRect(block);
        if (place.top() >= kept.bottom())
            break;
        bytes += bytesOf(block);
        block.layout()->setCacheEnabled(true);
        last = block;
    }
    letGoOutside(first, last);
    m_bytes = bytes;
    if (!last.isValid())
        return;
    pointAt(document);
    m_from.setPosition(first.position());
    m_to.setPosition(last.position() + last.length() - 1);
}

void ShapesInSight::keepAhead(QTextDocument& document, const QTextBlock& first, const QTextBlock& last) {
    QTextBlock kept;
    for (QTextBlock block = first; block.isValid() && m_bytes + bytesOf(block) <= kByteBound;
         block = block.next()) {
        m_bytes += bytesOf(block);
        block.layout()->setCacheEnabled(true);
        kept = block;
        if (block == last)
            break;
    }
    if (!kept.isValid())
        return;
    const bool keptBefore = pointAt(document);
    m_from.setPosition(keptBefore ? std::min(m_from.position(), first.position()) : first.position());
    const int to = kept.position() + kept.length() - 1;
    m_to.setPosition(keptBefore ? std::max(m_to.position(), to) : to);
}

bool ShapesInSight::pointAt(QTextDocument& document) {
    if (!m_from.isNull() && m_from.document() == &document)
        return true;
    m_from = QTextCursor(&document);
    m_from.setKeepPositionOnInsert(true);
    m_to = QTextCursor(&document);
    return false;
}

void ShapesInSight::letGoOutside(const QTextBlock& first, const QTextBlock& last) {
    if (m_from.isNull())
        return;
    const int keptFrom = last.isValid() ? first.position() : 0;
    const int keptTo = last.isValid() ? last.position() : -1;
    std::vector<QTextLayout*> leaving;
    const QTextBlock end = m_to.block().next();
    for (QTextBlock block = m_from.block(); block.isValid() && block != end; block = block.next())
        if (block.layout()->cacheEnabled() && (block.position() < keptFrom || block.position() > keptTo))
            leaving.push_back(block.layout());
    if (leaving.empty())
        return;
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter scratch(&surface);
    for (QTextLayout* layout : leaving)
        letGo(*layout, scratch);
}

} // namespace cocoa::appkit
