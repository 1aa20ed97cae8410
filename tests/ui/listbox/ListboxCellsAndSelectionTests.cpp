// The list box's selection of several rows (clicks with Control and Shift, code, rows removed), a
// required selection, check-box cells, cells beyond the columns, the tab-separated initial value
// and the row operations under their other names.

#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <map>

namespace kivo::test {

namespace {

using rendo::Listbox;

class ListboxCellsTest : public ControlsTest {
protected:
    ListboxCellsTest() {
        list->Change = [this] { ++changes; };
        for (int row = 0; row < 5; ++row)
            list->AddRow("Row " + std::to_string(row));
        window->Show();
        activate(window);
    }

    // A click on a row, 30 points in.
    void clickRow(std::int64_t row, Qt::KeyboardModifiers modifiers = {}) {
        clickAt(window, QPoint(list->Left() + 30, list->Top() + int(row) * list->RowHeight() + 5), modifiers);
    }

    std::string selection() const {
        std::string marks;
        for (std::int64_t row = 0; row < list->ListCount(); ++row)
            marks += list->Selected(row) ? '1' : '0';
        return marks;
    }

    rendo::Ref<Listbox> list = add<Listbox>(20, 20, 200, 120);
    int changes = 0;
};

TEST_F(ListboxCellsTest, AMultipleListSelectsRowsByControlAndShiftClicks) {
    list->setSelectionType(Listbox::SelectionTypes::Multiple);
    struct Step {
        std::int64_t row;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
        std::int64_t listIndex;
    };
    const Step steps[] = {
        { 3, {}, "00010", 3 },
        { 1, Qt::ControlModifier, "01010", 1 },
        { 4, Qt::ShiftModifier, "01111", 1 },
        { 2, Qt::ControlModifier, "01011", 1 },
        { 0, {}, "10000", 0 },
    };
    for (const Step& step : steps) {
        clickRow(step.row, step.modifiers);
        EXPECT_EQ(selection(), step.selected) << "after row " << step.row;
        EXPECT_EQ(list->ListIndex(), step.listIndex);
    }
    EXPECT_EQ(changes, 5);
    list->setSelected(2, true);
    list->setSelected(4, true);
    EXPECT_EQ(list->SelectedRowCount(), 3);
    list->RemoveRowAt(2);
    EXPECT_EQ(selection(), "1001");
    EXPECT_EQ(changes, 8) << "removing a selected row changes the selection";
    list->setSelectionType(Listbox::SelectionTypes::Single);
    EXPECT_EQ(selection(), "1000") << "a single list keeps the first selected row";
}

TEST_F(ListboxCellsTest, ARequiredSelectionIsNeverEmptiedByAClick) {
    list->setSelectionType(Listbox::SelectionTypes::Multiple);
    list->setRequiresSelection(true);
    clickRow(1);
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(selection(), "01000") << "Control-click keeps the last selected row";
    clickAt(window, QPoint(list->Left() + 30, list->Top() + 110));
    EXPECT_EQ(selection(), "01000") << "a click past the last row keeps it";
    list->setRequiresSelection(false);
    clickAt(window, QPoint(list->Left() + 30, list->Top() + 110));
    EXPECT_EQ(selection(), "00000");
}

// A click on a check-box cell's box ticks it and selects nothing; the text moves past the box.
TEST_F(ListboxCellsTest, ACheckBoxCellTicksOnAClickOnItsBox) {
    list->setCellTypeAt(1, 0, Listbox::CellTypes::CheckBox);
    EXPECT_EQ(list->CellTypeAt(1, 0), Listbox::CellTypes::CheckBox);
    EXPECT_EQ(list->CellTypeAt(0, 0), Listbox::CellTypes::Default);
    std::map<std::int64_t, int> textLeft;
    list->CellTextPaint = [&](rendo::Ref<rendo::Graphics>, std::int64_t row, std::int64_t, int x, int) {
        textLeft[row] = x;
        return false;
    };
    renderWindow(window);
    EXPECT_GT(textLeft[1], textLeft[0] + 14);
    clickAt(window, QPoint(list->Left() + 10, list->Top() + 20 + 10));
    EXPECT_TRUE(list->CellCheckBoxValueAt(1, 0));
    EXPECT_EQ(list->ListIndex(), -1);
    clickAt(window, QPoint(list->Left() + 10, list->Top() + 20 + 10));
    EXPECT_FALSE(list->CellCheckBoxValueAt(1, 0));
    clickRow(1);
    EXPECT_EQ(list->ListIndex(), 1) << "the rest of the cell selects as usual";
}

// Tab-separated text: headings, then rows; a cell beyond the columns is kept but never shown.
TEST_F(ListboxCellsTest, TheInitialValueAndCellsBeyondTheColumns) {
    list->DeleteAllRows();
    list->setColumnCount(2);
    list->setInitialValue("Name\tJob\rResearch\tTove\r\nQA\tAnn\nDocs");
    EXPECT_EQ(list->Heading(0), "Name");
    EXPECT_EQ(list->Heading(1), "Job");
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->CellTextAt(1, 0), "QA");
    EXPECT_EQ(list->CellTextAt(1, 1), "Ann");
    EXPECT_EQ(list->CellTextAt(2, 1), "");
    list->setCellTextAt(0, 5, "/tmp/research");
    EXPECT_EQ(list->CellTextAt(0, 5), "/tmp/research");
    EXPECT_EQ(list->CellTextAt(0, 3), "");
    EXPECT_THROW(list->CellTextAt(0, -1), rendo::OutOfBoundsException);
    std::int64_t paintedColumns = 0;
    list->CellTextPaint = [&](rendo::Ref<rendo::Graphics>, std::int64_t, std::int64_t column, int, int) {
        paintedColumns = std::max(paintedColumns, column + 1);
        return false;
    };
    renderWindow(window);
    EXPECT_EQ(paintedColumns, 2);
}

TEST_F(ListboxCellsTest, RowOperationsUnderTheirOtherNames) {
    list->AddExpandableRowAt(1, "Folder", 0);
    list->AddRowAt(2, "Child", 1);
    EXPECT_TRUE(list->RowIsFolder(1));
    EXPECT_EQ(list->RowDepthAt(2), 1);
    EXPECT_EQ(list->LastAddedRowIndex(), 2);
    list->RemoveRowAt(1);
    EXPECT_EQ(list->CellTextAt(1, 0), "Child");
    EXPECT_THROW(list->RemoveRowAt(40), rendo::OutOfBoundsException);
}

} // namespace

} // namespace kivo::test
