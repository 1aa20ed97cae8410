#include "platform/rendo/ui/listbox/Listbox.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/ContextualClick.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "platform/rendo/ui/listbox/ColumnWidths.h"
#include "platform/rendo/ui/listbox/ListboxArea.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

std::string indexText(std::int64_t index) {
    return std::to_string(index);
}

// Cells beyond the columns are kept, so only a negative column is refused.
void requireCellColumn(std::int64_t column) {
    if (column < 0)
        throw OutOfBoundsException("Column " + indexText(column) + " is not a column of the list box.");
}

} // namespace

int ListColumn::WidthActual() const {
    const auto list = m_list.lock();
    if (!list)
        return 0;
    const std::vector<int> widths = list->columnWidthsActual();
    return m_index < std::int64_t(widths.size()) ? widths[std::size_t(m_index)] : 0;
}

// The bar belongs to the list alone, so its handler may hold the list unguarded.
Listbox::Listbox()
    : HostedControl(new detail::ListboxArea(*this), "RDOListboxView")
    , m_verticalBar(New<ScrollBar>()) {
    m_headings.resize(1);
    m_columnAlignmentOffsets.resize(1);
    id bar = m_verticalBar->nativeView();
    objc::send<void>(bar, "setAutoresizingMask:"_sel, NSUInteger(NSViewMinXMargin | NSViewHeightSizable));
    objc::send<void>(nativeView(), "addSubview:"_sel, bar);
    m_verticalBar->ValueChanged = [this] {
        if (m_verticalBar->Value() == m_scrollPosition)
            return;
        storeScrollPosition(m_verticalBar->Value());
        Invalidate();
    };
    updateScrollBar();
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
    m_shownDisclosures.clear();
    m_rows.insert(m_rows.begin() + row, std::move(entry));
    m_lastAddedRow = row;
    if (m_anchorRow >= row)
        ++m_anchorRow;
    updateScrollBar();
    selectionChanged(false);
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

void Listbox::setAllowAutoHideScrollbars(bool allow) {
    m_allowAutoHideScrollbars = allow;
    updateScrollBar();
}

void Listbox::setBorder(bool border) {
    m_border = border;
    area()->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    area()->setFrameShadow(QFrame::Plain);
    area()->setLineWidth(1);
    updateScrollBar();
}

void Listbox::setTransparent(bool transparent) {
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Invalidate();
}

void Listbox::setAllowExpandableRows(bool allow) {
    if (allow == m_allowExpandableRows)
        return;
    m_allowExpandableRows = allow;
    Invalidate();
    allowExpandableRowsChanged();
}

void Listbox::RemoveRow(std::int64_t row) {
    requireRow(row);
    const bool wasSelected = m_rows[std::size_t(row)].selected;
    m_rows.erase(m_rows.begin() + row);
    m_shownDisclosures.clear();
    if (m_anchorRow == row)
        m_anchorRow = -1;
    else if (m_anchorRow > row)
        --m_anchorRow;
    updateScrollBar();
    selectionChanged(wasSelected);
}

void Listbox::DeleteAllRows() {
    const bool hadSelection = m_listIndex != -1;
    m_rows.clear();
    m_shownDisclosures.clear();
    m_anchorRow = -1;
    updateScrollBar();
    selectionChanged(hadSelection);
}

String Listbox::Cell(std::int64_t row, std::int64_t column) const {
    requireRow(row);
    requireCellColumn(column);
    const auto& cells = m_rows[std::size_t(row)].cells;
    return column < std::int64_t(cells.size()) ? cells[std::size_t(column)] : String();
}

void Listbox::setCell(std::int64_t row, std::int64_t column, const String& text) {
    requireRow(row);
    requireCellColumn(column);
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
    m_columnAlignmentOffsets.resize(std::size_t(m_columnCount));
    Invalidate();
}

int Listbox::ColumnAlignmentOffsetAt(std::int64_t column) const {
    requireColumn(column);
    return m_columnAlignmentOffsets[std::size_t(column)];
}

void Listbox::setColumnAlignmentOffsetAt(std::int64_t column, int offset) {
    requireColumn(column);
    int& stored = m_columnAlignmentOffsets[std::size_t(column)];
    if (stored == offset)
        return;
    stored = offset;
    Invalidate();
}

int Listbox::CellAlignmentOffsetAt(std::int64_t row, std::int64_t column) const {
    requireRow(row);
    requireColumn(column);
    const auto& offsets = m_rows[std::size_t(row)].alignmentOffsets;
    if (column < std::int64_t(offsets.size()) && offsets[std::size_t(column)])
        return *offsets[std::size_t(column)];
    return m_columnAlignmentOffsets[std::size_t(column)];
}

// Painting sets offsets as it places row controls: an unchanged value must not ask for another paint.
void Listbox::setCellAlignmentOffsetAt(std::int64_t row, std::int64_t column, int offset) {
    requireRow(row);
    requireColumn(column);
    auto& offsets = m_rows[std::size_t(row)].alignmentOffsets;
    if (column >= std::int64_t(offsets.size()))
        offsets.resize(std::size_t(column) + 1);
    if (offsets[std::size_t(column)] == offset)
        return;
    offsets[std::size_t(column)] = offset;
    InvalidateCell(row, column);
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
    auto self = weak_from_this();
    scrollTo(row);
    if (!self.expired())
        didSetScrollPositionByCode();
}

void Listbox::scrollTo(std::int64_t row) {
    storeScrollPosition(
        std::clamp<std::int64_t>(row, 0, std::max<std::int64_t>(ListCount() - pageRows(), 0)));
    m_verticalBar->setValue(m_scrollPosition);
    Invalidate();
}

void Listbox::storeScrollPosition(std::int64_t row) {
    if (row == m_scrollPosition)
        return;
    m_scrollPosition = row;
    scrollPositionChanged();
}

bool Listbox::onMouseWheel(int x, int y, int deltaX, int deltaY) {
    auto self = weak_from_this();
    if (HostedControl::onMouseWheel(x, y, deltaX, deltaY) || self.expired())
        return true;
    // A list whose rows all show leaves the wheel to what lies around it (a scroll view).
    if (deltaY == 0 || ListCount() <= pageRows())
        return false;
    scrollTo(m_scrollPosition + deltaY);
    return true;
}

void Listbox::setListIndex(std::int64_t row) {
    if (row != -1)
        requireRow(row);
    choose(row);
}

bool Listbox::Selected(std::int64_t row) const {
    requireRow(row);
    return m_rows[std::size_t(row)].selected;
}

void Listbox::setSelected(std::int64_t row, bool selected) {
    requireRow(row);
    if (m_selectionType == SelectionTypes::Single) {
        if (selected)
            choose(row);
        else if (row == m_listIndex)
            choose(-1);
        return;
    }
    bool& flag = m_rows[std::size_t(row)].selected;
    if (flag == selected)
        return;
    flag = selected;
    selectionChanged(true);
}

std::int64_t Listbox::SelectedRowCount() const {
    return std::ranges::count_if(m_rows, [](const Row& row) { return row.selected; });
}

void Listbox::setSelectionType(SelectionTypes type) {
    m_selectionType = type;
    if (type == SelectionTypes::Single && SelectedRowCount() > 1)
        choose(m_listIndex);
}

Listbox::CellTypes Listbox::CellTypeAt(std::int64_t row, std::int64_t column) const {
    const Row::CellState* state = cellState(row, column);
    return state ? state->type : CellTypes::Default;
}

void Listbox::setCellTypeAt(std::int64_t row, std::int64_t column, CellTypes type) {
    cellStateForChange(row, column).type = type;
    InvalidateCell(row, column);
}

bool Listbox::CellCheckBoxValueAt(std::int64_t row, std::int64_t column) const {
    const Row::CellState* state = cellState(row, column);
    return state && state->checked;
}

void Listbox::setCellCheckBoxValueAt(std::int64_t row, std::int64_t column, bool checked) {
    cellStateForChange(row, column).checked = checked;
    InvalidateCell(row, column);
}

const Listbox::Row::CellState* Listbox::cellState(std::int64_t row, std::int64_t column) const {
    requireRow(row);
    requireCellColumn(column);
    const auto& states = m_rows[std::size_t(row)].states;
    return column < std::int64_t(states.size()) ? &states[std::size_t(column)] : nullptr;
}

Listbox::Row::CellState& Listbox::cellStateForChange(std::int64_t row, std::int64_t column) {
    requireRow(row);
    requireCellColumn(column);
    auto& states = m_rows[std::size_t(row)].states;
    if (column >= std::int64_t(states.size()))
        states.resize(std::size_t(column) + 1);
    return states[std::size_t(column)];
}

namespace {

std::vector<String> splitText(const QString& text, const QRegularExpression& separator) {
    std::vector<String> parts;
    for (const QString& part : text.split(separator))
        parts.emplace_back(part.toStdString());
    return parts;
}

} // namespace

void Listbox::setInitialValue(const String& text) {
    m_initialValue = text;
    const QString all = QString::fromStdString(text.str());
    if (all.isEmpty())
        return;
    const std::vector<String> lines = splitText(all, QRegularExpression("\\r\\n|\\r|\\n"));
    const QRegularExpression tab("\\t");
    const std::vector<String> headings = splitText(QString::fromStdString(lines.front().str()), tab);
    for (std::size_t column = 0; column < headings.size() && std::int64_t(column) < m_columnCount; ++column)
        setHeading(std::int64_t(column), headings[column]);
    for (std::size_t line = 1; line < lines.size(); ++line)
        AddRow(splitText(QString::fromStdString(lines[line].str()), tab));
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
    const int frame = m_border ? 1 : 0;
    Invalidate(frame + left, frame + top, width, height, false);
}

// Only the rows whose selection changed are redrawn: choosing a row repaints the row left and the
// row chosen, not every row in sight.
// The selected rows draw emphasized while the list has the focus; no other row changes with it.
void Listbox::focusChanged() {
    for (std::int64_t row = 0; row < ListCount(); ++row)
        if (m_rows[std::size_t(row)].selected)
            InvalidateCell(row, -1);
}

void Listbox::choose(std::int64_t row) {
    std::vector<std::int64_t> changed;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const bool selected = std::int64_t(index) == row;
        if (m_rows[index].selected != selected)
            changed.push_back(std::int64_t(index));
        m_rows[index].selected = selected;
    }
    selectionChanged(!changed.empty(), changed);
}

void Listbox::selectionChanged(bool changed, const std::vector<std::int64_t>& rows) {
    const auto first = std::ranges::find_if(m_rows, [](const Row& row) { return row.selected; });
    const std::int64_t listIndex = first == m_rows.end() ? -1 : first - m_rows.begin();
    if (!changed && listIndex == m_listIndex)
        return;
    m_listIndex = listIndex;
    if (rows.empty())
        Invalidate();
    for (const std::int64_t row : rows)
        InvalidateCell(row, -1);
    auto self = weak_from_this();
    onChange();
    if (!self.expired())
        tellSelectionReceivers();
}

void Listbox::pressedForMultiple(std::int64_t row) {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (row >= 0 && modifiers.testFlag(Qt::ControlModifier)) {
        m_anchorRow = row;
        if (!m_requiresSelection || !Selected(row) || SelectedRowCount() > 1)
            setSelected(row, !Selected(row));
        return;
    }
    if (row >= 0 && m_anchorRow >= 0 && modifiers.testFlag(Qt::ShiftModifier)) {
        const auto [low, high] = std::minmax(row, m_anchorRow);
        bool changed = false;
        for (std::int64_t index = 0; index < ListCount(); ++index) {
            const bool selected = index >= low && index <= high;
            changed = changed || m_rows[std::size_t(index)].selected != selected;
            m_rows[std::size_t(index)].selected = selected;
        }
        return selectionChanged(changed);
    }
    m_anchorRow = row;
    choose(row);
}

void Listbox::addListSelectionNotificationReceiver(const Ref<Object>& receiver) {
    if (!dynamic_cast<ListSelectionNotificationReceiver*>(receiver.get()))
        throw InvalidArgumentException(
            "A list selection receiver must be a ListSelectionNotificationReceiver.");
    m_selectionReceivers.push_back(receiver);
}

void Listbox::removeListSelectionNotificationReceiver(const Ref<Object>& receiver) {
    std::erase_if(m_selectionReceivers, [&](const std::weak_ptr<Object>& held) {
        return held.expired() || held.lock() == receiver;
    });
}

// A copy: a receiver may add or remove receivers, or drop the list.
void Listbox::tellSelectionReceivers() {
    const auto receivers = m_selectionReceivers;
    const auto self = std::static_pointer_cast<Listbox>(shared_from_this());
    for (const auto& held : receivers)
        if (auto receiver = held.lock())
            dynamic_cast<ListSelectionNotificationReceiver&>(*receiver).ListSelectionChanged(self);
}

int Listbox::rowsTop() const {
    return m_hasHeading ? m_headerHeight : 0;
}

// The area's viewport lies inside the border.
std::int64_t Listbox::pageRows() const {
    return std::max((Height() - (m_border ? 2 : 0) - rowsTop()) / m_rowHeight, 1);
}

bool Listbox::showsScrollBar() const {
    return m_scrollBarVertical && (ListCount() > pageRows() || !m_allowAutoHideScrollbars);
}

int Listbox::rowsWidth() const {
    const int bar = showsScrollBar() ? kScrollBarWidth : 0;
    return std::max(Width() - (m_border ? 2 : 0) - bar, 0);
}

std::int64_t Listbox::rowAtPoint(int x, int y) const {
    if (m_border) {
        --x;
        --y;
    }
    if (x < 0 || x >= rowsWidth() || y < rowsTop() || y >= Height() - (m_border ? 2 : 0))
        return -1;
    const std::int64_t row = m_scrollPosition + (y - rowsTop()) / m_rowHeight;
    return row < ListCount() ? row : -1;
}

void Listbox::updateScrollBar() {
    const std::int64_t last = std::max<std::int64_t>(ListCount() - pageRows(), 0);
    storeScrollPosition(std::min(m_scrollPosition, last));
    m_verticalBar->setPageStep(pageRows());
    m_verticalBar->setMaximum(last);
    m_verticalBar->setValue(m_scrollPosition);
    placeScrollBar();
    Invalidate();
}

// In the list's unflipped view: at the right edge, from below the heading to the bottom, inside the
// border.
void Listbox::placeScrollBar() {
    const bool shown = showsScrollBar();
    if (m_verticalBar->Visible() != shown)
        m_verticalBar->setVisible(shown);
    const int frame = m_border ? 1 : 0;
    const NSRect place = NSMakeRect(Width() - frame - kScrollBarWidth, frame, kScrollBarWidth,
                                    std::max(Height() - 2 * frame - rowsTop(), 0));
    id bar = m_verticalBar->nativeView();
    if (!NSEqualRects(objc::send<NSRect>(bar, "frame"_sel), place))
        objc::send<void>(bar, "setFrame:"_sel, place);
}

void Listbox::scrollToShow(std::int64_t row) {
    if (row < m_scrollPosition)
        scrollTo(row);
    else if (row >= m_scrollPosition + pageRows())
        scrollTo(row - pageRows() + 1);
}

// The area's points count from inside the border. A contextual click (Control and the left button)
// opens a menu; it chooses nothing.
void Listbox::pressedAt(int x, int y) {
    if (pressedOnDisclosure(x, y) || pressedOnCheckBox(x, y))
        return;
    if (y < rowsTop() || x >= rowsWidth() || IsContextualClick())
        return;
    const int frame = m_border ? 1 : 0;
    const std::int64_t row = rowAtPoint(x + frame, y + frame);
    if (row == -1 && m_requiresSelection)
        return;
    if (m_selectionType == SelectionTypes::Multiple)
        return pressedForMultiple(row);
    choose(row);
}

std::int64_t Listbox::columnAt(int x) const {
    const std::vector<int> widths = columnWidthsActual();
    int left = 0;
    for (std::size_t column = 0; column < widths.size(); left += widths[column], ++column)
        if (x >= left && x < left + widths[column])
            return std::int64_t(column);
    return -1;
}

// The area's points count from inside the border.
bool Listbox::pressedOnCheckBox(int x, int y) {
    const int frame = m_border ? 1 : 0;
    const std::int64_t row = rowAtPoint(x + frame, y + frame);
    const std::int64_t column = columnAt(x);
    if (row < 0 || column < 0 || CellTypeAt(row, column) != CellTypes::CheckBox)
        return false;
    int left = 0;
    for (std::int64_t before = 0; before < column; ++before)
        left += columnWidthsActual()[std::size_t(before)];
    const int rowTop = rowsTop() + int(row - m_scrollPosition) * m_rowHeight;
    if (!checkBoxRect(row, column).adjusted(-2, -2, 2, 2).contains(x - left, y - rowTop))
        return false;
    setCellCheckBoxValueAt(row, column, !CellCheckBoxValueAt(row, column));
    return true;
}

std::int64_t Listbox::selectableRowAfter(std::int64_t row, bool down) const {
    const std::int64_t step = down ? 1 : -1;
    std::int64_t next = row == -1 && !down ? ListCount() : row;
    for (next += step; next >= 0 && next < ListCount(); next += step)
        if (isRowSelectable(next))
            return next;
    return row;
}

bool Listbox::keyPressed(int qtKey) {
    if (qtKey != Qt::Key_Up && qtKey != Qt::Key_Down)
        return false;
    const std::int64_t row = selectableRowAfter(m_listIndex, qtKey == Qt::Key_Down);
    if (row == -1)
        return true;
    auto self = weak_from_this();
    choose(row);
    if (!self.expired())
        scrollToShow(row);
    return true;
}

} // namespace rendo
