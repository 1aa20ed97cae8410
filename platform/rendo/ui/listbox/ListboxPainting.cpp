// Listbox: painting the heading and the rows cell by cell, and the folders' disclosure triangles.

#include "platform/rendo/ui/listbox/Listbox.h"

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"
#include "platform/rendo/ui/OwnerPaint.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/listbox/ListboxArea.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

// Where the list draws a cell's text, from the cell's left edge.
constexpr int kCellTextInset = 4;

// A selection colour by its role, in the appearance of the palette the list draws with.
Color selectionColor(const char* name, const QPalette& palette) {
    const auto rgba = cocoa::drawing::systemColorFor(name, cocoa::drawing::isPaletteDark(palette));
    return detail::fromQColor(
        QColor::fromRgbF(float(rgba->red), float(rgba->green), float(rgba->blue), float(rgba->alpha)));
}
// The disclosure triangle's square.
constexpr int kDisclosureSize = 11;
// A check-box cell's box, and the room after it.
constexpr int kCheckBoxSize = 14;
constexpr int kCheckBoxGap = 4;

// Keeps the painter's state for as long as it lives, however the owner's handlers end.
class SavedListPainterState {
public:
    explicit SavedListPainterState(QPainter& painter)
        : m_painter(painter) {
        m_painter.save();
    }
    ~SavedListPainterState() { m_painter.restore(); }
    SavedListPainterState(const SavedListPainterState&) = delete;
    SavedListPainterState& operator=(const SavedListPainterState&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

void Listbox::paintLayer(QPainter& layer, const QRect& area) {
    // AppKit drawing during a cell's paint counts in the list's view, which is unflipped; the layer
    // lies inside the border.
    const int frame = m_border ? 1 : 0;
    cocoa::DrawingScope scope(layer, nativeView(), false, QTransform(1, 0, 0, -1, -frame, Height() - frame));
    const std::vector<int> widths = columnWidthsActual();
    const int top = rowsTop();
    const int firstSlot = std::max(area.top() - top, 0) / m_rowHeight;
    const int lastSlot = std::max(area.bottom() - top, 0) / m_rowHeight;
    auto self = weak_from_this();
    {
        SavedListPainterState rowsOnly(layer);
        layer.setClipRect(QRect(0, top, rowsWidth(), Height() - top), Qt::IntersectClip);
        for (int slot = firstSlot; slot <= lastSlot && !self.expired(); ++slot)
            paintRow(layer, m_scrollPosition + slot, top + slot * m_rowHeight, widths);
    }
    if (m_hasHeading && area.top() < top && !self.expired())
        paintHeading(layer, widths);
}

// One cell after the other, each on a Graphics of its own; the owner's handlers may do anything,
// so each step checks that the list and its row are still there.
void Listbox::paintRow(QPainter& layer, std::int64_t row, int top, const std::vector<int>& widths) {
    auto self = weak_from_this();
    int left = 0;
    for (std::size_t column = 0; column < widths.size() && !self.expired(); left += widths[column], ++column)
        paintCell(layer, row, std::int64_t(column), QRect(left, top, widths[column], m_rowHeight));
}

// The cell's Graphics and AppKit share one CGContext in the list view's coordinates (y upward, from
// outside the border), made before the painter moves to the cell; the Graphics maps its cell
// coordinates onto it. The text moves right by the cell's alignment offset and, in column 0 of
// expandable rows, by the triangles' room.
void Listbox::paintCell(QPainter& layer, std::int64_t row, std::int64_t column, const QRect& cell) {
    SavedListPainterState cellOnly(layer);
    layer.setClipRect(cell, Qt::IntersectClip);
    const int frame = m_border ? 1 : 0;
    layer.translate(-frame, -frame);
    CGContextRef cg = cocoa::makeCGContextForPainter(&layer, Height(), false);
    cocoa::GraphicsContextScope appKit(cg, false);
    layer.translate(cell.left() + frame, cell.top() + frame);
    detail::GraphicsSurface surface;
    surface.painter = &layer;
    surface.width = cell.width();
    surface.height = cell.height();
    surface.deviceScale = layer.device()->devicePixelRatioF();
    surface.cgContext = cg;
    surface.graphicsToCGUser = QTransform::fromTranslate(cell.left() + frame, cell.top() + frame) *
                               QTransform(1, 0, 0, -1, 0, Height());
    m_drawnTexts.erase({ row, column });
    surface.textDrawn = [self = weak_from_this(), this, row, column](const QRectF& drawn, bool elided) {
        if (!self.expired())
            noteTextDrawn(row, column, cocoa::fromQRectF(drawn), elided);
    };
    const Ref<Graphics> g = New<Graphics>(std::move(surface));
    detail::GraphicsEnd end(*g);
    g->setFontSize(m_textSize);
    const QPalette& palette = area()->palette();
    const bool chosen = row < ListCount() && m_rows[std::size_t(row)].selected;
    // As in AppKit, a selection the keyboard is not at draws quietly: a grey row under the ordinary
    // text colour, where white text would be lost.
    const bool emphasized = chosen && area()->hasFocus() && area()->isActiveWindow();
    auto self = weak_from_this();
    if (!onCellBackgroundPaint(g, row, column) && !self.expired() && (chosen || !m_transparent)) {
        // The selection's roles, which keep its text readable on it.
        g->setForeColor(emphasized ? selectionColor("selectedContentBackgroundColor", palette)
                        : chosen   ? selectionColor("unemphasizedSelectedContentBackgroundColor", palette)
                                   : detail::fromQColor(palette.color(QPalette::Base)));
        g->FillRect(0, 0, g->Width(), g->Height());
    }
    if (self.expired() || row >= ListCount())
        return;
    const bool folderColumn = column == 0 && m_allowExpandableRows;
    if (folderColumn && m_rows[std::size_t(row)].folder) {
        paintDisclosure(layer, g, row);
        if (self.expired() || row >= ListCount())
            return;
    }
    int lead = cellLead(row, column);
    if (CellTypeAt(row, column) == CellTypes::CheckBox) {
        paintCheckBox(layer, row, column);
        lead += kCheckBoxSize + kCheckBoxGap;
    }
    g->setForeColor(emphasized ? selectionColor("alternateSelectedControlTextColor", palette)
                               : detail::fromQColor(palette.color(QPalette::Text)));
    const Ref<Picture> picture = column == 0 ? m_rows[std::size_t(row)].picture : nullptr;
    const int x = kCellTextInset + lead + (picture ? int(picture->Width()) + kCellTextInset : 0);
    const int baseline = int((m_rowHeight - g->TextHeight()) / 2 + g->TextAscent());
    if (!onCellTextPaint(g, row, column, x, baseline) && !self.expired() && row < ListCount())
        paintCellDefault(*g, row, column, lead, x, baseline);
}

void Listbox::paintCellDefault(Graphics& g, std::int64_t row, std::int64_t column, int lead, int x, int y) {
    if (const Ref<Picture> picture = column == 0 ? m_rows[std::size_t(row)].picture : nullptr)
        g.DrawPicture(picture, kCellTextInset + lead, std::floor((g.Height() - picture->Height()) / 2));
    g.DrawText(Cell(row, column), x, y, g.Width() - x - kCellTextInset, true);
}

int Listbox::cellLead(std::int64_t row, std::int64_t column) const {
    int lead = CellAlignmentOffsetAt(row, column);
    if (column == 0 && m_allowExpandableRows)
        lead += int(RowDepth(row) + 1) * kDisclosureRoom;
    return lead;
}

QRect Listbox::checkBoxRect(std::int64_t row, std::int64_t column) const {
    return QRect(kCellTextInset + cellLead(row, column), (m_rowHeight - kCheckBoxSize) / 2, kCheckBoxSize,
                 kCheckBoxSize);
}

// The style's own check box, on the painter at the cell's top left.
void Listbox::paintCheckBox(QPainter& layer, std::int64_t row, std::int64_t column) {
    QStyleOptionButton option;
    option.initFrom(area());
    option.rect = checkBoxRect(row, column);
    option.state |= CellCheckBoxValueAt(row, column) ? QStyle::State_On : QStyle::State_Off;
    area()->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &layer, area());
}

QRect Listbox::disclosureRect(std::int64_t row) const {
    return QRect(int(RowDepth(row)) * kDisclosureRoom + (kDisclosureRoom - kDisclosureSize) / 2,
                 (m_rowHeight - kDisclosureSize) / 2, kDisclosureSize, kDisclosureSize);
}

void Listbox::paintDisclosure(QPainter& layer, const Ref<Graphics>& g, std::int64_t row) {
    QRect place = disclosureRect(row);
    int x = place.x(), y = place.y(), width = place.width(), height = place.height();
    auto self = weak_from_this();
    if (onDisclosureWidgetPaint(g, row, x, y, width, height) || self.expired() || row >= ListCount())
        return;
    place = QRect(x, y, width, height);
    m_shownDisclosures[row] = NSMakeRect(x, y, width, height);
    const QRectF box = QRectF(place).adjusted(2, 2, -2, -2);
    QPainterPath triangle;
    if (Expanded(row)) {
        triangle.moveTo(box.left(), box.top() + box.height() / 4);
        triangle.lineTo(box.right(), box.top() + box.height() / 4);
        triangle.lineTo(box.center().x(), box.bottom() - box.height() / 4);
    } else {
        triangle.moveTo(box.left() + box.width() / 4, box.top());
        triangle.lineTo(box.right() - box.width() / 4, box.center().y());
        triangle.lineTo(box.left() + box.width() / 4, box.bottom());
    }
    triangle.closeSubpath();
    SavedListPainterState triangleOnly(layer);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.fillPath(triangle, area()->palette().color(QPalette::Text));
}

// A press on a folder's triangle, where it was last drawn, expands or collapses the folder.
bool Listbox::pressedOnDisclosure(int x, int y) {
    if (!m_allowExpandableRows || y < rowsTop())
        return false;
    const int frame = m_border ? 1 : 0;
    const std::int64_t row = rowAtPoint(x + frame, y + frame);
    if (row < 0 || !m_rows[std::size_t(row)].folder)
        return false;
    const auto shown = m_shownDisclosures.find(row);
    const QRect place =
        shown != m_shownDisclosures.end() ? cocoa::toQRectF(shown->second).toRect() : disclosureRect(row);
    const int rowTop = rowsTop() + int(row - m_scrollPosition) * m_rowHeight;
    if (!place.adjusted(-2, -2, 2, 2).contains(x, y - rowTop))
        return false;
    setExpanded(row, !Expanded(row));
    return true;
}

void Listbox::paintHeading(QPainter& layer, const std::vector<int>& widths) {
    const QPalette& palette = area()->palette();
    const double scale = layer.device()->devicePixelRatioF();
    int left = 0;
    for (std::size_t column = 0; column < widths.size(); left += widths[column], ++column) {
        SavedListPainterState cellOnly(layer);
        layer.translate(left, 0);
        layer.setClipRect(QRect(0, 0, widths[column], m_headerHeight), Qt::IntersectClip);
        const Ref<Graphics> g = detail::makeGraphics(layer, widths[column], m_headerHeight, scale, false);
        detail::GraphicsEnd end(*g);
        g->setForeColor(detail::fromQColor(palette.color(QPalette::Button)));
        g->FillRect(0, 0, g->Width(), g->Height());
        g->setForeColor(detail::fromQColor(palette.color(QPalette::Mid)));
        g->DrawLine(0, g->Height() - 1, g->Width(), g->Height() - 1);
        g->DrawLine(g->Width() - 1, 0, g->Width() - 1, g->Height());
        g->setForeColor(detail::fromQColor(palette.color(QPalette::ButtonText)));
        g->DrawText(m_headings[column], kCellTextInset,
                    (m_headerHeight - g->TextHeight()) / 2 + g->TextAscent(),
                    widths[column] - 2 * kCellTextInset, true);
    }
}

} // namespace rendo
