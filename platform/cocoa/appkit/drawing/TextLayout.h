#pragma once

// Attributed text laid out as AppKit's string drawing lays it out: paragraphs at line breaks, each
// with the paragraph style of its first character; lines wrapped (or truncated, or clipped) to a
// width when one is given; fonts, colours, underlines and kerning from the runs' attributes (the
// system font at 12 points and black where a run names none).

#include "platform/cocoa/appkit/drawing/TextObjects.h"

#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace cocoa::drawing {

class TextLayout {
public:
    // Lays out for drawing on `device` (nullptr: for measuring, a point a pixel).
    TextLayout(const AttributedText& text, const QPaintDevice* device, std::optional<double> width);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The area the lines use, from the top left of the first line.
    QSizeF size() const { return m_size; }
    // Draws with the first line's top left at `topLeft`, y down.
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    struct Paragraph;

    void layOut(Paragraph& paragraph, std::optional<double> width, double& y);
    void alignWithin(double width);

    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    QSizeF m_size { 0, 0 };
};

} // namespace cocoa::drawing
