// The list box: rows, columns and their widths, the choice by mouse, keys and code, and what its
// cells paint, down to pixels that let the window behind show through.

#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/listbox/ColumnWidths.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <QAbstractScrollArea>

#include <set>

namespace kivo::test {

namespace {

using rendo::Graphics;
using rendo::Listbox;
using rendo::Ref;

constexpr int kListboxTitleBar = 28;

class ListboxTest : public ControlsTest {
protected:
    ListboxTest() {
        list->Change = [this] { log.push_back(std::to_string(list->ListIndex())); };
    }

    void addRows(int count) {
        for (int row = 0; row < count; ++row)
            list->AddRow("Row " + std::to_string(row));
    }

    // A pixel of the list, in its own points, from a rendering of the whole window.
    QColor listPixel(const QImage& image, int x, int y) const {
        return image.pixelColor(list->Left() + x, kListboxTitleBar + list->Top() + y);
    }

    Ref<Listbox> list = add<Listbox>(20, 20, 200, 100);
};

TEST(ListboxColumnWidths, SharePointsAndPercentages) {
    struct Case {
        const char* name;
        const char* widths;
        int columns;
        int total;
        std::vector<int> expected;
    } cases[] = {
        { "empty shares evenly", "", 3, 300, { 100, 100, 100 } },
        { "points then the rest", "50,*", 2, 300, { 50, 250 } },
        { "percent and weighted shares", "25%,2*,*", 3, 400, { 100, 200, 100 } },
        { "missing entries share", "10, 20", 3, 100, { 10, 20, 70 } },
        { "rounding goes to the last share", "*,*,*", 3, 100, { 33, 33, 34 } },
        { "fixed beyond the width leaves shares nothing", "80,*,40", 3, 100, { 80, 0, 40 } },
        { "extra entries are ignored", "30,40,50", 2, 100, { 30, 40 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rendo::detail::columnWidthsActual(c.widths, c.columns, c.total), c.expected) << c.name;
    for (const char* bad : { "abc", "-5", "10,x%", "3**" })
        EXPECT_THROW(rendo::detail::columnWidthsActual(bad, 2, 100), rendo::InvalidArgumentException) << bad;
}

TEST_F(ListboxTest, RowsCellsAndTagsFollowInsertionsAndRemovals) {
    list->setColumnCount(2);
    list->AddRow({ "a", "A" });
    list->AddRow("b");
    list->InsertRow(0, "first");
    list->setRowTag(1, rendo::Variant(std::int64_t(7)));
    list->setCell(2, 1, "B");
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->Cell(1, 1), "A");
    EXPECT_EQ(list->Cell(2, 1), "B");
    EXPECT_EQ(list->Cell(0, 1), "");
    EXPECT_EQ(list->RowTag(1).IntegerValue(), 7);
    EXPECT_THROW(list->Cell(3, 0), rendo::OutOfBoundsException);
    EXPECT_EQ(list->Cell(0, 2), "") << "a row keeps cells beyond its columns";
    EXPECT_THROW(list->Cell(0, -1), rendo::OutOfBoundsException);
    EXPECT_THROW(list->InsertRow(5, "x"), rendo::OutOfBoundsException);
    EXPECT_THROW(list->setListIndex(3), rendo::OutOfBoundsException);

    // The chosen row keeps being chosen as rows come and go above it; removing it chooses none.
    list->setListIndex(1);
    list->InsertRow(0, "zero");
    list->RemoveRow(3);
    list->RemoveRow(0);
    list->RemoveRow(1);
    list->setListIndex(0);
    list->DeleteAllRows();
    EXPECT_EQ(log, (std::vector<std::string> { "1", "2", "1", "-1", "0", "-1" }));
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(ListboxTest, ColumnsReportTheirActualWidths) {
    list->setColumnCount(3);
    list->setColumnWidths("40,25%,*");
    EXPECT_EQ(list->Column(0)->WidthActual(), 40);
    EXPECT_EQ(list->Column(1)->WidthActual(), 50);
    EXPECT_EQ(list->Column(2)->WidthActual(), 110);
    EXPECT_THROW(list->setColumnWidths("wide"), rendo::InvalidArgumentException);
    EXPECT_EQ(list->ColumnWidths(), "40,25%,*");
    // A scroll bar takes its width from the rows.
    addRows(20);
    EXPECT_LT(list->Column(2)->WidthActual(), 110);
    EXPECT_THROW(list->Column(3), rendo::OutOfBoundsException);
}

TEST_F(ListboxTest, ScrollPositionStaysWithinWholePages) {
    list->setHasHeading(true);
    addRows(10);
    // 100 points less a 20-point heading hold four rows of 20.
    list->setScrollPosition(100);
    EXPECT_EQ(list->ScrollPosition(), 6);
    list->setScrollPosition(-3);
    EXPECT_EQ(list->ScrollPosition(), 0);
    list->setScrollPosition(2);
    EXPECT_EQ(list->rowAtPoint(10, 19), -1);
    EXPECT_EQ(list->rowAtPoint(10, 20), 2);
    EXPECT_EQ(list->rowAtPoint(10, 99), 5);
    list->RemoveRow(9);
    list->RemoveRow(8);
    list->RemoveRow(7);
    list->RemoveRow(6);
    EXPECT_EQ(list->ScrollPosition(), 2);
    list->RemoveRow(5);
    EXPECT_EQ(list->ScrollPosition(), 1);
}

// Records the first visible row at each call of the scroll hook.
class ScrollWatchingListbox final : public Listbox {
public:
    std::vector<std::int64_t> reported;

protected:
    void scrollPositionChanged() override { reported.push_back(ScrollPosition()); }
};

// Every change of the first visible row reaches the hook once, whether code, the scroll bar or the
// clamp after removed rows made it; setting the row it has does not.
TEST_F(ListboxTest, EveryChangeOfTheFirstVisibleRowReachesTheScrollHook) {
    auto watched = add<ScrollWatchingListbox>(20, 140, 200, 100);
    watched->setHasHeading(true);
    for (int row = 0; row < 10; ++row)
        watched->AddRow("Row " + std::to_string(row));
    watched->setScrollPosition(3);
    watched->setScrollPosition(3);
    watched->verticalScrollBar()->setValue(5);
    for (std::int64_t row = 9; row >= 6; --row)
        watched->RemoveRow(row);
    EXPECT_EQ(watched->reported, (std::vector<std::int64_t> { 3, 5, 4, 3, 2 }));
}

TEST_F(ListboxTest, ClicksAndArrowKeysChooseRows) {
    list->setHasHeading(true);
    addRows(10);
    activate(window);
    clickAt(window, QPoint(list->Left() + 10, list->Top() + 20 + 2 * 20 + 5));
    EXPECT_EQ(list->ListIndex(), 2);
    clickAt(window, QPoint(list->Left() + 10, list->Top() + 5));
    EXPECT_EQ(list->ListIndex(), 2) << "a click in the heading chooses nothing";
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->ScrollPosition(), 1) << "the chosen row is scrolled into view";
    press(window, Qt::Key_Up);
    EXPECT_EQ(log, (std::vector<std::string> { "2", "3", "4", "3" }));
    // The owner's KeyDown comes first and may keep the key from the list.
    list->KeyDown = [](rendo::String) { return true; };
    press(window, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 3);
}

// Choosing another row redraws the row left and the row chosen; the rows whose look stays are kept.
TEST_F(ListboxTest, ChoosingARowRepaintsTheRowsItChangesAlone) {
    addRows(5);
    std::set<std::int64_t> painted;
    list->CellTextPaint = [&](Ref<Graphics>, std::int64_t row, std::int64_t, int, int) {
        painted.insert(row);
        return false;
    };
    activate(window);
    ASSERT_TRUE(runUntil([&] { return painted.size() == 5; }));
    const auto clickRow = [&](int row) {
        painted.clear();
        clickAt(window, QPoint(list->Left() + 10, list->Top() + row * 20 + 5));
        runUntil([&] { return painted.contains(row); });
        processEvents();
        return painted;
    };
    // The first click also gives the list the focus, which changes how every row looks.
    clickRow(1);
    EXPECT_EQ(clickRow(3), (std::set<std::int64_t> { 1, 3 }));
    EXPECT_EQ(clickRow(0), (std::set<std::int64_t> { 0, 3 }));
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ListboxTest, CellsPaintEveryVisibleSlotAndTextOnlyForRows) {
    list->setColumnCount(2);
    addRows(3);
    std::vector<std::string> painted;
    list->CellBackgroundPaint = [&](Ref<Graphics> g, std::int64_t row, std::int64_t column) {
        EXPECT_EQ(g->Height(), 20);
        painted.push_back("bg " + std::to_string(row) + "," + std::to_string(column));
        return false;
    };
    list->CellTextPaint = [&](Ref<Graphics>, std::int64_t row, std::int64_t column, int x, int y) {
        EXPECT_EQ(x, 4);
        EXPECT_GT(y, 10);
        painted.push_back("text " + std::to_string(row) + "," + std::to_string(column));
        return false;
    };
    window->Show();
    renderWindow(window);
    ASSERT_FALSE(painted.empty());
    // Five slots of 20 points: three rows, then two slots past the last row, backgrounds only.
    const std::vector<std::string> expected { "bg 0,0", "text 0,0", "bg 0,1", "text 0,1",
                                              "bg 1,0", "text 1,0", "bg 1,1", "text 1,1",
                                              "bg 2,0", "text 2,0", "bg 2,1", "text 2,1",
                                              "bg 3,0", "bg 3,1",   "bg 4,0", "bg 4,1" };
    EXPECT_EQ(std::vector<std::string>(painted.end() - 16, painted.end()), expected);
}

// Clearing a cell, through its Graphics or through AppKit's current context (which counts upward
// in the list's view), shows the window behind the list, not a hole in the window, whether or not
// the list's view is layer-backed (a source list's is); the view itself draws nothing, so a layer
// of its own is never made, filled and blended.
TEST_F(ListboxTest, ClearedCellsShowWhatLiesBehind) {
    ASSERT_TRUE(objc::send<BOOL>(list->nativeView(), "wantsUpdateLayer"_sel));
    addRows(4);
    window->Paint = [](Ref<Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    list->CellBackgroundPaint = [this](Ref<Graphics> g, std::int64_t row, std::int64_t) {
        if (row == 0)
            g->ClearRect(0, 0, g->Width(), g->Height());
        if (row == 1) {
            objc::send<void>(objc::send<id>(classNamed("NSColor"), "clearColor"_sel), "set"_sel);
            NSRectFill(NSMakeRect(0, list->Height() - 40, g->Width(), 20));
        }
        return row < 2;
    };
    list->CellTextPaint = [](Ref<Graphics>, std::int64_t, std::int64_t, int, int) { return true; };
    window->Show();
    const QColor base =
        list->nativeWidget()->findChild<QAbstractScrollArea*>()->palette().color(QPalette::Base);
    for (const BOOL layered : { NO, YES }) {
        objc::send<void>(list->nativeView(), "setWantsLayer:"_sel, layered);
        const QImage image = renderWindow(window);
        EXPECT_EQ(listPixel(image, 50, 10), QColor(Qt::blue)) << "layered " << int(layered);
        EXPECT_EQ(listPixel(image, 50, 30), QColor(Qt::blue)) << "layered " << int(layered);
        EXPECT_EQ(listPixel(image, 50, 50), base) << "layered " << int(layered);
        EXPECT_EQ(listPixel(image, 50, 90), base) << "layered " << int(layered);
    }
}

TEST_F(ListboxTest, TheChosenRowAndTheHeadingPaintApart) {
    list->setHasHeading(true);
    list->setHeading(0, "Name");
    addRows(3);
    list->setListIndex(1);
    window->Show();
    const QImage image = renderWindow(window);
    const QPalette palette = list->nativeWidget()->findChild<QAbstractScrollArea*>()->palette();
    EXPECT_EQ(listPixel(image, 150, 30), palette.color(QPalette::Base));
    EXPECT_EQ(listPixel(image, 150, 50), QColor(220, 220, 220)) << "quiet while the keyboard is elsewhere";
    EXPECT_EQ(listPixel(image, 150, 10), palette.color(QPalette::Button));
    activate(window);
    list->SetFocus();
    // The selection's role keeps the desktop's highlight, darkened where its text would not read.
    const auto selection = cocoa::drawing::systemColorFor("selectedContentBackgroundColor",
                                                          cocoa::drawing::isPaletteDark(palette));
    ASSERT_TRUE(selection);
    EXPECT_EQ(listPixel(renderWindow(window), 150, 50).rgb(), cocoa::drawing::toQColor(*selection).rgb());
}

} // namespace

} // namespace kivo::test
