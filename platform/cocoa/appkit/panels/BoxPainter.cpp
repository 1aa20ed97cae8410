#include "platform/cocoa/appkit/panels/BoxPainter.h"

#include "platform/cocoa/appkit/drawing/AppearancePalette.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace cocoa::appkit {

namespace {

constexpr double kPrimaryRadius = 5;
constexpr double kMargin = 5;

// The palette of the appearance the box is drawn in: its view's, while it draws.
QPalette shownPalette() {
    return drawing::appearancePalette(drawing::isDarkAppearanceNow());
}

bool boxShowsTitle(const BoxLook& look) {
    return look.type == BoxPrimary && look.titlePosition != NoTitle && !look.title.isEmpty();
}

// Measured again only when the application's font changes: every new box is titled until it is
// told otherwise, and rows make boxes by the thousand. The font is kept for the program's life, as
// one must not outlive Qt's font database at exit.
double fontHeight() {
    static auto* s_font = new QFont;
    static double s_height = -1;
    const QFont font = QApplication::font();
    if (s_height < 0 || font != *s_font) {
        *s_font = font;
        s_height = QFontMetricsF(font).height();
    }
    return s_height;
}

double titleHeight(const BoxLook& look) {
    return boxShowsTitle(look) ? fontHeight() : 0;
}

void paintSeparator(QPainter& painter, const QRectF& rect, const BoxLook& look) {
    const QColor color = look.border.isValid() ? look.border : shownPalette().color(QPalette::Mid);
    // Across the longer side, through the middle, as the box may be laid out either way.
    const QRectF line = rect.width() >= rect.height()
                            ? QRectF(rect.left(), rect.center().y() - 0.5, rect.width(), 1)
                            : QRectF(rect.center().x() - 0.5, rect.top(), 1, rect.height());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(line, color);
}

void paintPanel(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border, double width,
                double radius) {
    const double inset = border.isValid() ? width / 2 : 0;
    const QRectF panel = rect.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(panel, radius, radius);
    // A square panel fills as a rectangle, which Qt does at a fraction of a path's cost: a box behind
    // a whole view is drawn again at every step of a window resize.
    if (fill.isValid() && radius <= 0)
        painter.fillRect(panel, fill);
    else if (fill.isValid())
        painter.fillPath(path, fill);
    if (border.isValid() && width > 0)
        painter.strokePath(path, QPen(border, width));
}

// The title sits in the strip above the panel; text is drawn upright whichever way y runs.
void paintTitle(QPainter& painter, const QRectF& strip, const BoxLook& look) {
    painter.save();
    if (!look.flipped) {
        painter.translate(0, strip.top() + strip.bottom());
        painter.scale(1, -1);
    }
    painter.setPen(shownPalette().color(QPalette::WindowText));
    painter.setFont(QApplication::font());
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, look.title);
    painter.restore();
}

// Top strip for the title and the rest for the panel, in the view's own y direction.
std::pair<QRectF, QRectF> splitTitle(const QRectF& rect, const BoxLook& look) {
    const double height = titleHeight(look);
    if (look.flipped)
        return { QRectF(rect.left(), rect.top(), rect.width(), height), rect.adjusted(0, height, 0, 0) };
    return { QRectF(rect.left(), rect.bottom() - height, rect.width(), height),
             rect.adjusted(0, 0, 0, -height) };
}

void paintPrimary(QPainter& painter, const QRectF& rect, const BoxLook& look) {
    const auto [strip, panel] = splitTitle(rect, look);
    const QPalette palette = shownPalette();
    const QColor fill = palette.color(QPalette::Window).darker(104);
    paintPanel(painter, panel, fill, palette.color(QPalette::Mid), 1, kPrimaryRadius);
    if (boxShowsTitle(look))
        paintTitle(painter, strip, look);
}

} // namespace

void paintBox(QPainter& painter, const NSRect& bounds, const BoxLook& look) {
    const QRectF rect = toQRectF(bounds);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.type == BoxSeparator)
        paintSeparator(painter, rect, look);
    else if (look.type == BoxCustom)
        paintPanel(painter, rect, look.fill, look.border, look.borderWidth, look.cornerRadius);
    else
        paintPrimary(painter, rect, look);
}

NSSize boxContentMargins(const BoxLook& look) {
    const double margin = look.type == BoxCustom ? 0 : kMargin;
    return look.contentMargins.value_or(NSMakeSize(margin, margin));
}

NSRect boxContentRect(const NSRect& bounds, const BoxLook& look) {
    if (look.type == BoxSeparator)
        return NSMakeRect(bounds.origin.x, bounds.origin.y, 0, 0);
    const NSSize margins = boxContentMargins(look);
    const QRectF panel = splitTitle(toQRectF(bounds), look)
                             .second.adjusted(margins.width, margins.height, -margins.width, -margins.height);
    return NSMakeRect(panel.x(), panel.y(), std::max(0.0, panel.width()), std::max(0.0, panel.height()));
}

NSRect boxTitleRect(const NSRect& bounds, const BoxLook& look) {
    if (!boxShowsTitle(look))
        return NSZeroRect;
    const QRectF strip = splitTitle(toQRectF(bounds), look).first;
    return NSMakeRect(strip.x(), strip.y(), strip.width(), strip.height());
}

} // namespace cocoa::appkit
