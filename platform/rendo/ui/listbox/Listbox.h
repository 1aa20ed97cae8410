#pragma once

// A list of rows in one or more columns, drawn cell by cell. Its Handle is an RDOListboxView, an
// unflipped view. Behind it lies a Qt scroll area (ListboxArea.h) that paints the cells into a
// transparent layer of their own: a cell that clears its graphics (ClearRect, or NSRectFill with
// the clear colour in the current NSGraphicsContext, which during a cell paint draws on that layer in
// the view's coordinates) shows what lies behind the list.
//
// Painting, per visible row slot from ScrollPosition down (slots past the last row too, so a row
// background can fill the list) and per column:
//   CellBackgroundPaint(g, row, column)  True: the list draws no background of its own (the base
//                                        colour unless Transparent, or the selection colour on the
//                                        chosen row);
//   DisclosureWidgetPaint(g, row, x, y, width, height)
//                                        column 0 of a folder row while AllowExpandableRows; the
//                                        handler may move the triangle; True: the list draws none;
//   CellTextPaint(g, row, column, x, y)  only for rows that exist; True: the list draws no text.
// g is the cell's Graphics: origin at the cell's top left, Width and Height the cell's; x and y
// are where the list draws the text (its baseline), moved right by the cell's alignment offset (its
// own where set, else its column's) and, in column 0 of expandable rows, by the triangle's room.
//
// Folders: a folder row (AddFolder, InsertFolder) can be expanded; setExpanded(row, True) raises
// ExpandRow, during which AddRow and AddFolder insert below the folder, one level deeper; collapsing
// removes the rows below it that are deeper, then raises CollapseRow. While AllowExpandableRows is
// True a folder shows a disclosure triangle, and a click on it expands or collapses the folder. The
// row operations and row tags are virtual, so a subclass can follow every change of the rows.
//
// Scrolling: the vertical scroll bar is a framework ScrollBar whose view (an RDOScroller) is a
// subview of the list's view, at its right edge below the heading. It shows when the rows do not fit,
// or always while AllowAutoHideScrollbars is False, and narrows the rows while it shows.
// MouseWheel and KeyDown reach the owner before the list's own scrolling and keys; True stops them.
//
// Controls may lie in the list (their Parent), drawn over the rows; their Left and Top count from
// the list's owner, as the list's own do.
//
// Rows and columns count from 0; a row or column outside the list raises OutOfBoundsException, but
// a row keeps cells of columns beyond ColumnCount (CellTextAt), which it never shows.
// ScrollPosition is the first visible row. Selection: one row (SelectionTypes::Single), or any rows
// (Multiple: a click chooses one, Control-click adds or takes away, Shift-click extends from the row
// clicked last). ListIndex is the first selected row, -1 for none; Change follows every change of
// the selection (a click, an arrow key, code, rows inserted or removed above or under it), and so do
// the receivers added with addListSelectionNotificationReceiver. With RequiresSelection a click never
// leaves the list without a selected row. MouseDown answering True keeps the press from the list:
// nothing is chosen.
//
// Cell types: a CheckBox cell draws a check box before its text; a click on the box ticks or unticks
// it (CellCheckBoxValueAt) and selects nothing.
//
// InitialValue: tab-separated text, lines separated by returns or line feeds; the first line gives
// the headings, each further line a row.
//
// Row tags and row pictures are virtual, so a subclass can keep a record of its own in a row's tag
// and answer every caller from it; the subclass reaches the stored values through Listbox::.
// A row's picture is drawn at the left of its first cell, before the text.
//
// One surface per cell: the cell's Graphics counts from the cell's top left, while its CGContext
// (Handle 5) and AppKit's current NSGraphicsContext during the cell's paint are one context in the
// list view's coordinates (unflipped: y upward from the list's bottom). A transparency layer or
// blend mode set there takes in what AppKit and the Graphics draw alike.

#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/controls/HostedControl.h"
#include "platform/rendo/ui/listbox/ListboxAreaOwner.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace rendo {

namespace detail {
class ListboxArea;
} // namespace detail

class Graphics;
class Listbox;
class Picture;
class ScrollBar;

// Told after every change of a list box's chosen row; held weakly by the list.
class ListSelectionNotificationReceiver {
public:
    virtual void ListSelectionChanged(const Ref<Listbox>& list) = 0;

protected:
    ~ListSelectionNotificationReceiver() = default;
};

// A column of a list box, as Column(i) answers it.
class ListColumn : public Object {
public:
    ListColumn(std::weak_ptr<const Listbox> list, std::int64_t index)
        : m_list(std::move(list))
        , m_index(index) {}

    // The width the column has now, in points; 0 once the list box is gone.
    int WidthActual() const;

private:
    std::weak_ptr<const Listbox> m_list;
    std::int64_t m_index;
};

class Listbox : public HostedControl, private detail::ListboxAreaOwner {
public:
    Event<bool(Ref<Graphics> g, std::int64_t row, std::int64_t column), Listbox> CellBackgroundPaint {
        this, "CellBackgroundPaint"
    };
    Event<bool(Ref<Graphics> g, std::int64_t row, std::int64_t column, int x, int y), Listbox> CellTextPaint {
        this, "CellTextPaint"
    };
    Event<void(), Listbox> Change { this, "Change" };
    Event<void(std::int64_t row), Listbox> ExpandRow { this, "ExpandRow" };
    Event<void(std::int64_t row), Listbox> CollapseRow { this, "CollapseRow" };
    Event<bool(Ref<Graphics> g, std::int64_t row, int& x, int& y, int& width, int& height), Listbox>
        DisclosureWidgetPaint { this, "DisclosureWidgetPaint" };

    // The scroll bar's width, and the room column 0 of expandable rows leaves for the triangle.
    static constexpr int kScrollBarWidth = 15;
    static constexpr int kDisclosureRoom = 15;

    enum class SelectionTypes : std::int64_t { Single = 0, Multiple = 1 };
    enum class CellTypes : std::int64_t {
        Default = 0,
        Normal = 1,
        CheckBox = 2,
        TextField = 3,
        TextArea = 4
    };

    Listbox();
    ~Listbox() override;

    // Rows. AddRow's texts fill the columns from the first.
    void AddRow(const String& text);
    virtual void AddRow(std::vector<String> cells);
    // `row` may be ListCount, which appends; `depth` is the row's level under folders.
    virtual void InsertRow(std::int64_t row, const String& text, std::int64_t depth = 0);
    virtual void RemoveRow(std::int64_t row);
    virtual void DeleteAllRows();
    virtual void AddFolder(const String& text);
    virtual void InsertFolder(std::int64_t row, const String& text, std::int64_t depth = 0);
    void AddRowAt(std::int64_t row, const String& text, std::int64_t depth = 0) {
        InsertRow(row, text, depth);
    }
    void AddExpandableRowAt(std::int64_t row, const String& text, std::int64_t depth = 0) {
        InsertFolder(row, text, depth);
    }
    void RemoveRowAt(std::int64_t row) { RemoveRow(row); }
    std::int64_t RowDepthAt(std::int64_t row) const { return RowDepth(row); }
    bool RowIsFolder(std::int64_t row) const;
    std::int64_t RowDepth(std::int64_t row) const;
    bool Expanded(std::int64_t row) const;
    // Only folders expand; setting the state they have does nothing.
    void setExpanded(std::int64_t row, bool expanded);
    std::int64_t ListCount() const { return std::int64_t(m_rows.size()); }
    // The row the last AddRow, AddFolder, InsertRow or InsertFolder made; -1 before any.
    std::int64_t LastAddedRowIndex() const { return m_lastAddedRow; }
    std::int64_t LastIndex() const { return LastAddedRowIndex(); }
    String Cell(std::int64_t row, std::int64_t column) const;
    void setCell(std::int64_t row, std::int64_t column, const String& text);
    String CellTextAt(std::int64_t row, std::int64_t column) const { return Cell(row, column); }
    void setCellTextAt(std::int64_t row, std::int64_t column, const String& text) {
        setCell(row, column, text);
    }
    CellTypes CellTypeAt(std::int64_t row, std::int64_t column) const;
    void setCellTypeAt(std::int64_t row, std::int64_t column, CellTypes type);
    bool CellCheckBoxValueAt(std::int64_t row, std::int64_t column) const;
    void setCellCheckBoxValueAt(std::int64_t row, std::int64_t column, bool checked);
    // Replaces the headings and adds the rows of a tab-separated text (above).
    const String& InitialValue() const { return m_initialValue; }
    void setInitialValue(const String& text);
    virtual Variant RowTag(std::int64_t row) const;
    virtual void setRowTag(std::int64_t row, const Variant& tag);
    virtual Variant RowTagAt(std::int64_t row) const { return Listbox::RowTag(row); }
    virtual void setRowTagAt(std::int64_t row, const Variant& tag) { Listbox::setRowTag(row, tag); }
    // Not const: a subclass may make a row's record when it is read.
    virtual Ref<Picture> RowPicture(std::int64_t row);
    virtual void setRowPicture(std::int64_t row, const Ref<Picture>& picture);
    virtual Ref<Picture> RowImageAt(std::int64_t row) { return Listbox::RowPicture(row); }
    virtual void setRowImageAt(std::int64_t row, const Ref<Picture>& picture) {
        Listbox::setRowPicture(row, picture);
    }
    bool AllowExpandableRows() const { return m_allowExpandableRows; }
    void setAllowExpandableRows(bool allow);

    // Columns (ColumnWidths.h for the widths' text).
    std::int64_t ColumnCount() const { return m_columnCount; }
    // At least 1.
    void setColumnCount(std::int64_t count);
    const String& ColumnWidths() const { return m_columnWidths; }
    // InvalidArgumentException for a text that is no list of widths; the widths stay as they were.
    void setColumnWidths(const String& widths);
    Ref<ListColumn> Column(std::int64_t column) const;
    // Points the text of a column's cells moves right; a cell's own offset, once set, replaces it.
    int ColumnAlignmentOffsetAt(std::int64_t column) const;
    void setColumnAlignmentOffsetAt(std::int64_t column, int offset);
    int CellAlignmentOffsetAt(std::int64_t row, std::int64_t column) const;
    void setCellAlignmentOffsetAt(std::int64_t row, std::int64_t column, int offset);

    // The heading row above the rows.
    bool HasHeading() const { return m_hasHeading; }
    void setHasHeading(bool hasHeading);
    bool HasHeader() const { return HasHeading(); }
    void setHasHeader(bool hasHeader) { setHasHeading(hasHeader); }
    // The heading row's height, whether it shows or not.
    int HeaderHeight() const { return m_headerHeight; }
    void setHeaderHeight(int height);
    String Heading(std::int64_t column) const;
    void setHeading(std::int64_t column, const String& text);
    int RowHeight() const { return m_rowHeight; }
    // At least 1.
    void setRowHeight(int height);
    int DefaultRowHeight() const { return RowHeight(); }
    void setDefaultRowHeight(int height) { setRowHeight(height); }
    // Points of the cells' font; 0 for the system font's own size.
    double TextSize() const { return m_textSize; }
    void setTextSize(double size);

    // The first visible row; kept between 0 and the last row that still leaves a full page.
    std::int64_t ScrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(std::int64_t row);
    // Points the columns are scrolled to the left; the columns fit the list, so always 0 here.
    std::int64_t ScrollPositionX() const { return 0; }
    void setScrollPositionX(std::int64_t) {}
    // Whether the list shows its own vertical scroll bar when its rows do not fit.
    bool ScrollBarVertical() const { return m_scrollBarVertical; }
    void setScrollBarVertical(bool shown);
    // False keeps the scroll bar shown while ScrollBarVertical is True, whether the rows fit or not.
    bool AllowAutoHideScrollbars() const { return m_allowAutoHideScrollbars; }
    void setAllowAutoHideScrollbars(bool allow);
    // A one-point line round the list, inside its frame.
    bool Border() const { return m_border; }
    void setBorder(bool border);
    bool HasBorder() const { return Border(); }
    void setHasBorder(bool border) { setBorder(border); }
    bool UseFocusRing() const { return AllowFocusRing(); }
    void setUseFocusRing(bool use) { setAllowFocusRing(use); }
    // True: the list paints no background of its own behind cells whose owner paints none.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    std::int64_t ListIndex() const { return m_listIndex; }
    // Selects that row alone; -1 selects none.
    void setListIndex(std::int64_t row);
    // Selecting a row in a Single list unselects the others.
    bool Selected(std::int64_t row) const;
    void setSelected(std::int64_t row, bool selected);
    bool RowSelectedAt(std::int64_t row) const { return Selected(row); }
    void setRowSelectedAt(std::int64_t row, bool selected) { setSelected(row, selected); }
    std::int64_t SelectedRowCount() const;
    SelectionTypes SelectionType() const { return m_selectionType; }
    // Single keeps only the first selected row.
    void setSelectionType(SelectionTypes type);
    bool RequiresSelection() const { return m_requiresSelection; }
    void setRequiresSelection(bool required) { m_requiresSelection = required; }

    // Redraws one cell; -1 as the row or the column stands for all of them, and a row or column
    // that is not there redraws nothing.
    void InvalidateCell(std::int64_t row, std::int64_t column);

    void addListSelectionNotificationReceiver(const Ref<Object>& receiver);
    void removeListSelectionNotificationReceiver(const Ref<Object>& receiver);

    // The columns' widths now, over the width the rows have (the list's, less a shown scroll bar).
    std::vector<int> columnWidthsActual() const;
    // The row under a point of the list (from its top left); -1 in the heading, past the last row
    // or outside the list.
    std::int64_t rowAtPoint(int x, int y) const;
    std::int64_t RowFromXY(int x, int y) const { return rowAtPoint(x, y); }
    // Where a row, a cell and the text a cell drew last show now, in the list view's coordinates
    // (unflipped, from its bottom left); NSZeroRect for a row or column that is not there or not in
    // sight, and for a cell that drew no text.
    NSRect rowRect(std::int64_t row) const;
    NSRect cellFrame(std::int64_t column, std::int64_t row) const;
    NSRect cellTextFrame(std::int64_t column, std::int64_t row) const;
    // The vertical scroll bar; its view is the list view's RDOScroller subview.
    const Ref<ScrollBar>& verticalScrollBar() const { return m_verticalBar; }
    // Controls may lie in a list box.
    bool holdsControls() const override { return true; }
    // The next row from `row` (-1: none) down or up that the arrow keys stop on; `row` at the end.
    std::int64_t selectableRowAfter(std::int64_t row, bool down) const;

protected:
    virtual void onChange() { Change.raise(); }
    virtual void onExpandRow(std::int64_t row) { ExpandRow.raise(row); }
    virtual void onCollapseRow(std::int64_t row) { CollapseRow.raise(row); }
    virtual bool onCellBackgroundPaint(Ref<Graphics> g, std::int64_t row, std::int64_t column) {
        return CellBackgroundPaint.raise(std::move(g), row, column);
    }
    virtual bool onCellTextPaint(Ref<Graphics> g, std::int64_t row, std::int64_t column, int x, int y) {
        return CellTextPaint.raise(std::move(g), row, column, x, y);
    }
    virtual bool onDisclosureWidgetPaint(Ref<Graphics> g, std::int64_t row, int& x, int& y, int& width,
                                         int& height) {
        return DisclosureWidgetPaint.raise(std::move(g), row, x, y, width, height);
    }

    // Code set ScrollPosition (to a new row or the same one); the list's own scrolling (the wheel, a
    // row brought into sight) does not come here.
    virtual void didSetScrollPositionByCode() {}
    // The first visible row changed, by code or by the list's own scrolling, before the paint that
    // shows it.
    virtual void scrollPositionChanged() {}
    // AllowExpandableRows changed.
    virtual void allowExpandableRowsChanged() {}
    // Whether the arrow keys stop on the row; they pass over one that is not (a section header).
    virtual bool isRowSelectable(std::int64_t) const { return true; }

    void resized() override { updateScrollBar(); }
    // The rows are the list widget's to paint: a layer-backed list view (a source list) makes no
    // image of its own to clear, fill with nothing and blend over the window.
    bool drawsNothing() const override { return true; }
    // The owner's MouseWheel first; then the list scrolls by the lines turned, when its rows do not
    // all show.
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;

private:
    // Clamps, stores and shows the first visible row: setScrollPosition's work, for the list's own
    // scrolling.
    void scrollTo(std::int64_t row);
    // Stores the first visible row and tells scrollPositionChanged when it differs.
    void storeScrollPosition(std::int64_t row);

    struct Row {
        std::vector<String> cells;
        Variant tag;
        bool folder { false };
        bool expanded { false };
        std::int64_t depth { 0 };
        Ref<Picture> picture {};
        // Per column; unset cells take their column's offset.
        std::vector<std::optional<int>> alignmentOffsets {};
        bool selected { false };
        // Per column, for the cells whose type or check box was set.
        struct CellState {
            CellTypes type { CellTypes::Default };
            bool checked { false };
        };
        std::vector<CellState> states {};
    };

    // Where AddRow and AddFolder put a row: at the end, or below the folder that is expanding.
    void placeRow(Row row);
    void insertAt(std::int64_t row, Row entry);

    // ListboxAreaOwner
    void paintLayer(QPainter& layer, const QRect& area) override;
    void pressedAt(int x, int y) override;
    void hoveredAt(int x, int y) override;
    bool keyPressed(int qtKey) override;
    void focusChanged() override;

    // ViewSink: rectOfRow: and the cells' frames, for AppKit code and checks of what shows.
    NSInteger sinkRowCount() const override { return ListCount(); }
    NSInteger sinkColumnCount() const override { return ColumnCount(); }
    NSRect sinkRowRect(NSInteger row) const override { return rowRect(row); }
    NSRect sinkCellFrame(NSInteger column, NSInteger row) const override { return cellFrame(column, row); }
    NSRect sinkCellTextFrame(NSInteger column, NSInteger row) const override {
        return cellTextFrame(column, row);
    }
    // A cell's rectangle in the area's points (inside the border, y downward) while its row is in
    // sight.
    std::optional<NSRect> cellInArea(std::int64_t column, std::int64_t row) const;
    // In the list view's coordinates, from a rectangle in the area's points.
    NSRect areaToView(NSRect area) const;
    // A cell's Graphics tells the list of each text it draws.
    void noteTextDrawn(std::int64_t row, std::int64_t column, NSRect frame, bool elided);

    detail::ListboxArea* area() const;
    void requireRow(std::int64_t row) const;
    void requireColumn(std::int64_t column) const;
    // Geometry: where the rows start, how many whole rows fit, whether the scroll bar shows.
    int rowsTop() const;
    std::int64_t pageRows() const;
    bool showsScrollBar() const;
    int rowsWidth() const;
    void updateScrollBar();
    void scrollToShow(std::int64_t row);
    void placeScrollBar();
    void paintRow(QPainter& layer, std::int64_t row, int top, const std::vector<int>& widths);
    void paintCell(QPainter& layer, std::int64_t row, std::int64_t column, const QRect& cell);
    // What the list draws in a cell its owner left to it: the row's picture and the text, `lead`
    // points further right.
    void paintCellDefault(Graphics& g, std::int64_t row, std::int64_t column, int lead, int x, int y);
    void paintHeading(QPainter& layer, const std::vector<int>& widths);
    // Where a folder's triangle lies in its cell before DisclosureWidgetPaint moves it.
    QRect disclosureRect(std::int64_t row) const;
    // Draws the triangle, pointing down when the folder is expanded.
    void paintDisclosure(QPainter& layer, const Ref<Graphics>& g, std::int64_t row);
    bool pressedOnDisclosure(int x, int y);
    // Selects `row` alone (-1: none) and raises Change (and tells the receivers) when that changed.
    void choose(std::int64_t row);
    // After the selected rows changed, or moved: ListIndex follows, and Change is raised when
    // `changed` or ListIndex moved. The rows named are redrawn, or every row when none is named.
    void selectionChanged(bool changed, const std::vector<std::int64_t>& rows = {});
    // A click in a Multiple list: Control adds or takes away, Shift extends, else the row alone.
    void pressedForMultiple(std::int64_t row);
    const Row::CellState* cellState(std::int64_t row, std::int64_t column) const;
    Row::CellState& cellStateForChange(std::int64_t row, std::int64_t column);
    // Where a check-box cell draws its box, in the cell's coordinates; -1 columns have none.
    QRect checkBoxRect(std::int64_t row, std::int64_t column) const;
    void paintCheckBox(QPainter& layer, std::int64_t row, std::int64_t column);
    int cellLead(std::int64_t row, std::int64_t column) const;
    std::int64_t columnAt(int x) const;
    bool pressedOnCheckBox(int x, int y);
    void tellSelectionReceivers();

    std::vector<Row> m_rows;
    std::vector<String> m_headings;
    std::int64_t m_columnCount { 1 };
    String m_columnWidths;
    bool m_hasHeading { false };
    int m_headerHeight { 20 };
    int m_rowHeight { 20 };
    std::int64_t m_scrollPosition { 0 };
    std::int64_t m_listIndex { -1 };
    std::int64_t m_anchorRow { -1 };
    SelectionTypes m_selectionType { SelectionTypes::Single };
    bool m_requiresSelection { false };
    String m_initialValue;
    std::int64_t m_lastAddedRow { -1 };
    double m_textSize { 0 };
    bool m_scrollBarVertical { true };
    bool m_allowAutoHideScrollbars { true };
    bool m_border { false };
    bool m_transparent { false };
    bool m_allowExpandableRows { false };
    std::vector<int> m_columnAlignmentOffsets;
    Ref<ScrollBar> m_verticalBar;
    // Where each folder's triangle was last drawn in its cell, for presses on it.
    std::map<std::int64_t, NSRect> m_shownDisclosures;
    // The texts each cell drew at its last paint, in its own points (y downward): where they lie
    // together, and whether one was cut short. A cut text shows whole as the list's tool tip while
    // the pointer is over its cell.
    struct DrawnText {
        NSRect frame;
        bool elided { false };
    };
    std::map<std::pair<std::int64_t, std::int64_t>, DrawnText> m_drawnTexts;
    std::vector<std::weak_ptr<Object>> m_selectionReceivers;
    // While a folder expands: where its next child goes, and at which depth.
    std::optional<std::pair<std::int64_t, std::int64_t>> m_expanding;
};

} // namespace rendo
