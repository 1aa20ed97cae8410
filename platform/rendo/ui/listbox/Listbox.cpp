#include "platform/rendo/ui/listbox/Listbox.h"

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"
#include "platform/rendo/ui/ContextualClick.h"
#include "platform/rendo/ui/OwnerPaint.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/listbox/ColumnWidths.h"

#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

// Where the list draws a cell's text, from the cell's left edge.
constexpr int kCellTextInset = 4;

// Keeps the painter's state for as long as it lives, however the owner's handlers end.
class SavedPainterState {
public:
    explicit SavedPainterState(QPainter& painter)
        : m_painter(painter) {
        m_painter.save();
    }
    ~SavedPainterState() { m_painter.restore(); }
    SavedPainterState(const SavedPainterState&) = delete;
    SavedPainterState& operator=(const SavedPainterState&) = delete;

private:
    QPainter& m_painter;
};

std::string indexText(std::int64_t index) {
    return std::to_string(index);
}

} // namespace

int ListColumn::WidthActual() const {
    const auto list = m_list.lock();
    if (!list)
        return 0;
    const std::vector<int> widths = list->columnWidthsActual();
    return m_index < std::int64_t(widths.size()) ? widths[std::size_t(m_index)] : 0;
}

Listbox::Listbox()
    : HostedControl(new detail::ListboxArea(*this), "RDOListboxView") {
    m_headings.resize(1);
}

Listbox::~Listbox() {
    if (detail::ListboxArea* shown = area())
        shown->detach();
}

detail::ListboxArea* Listbox::area() const {
    return static_cast<detail::ListboxArea*>(hostedWidget());
}

void Listbox::requireRow(std::int64_t row) const {
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException("Row " + indexText(row) + " is not among the list box's " +
                                   indexText(ListCount()) + " rows.");
}

void Listbox::requireColumn(std::int64_t column) const {
    if (column < 0 || column >= m_columnCount)
        throw OutOfBoundsException("Column " + indexText(column) + " is not among the list box's " +
                                   indexText(m_columnCount) + " columns.");
}

void Listbox::AddRow(const String& text) {
    AddRow(std::vector<String> { text });
}

void Listbox::AddRow(std::vector<String> cells) {
    placeRow(Row { std::move(cells), Variant() });
}

void Listbox::AddFolder(const String& text) {
    placeRow(Row { { text }, Variant(), true });
}

void Listbox::placeRow(Row row) {
    if (!m_expanding) {
        m_rows.push_back(std::move(row));
        m_lastAddedRow = ListCount() - 1;
        updateScrollBar();
        return;
    }
    row.depth = m_expanding->second;
    insertAt(m_expanding->first++, std::move(row));
}

void Listbox::InsertRow(std::int64_t row, const String& text, std::int64_t depth) {
    insertAt(row, Row { { text }, Variant(), false, false, depth });
}

void Listbox::InsertFolder(std::int64_t row, const String& text, std::int64_t depth) {
    insertAt(row, Row { { text }, Variant(), true, false, depth });
}

void Listbox::insertAt(std::int64_t row, Row entry) {
    if (row != ListCount())
        requireRow(row);
    m_rows.insert(m_rows.begin() + row, std::move(entry));
    m_lastAddedRow = row;
    updateScrollBar();
    if (m_listIndex >= row)
        choose(m_listIndex + 1);
}

bool Listbox::RowIsFolder(std::int64_t row) const {
    requireRow(row);
    return m_rows[std::size_t(row)].folder;
}

std::int64_t Listbox::RowDepth(std::int64_t row) const {
    requireRow(row);
    return m_rows[std::size_t(row)].depth;
}

bool Listbox::Expanded(std::int64_t row) const {
    requireRow(row);
    return m_rows[std::size_t(row)].expanded;
}

void Listbox::setExpanded(std::int64_t row, bool expanded) {
    requireRow(row);
    Row& folder = m_rows[std::size_t(row)];
    if (!folder.folder || folder.expanded == expanded)
        return;
    folder.expanded = expanded;
    if (expanded) {
        m_expanding = std::pair(row + 1, folder.depth + 1);
        auto self = weak_from_this();
        try {
            onExpandRow(row);
        } catch (...) {
            if (!self.expired())
                m_expanding.reset();
            throw;
        }
        if (!self.expired())
            m_expanding.reset();
        return;
    }
    const std::int64_t depth = folder.depth;
    while (row + 1 < ListCount() && m_rows[std::size_t(row + 1)].depth > depth)
        RemoveRow(row + 1);
    onCollapseRow(row);
}

void Listbox::setScrollBarVertical(bool shown) {
    m_scrollBarVertical = shown;
    updateScrollBar();
}

void Listbox::setBorder(bool border) {
    m_border = border;
    area()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Listbox::RemoveRow(std::int64_t row) {
    requireRow(row);
    m_rows.erase(m_rows.begin() + row);
    updateScrollBar();
    if (m_listIndex == row)
        choose(-1);
    else if (m_listIndex > row)
        choose(m_listIndex - 1);
}

void Listbox::DeleteAllRows() {
    m_rows.clear();
    updateScrollBar();
    choose(-1);
}

String Listbox::Cell(std::int64_t row, std::int64_t column) const {
    requireRow(row);
    requireColumn(column);
    const auto& cells = m_rows[std::size_t(row)].cells;
    return column < std::int64_t(cells.size()) ? cells[std::size_t(column)] : String();
}

void Listbox::setCell(std::int64_t row, std::int64_t column, const String& text) {
    requireRow(row);
    requireColumn(column);
    auto& cells = m_rows[std::size_t(row)].cells;
    if (column >= std::int64_t(cells.size()))
        cells.resize(std::size_t(column) + 1);
    cells[std::size_t(column)] = text;
    Invalidate();
}

Variant Listbox::RowTag(std::int64_t row) const {
    requireRow(row);
    return m_rows[std::size_t(row)].tag;
}

void Listbox::setRowTag(std::int64_t row, const Variant& tag) {
    requireRow(row);
    m_rows[std::size_t(row)].tag = tag;
}

Ref<Picture> Listbox::RowPicture(std::int64_t row) {
    requireRow(row);
    return m_rows[std::size_t(row)].picture;
}

void Listbox::setRowPicture(std::int64_t row, const Ref<Picture>& picture) {
    requireRow(row);
    m_rows[std::size_t(row)].picture = picture;
    InvalidateCell(row, 0);
}

void Listbox::setColumnCount(std::int64_t count) {
    m_columnCount = std::max<std::int64_t>(count, 1);
    m_headings.resize(std::size_t(m_columnCount));
    Invalidate();
}

void Listbox::setColumnWidths(const String& widths) {
    detail::columnWidthsActual(widths, m_columnCount, rowsWidth());
    m_columnWidths = widths;
    Invalidate();
}

Ref<ListColumn> Listbox::Column(std::int64_t column) const {
    requireColumn(column);
    return New<ListColumn>(std::dynamic_pointer_cast<const Listbox>(shared_from_this()), column);
}

std::vector<int> Listbox::columnWidthsActual() const {
    return detail::columnWidthsActual(m_columnWidths, m_columnCount, rowsWidth());
}

void Listbox::setHasHeading(bool hasHeading) {
    m_hasHeading = hasHeading;
    updateScrollBar();
}

void Listbox::setHeaderHeight(int height) {
    m_headerHeight = std::max(height, 0);
    updateScrollBar();
}

String Listbox::Heading(std::int64_t column) const {
    requireColumn(column);
    return m_headings[std::size_t(column)];
}

void Listbox::setHeading(std::int64_t column, const String& text) {
    requireColumn(column);
    m_headings[std::size_t(column)] = text;
    Invalidate();
}

void Listbox::setRowHeight(int height) {
    m_rowHeight = std::max(height, 1);
    updateScrollBar();
}

void Listbox::setTextSize(double size) {
    m_textSize = std::max(size, 0.0);
    Invalidate();
}

void Listbox::setScrollPosition(std::int64_t row) {
    m_scrollPosition = std::clamp<std::int64_t>(row, 0, std::max<std::int64_t>(ListCount() - pageRows(), 0));
    area()->verticalScrollBar()->setValue(detail::toQtInt(m_scrollPosition));
    Invalidate();
}

void Listbox::setListIndex(std::int64_t row) {
    if (row != -1)
        requireRow(row);
    choose(row);
}

bool Listbox::Selected(std::int64_t row) const {
    requireRow(row);
    return row == m_listIndex;
}

void Listbox::setSelected(std::int64_t row, bool selected) {
    requireRow(row);
    if (selected)
        choose(row);
    else if (row == m_listIndex)
        choose(-1);
}

// A row or column that is not there has nothing to redraw.
void Listbox::InvalidateCell(std::int64_t row, std::int64_t column) {
    if (row < -1 || row >= ListCount() || column < -1 || column >= m_columnCount)
        return;
    int top = rowsTop();
    int height = Height() - top;
    if (row != -1) {
        top += int(row - m_scrollPosition) * m_rowHeight;
        height = m_rowHeight;
    }
    const std::vector<int> widths = columnWidthsActual();
    int left = 0;
    int width = rowsWidth();
    if (column != -1) {
        for (std::int64_t before = 0; before < column; ++before)
            left += widths[std::size_t(before)];
        width = widths[std::size_t(column)];
    }
    Invalidate(left, top, width, height, false);
}

void Listbox::choose(std::int64_t row) {
    if (row == m_listIndex)
        return;
    m_listIndex = row;
    Invalidate();
    onChange();
}

int Listbox::rowsTop() const {
    return m_hasHeading ? m_headerHeight : 0;
}

std::int64_t Listbox::pageRows() const {
    return std::max((Height() - rowsTop()) / m_rowHeight, 1);
}

bool Listbox::showsScrollBar() const {
    return m_scrollBarVertical && ListCount() > pageRows();
}

int Listbox::rowsWidth() const {
    const int bar = showsScrollBar() ? area()->verticalScrollBar()->sizeHint().width() : 0;
    return std::max(Width() - bar, 0);
}

std::int64_t Listbox::rowAtPoint(int x, int y) const {
    if (x < 0 || x >= rowsWidth() || y < rowsTop() || y >= Height())
        return -1;
    const std::int64_t row = m_scrollPosition + (y - rowsTop()) / m_rowHeight;
    return row < ListCount() ? row : -1;
}

void Listbox::updateScrollBar() {
    QScrollBar* bar = area()->verticalScrollBar();
    const std::int64_t last = std::max<std::int64_t>(ListCount() - pageRows(), 0);
    area()->setVerticalScrollBarPolicy(last > 0 && m_scrollBarVertical ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    bar->setPageStep(detail::toQtInt(pageRows()));
    bar->setRange(0, detail::toQtInt(last));
    m_scrollPosition = std::min(m_scrollPosition, last);
    Invalidate();
}

void Listbox::scrollToShow(std::int64_t row) {
    if (row < m_scrollPosition)
        setScrollPosition(row);
    else if (row >= m_scrollPosition + pageRows())
        setScrollPosition(row - pageRows() + 1);
}

void Listbox::scrolledTo(int firstRow) {
    m_scrollPosition = firstRow;
}

// A contextual click (Control and the left button) opens a menu; it chooses nothing.
void Listbox::pressedAt(int x, int y) {
    if (y >= rowsTop() && x < rowsWidth() && !IsContextualClick())
        choose(rowAtPoint(x, y));
}

bool Listbox::keyPressed(int qtKey) {
    if (qtKey != Qt::Key_Up && qtKey != Qt::Key_Down)
        return false;
    if (ListCount() == 0)
        return true;
    std::int64_t row = m_listIndex;
    if (qtKey == Qt::Key_Down)
        row = std::min(row + 1, ListCount() - 1);
    else
        row = row == -1 ? ListCount() - 1 : std::max<std::int64_t>(row - 1, 0);
    auto self = weak_from_this();
    choose(row);
    if (!self.expired())
        scrollToShow(row);
    return true;
}

void Listbox::paintLayer(QPainter& layer, const QRect& area) {
    // AppKit drawing during a cell's paint counts in the list's view, which is unflipped.
    cocoa::DrawingScope scope(layer, nativeView(), false, QTransform(1, 0, 0, -1, 0, Height()));
    const std::vector<int> widths = columnWidthsActual();
    const int top = rowsTop();
    const int firstSlot = std::max(area.top() - top, 0) / m_rowHeight;
    const int lastSlot = std::max(area.bottom() - top, 0) / m_rowHeight;
    auto self = weak_from_this();
    {
        SavedPainterState rowsOnly(layer);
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

// The cell's Graphics and AppKit share one CGContext in the list view's coordinates (y upward), made
// before the painter moves to the cell; the Graphics maps its cell coordinates onto it.
void Listbox::paintCell(QPainter& layer, std::int64_t row, std::int64_t column, const QRect& cell) {
    SavedPainterState cellOnly(layer);
    layer.setClipRect(cell, Qt::IntersectClip);
    CGContextRef cg = cocoa::makeCGContextForPainter(&layer, Height(), false);
    cocoa::GraphicsContextScope appKit(cg, false);
    layer.translate(cell.topLeft());
    detail::GraphicsSurface surface;
    surface.painter = &layer;
    surface.width = cell.width();
    surface.height = cell.height();
    surface.deviceScale = layer.device()->devicePixelRatioF();
    surface.cgContext = cg;
    surface.graphicsToCGUser =
        QTransform::fromTranslate(cell.left(), cell.top()) * QTransform(1, 0, 0, -1, 0, Height());
    const Ref<Graphics> g = New<Graphics>(std::move(surface));
    detail::GraphicsEnd end(*g);
    g->setFontSize(m_textSize);
    const QPalette& palette = area()->palette();
    const bool chosen = row == m_listIndex;
    auto self = weak_from_this();
    if (!onCellBackgroundPaint(g, row, column) && !self.expired()) {
        g->setForeColor(detail::fromQColor(palette.color(chosen ? QPalette::Highlight : QPalette::Base)));
        g->FillRect(0, 0, g->Width(), g->Height());
    }
    if (self.expired() || row >= ListCount())
        return;
    g->setForeColor(detail::fromQColor(palette.color(chosen ? QPalette::HighlightedText : QPalette::Text)));
    const Ref<Picture> picture = column == 0 ? m_rows[std::size_t(row)].picture : nullptr;
    const int x = kCellTextInset + (picture ? int(picture->Width()) + kCellTextInset : 0);
    const int baseline = int((m_rowHeight - g->TextHeight()) / 2 + g->TextAscent());
    if (!onCellTextPaint(g, row, column, x, baseline) && !self.expired() && row < ListCount())
        paintCellDefault(*g, row, column, x, baseline);
}

void Listbox::paintCellDefault(Graphics& g, std::int64_t row, std::int64_t column, int x, int y) {
    if (const Ref<Picture> picture = column == 0 ? m_rows[std::size_t(row)].picture : nullptr)
        g.DrawPicture(picture, kCellTextInset, std::floor((g.Height() - picture->Height()) / 2));
    g.DrawText(Cell(row, column), x, y, g.Width() - x - kCellTextInset, true);
}

void Listbox::paintHeading(QPainter& layer, const std::vector<int>& widths) {
    const QPalette& palette = area()->palette();
    const double scale = layer.device()->devicePixelRatioF();
    int left = 0;
    for (std::size_t column = 0; column < widths.size(); left += widths[column], ++column) {
        SavedPainterState cellOnly(layer);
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
