#include "platform/cocoa/appkit/drawing/TextLayout.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QTextOption>

#include <algorithm>

namespace cocoa::drawing {

namespace {

// Wider than any line, for text laid out without a width.
constexpr double kUnbounded = 1e7;

id layoutAttribute(id attributes, const char* key) {
    return attributes ? objc::send<id>(attributes, "objectForKey:"_sel, makeNSString(key)) : nil;
}

bool isSet(id number) {
    return number && objc::send<NSInteger>(number, "integerValue"_sel) != 0;
}

QTextCharFormat layoutFormatOf(id attributes, const QPaintDevice* device) {
    QTextCharFormat format;
    id font = layoutAttribute(attributes, "NSFont");
    if (!isFont(font))
        font = defaultTextFont();
    QFont qfont = fontForDevice(qFontOf(font), pointSizeOf(font), device);
    // Measured without a device, the layout runs at Qt's own resolution, so a point of text must be
    // sized for it as for a text view, or the measure comes out 4/3 wider than the text draws.
    if (!device)
        qfont.setPointSizeF(documentPointSize(pointSizeOf(font)));
    if (id kern = layoutAttribute(attributes, "NSKern"))
        qfont.setLetterSpacing(QFont::AbsoluteSpacing, objc::send<double>(kern, "doubleValue"_sel));
    format.setFont(qfont);
    const auto color = colorComponents(layoutAttribute(attributes, "NSColor"));
    format.setForeground(color ? toQColor(*color) : QColor(Qt::black));
    if (const auto background = colorComponents(layoutAttribute(attributes, "NSBackgroundColor")))
        format.setBackground(toQColor(*background));
    format.setFontUnderline(isSet(layoutAttribute(attributes, "NSUnderline")));
    format.setFontStrikeOut(isSet(layoutAttribute(attributes, "NSStrikethrough")));
    return format;
}

QTextOption::WrapMode wrapModeOf(NSLineBreakMode mode, bool bounded) {
    if (!bounded)
        return QTextOption::NoWrap;
    switch (mode) {
    case NSLineBreakByWordWrapping:
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case NSLineBreakByCharWrapping:
        return QTextOption::WrapAnywhere;
    default:
        return QTextOption::NoWrap;
    }
}

QList<QTextOption::Tab> tabsOf(const ParagraphData& style) {
    QList<QTextOption::Tab> tabs;
    for (const TabStop& stop : style.tabStops) {
        const auto type = stop.alignment == NSTextAlignmentRight    ? QTextOption::RightTab
                          : stop.alignment == NSTextAlignmentCenter ? QTextOption::CenterTab
                                                                    : QTextOption::LeftTab;
        tabs.append(QTextOption::Tab(stop.location, type));
    }
    return tabs;
}

Qt::TextElideMode elideModeOf(NSLineBreakMode mode) {
    switch (mode) {
    case NSLineBreakByTruncatingHead:
        return Qt::ElideLeft;
    case NSLineBreakByTruncatingMiddle:
        return Qt::ElideMiddle;
    default:
        return Qt::ElideRight;
    }
}

bool truncates(NSLineBreakMode mode) {
    return mode == NSLineBreakByTruncatingHead || mode == NSLineBreakByTruncatingTail ||
           mode == NSLineBreakByTruncatingMiddle;
}

bool isParagraphEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029);
}

} // namespace

struct TextLayout::Paragraph {
    QTextLayout layout;
    ParagraphData style;
    QTextCharFormat firstFormat;
};

TextLayout::TextLayout(const AttributedText& text, const QPaintDevice* device, std::optional<double> width) {
    // Runs flattened to (start, attributes) so each paragraph finds its formats.
    std::vector<std::pair<int, id>> starts;
    int position = 0;
    for (const AttributeRun& run : text.runs) {
        starts.emplace_back(position, run.attributes.get());
        position += int(run.length);
    }
    auto attributesAt = [&](int index) {
        id found = starts.empty() ? nil : starts.front().second;
        for (const auto& [start, attributes] : starts)
            if (start <= index)
                found = attributes;
        return found;
    };
    double y = 0;
    int begin = text.text.isEmpty() ? 1 : 0;
    while (begin <= text.text.size()) {
        int end = begin;
        while (end < text.text.size() && !isParagraphEnd(text.text[end]))
            ++end;
        auto paragraph = std::make_unique<Paragraph>();
        paragraph->layout.setText(text.text.mid(begin, end - begin));
        paragraph->style = paragraphDataOf(layoutAttribute(attributesAt(begin), "NSParagraphStyle"));
        paragraph->firstFormat = layoutFormatOf(attributesAt(begin), device);
        QList<QTextLayout::FormatRange> formats;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const int runStart = starts[i].first;
            const int runEnd = i + 1 < starts.size() ? starts[i + 1].first : int(text.text.size());
            const int from = std::max(runStart, begin);
            const int to = std::min(runEnd, end);
            if (from < to)
                formats.append({ from - begin, to - from, layoutFormatOf(starts[i].second, device) });
        }
        paragraph->layout.setFont(paragraph->firstFormat.font());
        paragraph->layout.setFormats(formats);
        layOut(*paragraph, width, y);
        m_paragraphs.push_back(std::move(paragraph));
        if (end < text.text.size() && text.text[end] == QLatin1Char('\r') && end + 1 < text.text.size() &&
            text.text[end + 1] == QLatin1Char('\n'))
            ++end;
        begin = end + 1;
    }
    m_size.setHeight(y);
    if (!width)
        alignWithin(m_size.width());
}

// Lines laid out without a width align within the widest line, as AppKit aligns drawn strings.
void TextLayout::alignWithin(double width) {
    for (const auto& paragraph : m_paragraphs) {
        const NSTextAlignment alignment = paragraph->style.alignment;
        if (alignment != NSTextAlignmentRight && alignment != NSTextAlignmentCenter)
            continue;
        const double share = alignment == NSTextAlignmentCenter ? 0.5 : 1;
        for (int i = 0; i < paragraph->layout.lineCount(); ++i) {
            QTextLine line = paragraph->layout.lineAt(i);
            line.setPosition(
                QPointF(line.x() + (width - line.x() - line.naturalTextWidth()) * share, line.y()));
        }
    }
}

TextLayout::~TextLayout() = default;

void TextLayout::layOut(Paragraph& paragraph, std::optional<double> width, double& y) {
    const ParagraphData& style = paragraph.style;
    QTextOption option(width ? toQtAlignment(style.alignment) : Qt::AlignLeft);
    option.setWrapMode(wrapModeOf(style.lineBreakMode, width.has_value()));
    option.setTabs(tabsOf(style));
    if (style.defaultTabInterval > 0)
        option.setTabStopDistance(style.defaultTabInterval);
    paragraph.layout.setTextOption(option);
    const double available = width.value_or(kUnbounded);
    if (width && truncates(style.lineBreakMode)) {
        const QFontMetricsF metrics(paragraph.firstFormat.font());
        const QString elided = metrics.elidedText(paragraph.layout.text(), elideModeOf(style.lineBreakMode),
                                                  available - style.firstLineHeadIndent);
        if (elided != paragraph.layout.text()) {
            paragraph.layout.setText(elided);
            paragraph.layout.setFormats({ { 0, int(elided.size()), paragraph.firstFormat } });
        }
    }
    y += style.paragraphSpacingBefore;
    paragraph.layout.beginLayout();
    bool first = true;
    for (QTextLine line = paragraph.layout.createLine(); line.isValid();
         line = paragraph.layout.createLine()) {
        const double indent = first ? style.firstLineHeadIndent : style.headIndent;
        const double tail = style.tailIndent > 0 ? available - style.tailIndent : style.tailIndent;
        line.setLineWidth(std::max(1.0, available - indent + std::min(0.0, tail)));
        double height = line.height();
        if (style.lineHeightMultiple > 0)
            height *= style.lineHeightMultiple;
        height = std::max(height, style.minimumLineHeight);
        if (style.maximumLineHeight > 0)
            height = std::min(height, style.maximumLineHeight);
        line.setPosition(QPointF(indent, y + height - line.height()));
        m_size.setWidth(std::max(m_size.width(), indent + line.naturalTextWidth()));
        y += height + style.lineSpacing;
        first = false;
    }
    paragraph.layout.endLayout();
    y += style.paragraphSpacing;
}

void TextLayout::draw(QPainter& painter, QPointF topLeft) const {
    for (const auto& paragraph : m_paragraphs)
        paragraph->layout.draw(&painter, topLeft);
}

} // namespace cocoa::drawing

namespace cocoa {

Qt::Alignment toQtAlignment(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignmentRight:
        return Qt::AlignRight;
    case NSTextAlignmentCenter:
        return Qt::AlignHCenter;
    case NSTextAlignmentJustified:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace cocoa
