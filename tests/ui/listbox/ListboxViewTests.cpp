// The list box as a view: its scroll bar (a framework scroller in the list's view), the pointer and
// focus events raised for the list itself, text offsets and disclosure triangles, controls lying in
// the list, the transparent list and the selection receivers.

#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <QTest>

namespace kivo::test {

namespace {

using rendo::Graphics;
using rendo::Listbox;
using rendo::Ref;

class ListboxViewTest : public ControlsTest {
protected:
    void addRows(int count) {
        for (int row = 0; row < count; ++row)
            list->AddRow("Row " + std::to_string(row));
    }

    void moveTo(QPoint point) {
        QWidget* content = widgetOf(window->controlsView());
        QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), point));
        processEvents();
    }

    Ref<Listbox> list = add<Listbox>(20, 20, 200, 100);
};

TEST_F(ListboxViewTest, TheScrollBarIsAFrameworkScrollerInTheListsView) {
    addRows(20);
    window->Show();
    id bar = objc::toId(list->verticalScrollBar()->Handle());
    EXPECT_EQ(objc::send<id>(bar, "superview"_sel), list->nativeView());
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(bar, "className"_sel)), "RDOScroller");
    const NSRect frame = objc::send<NSRect>(bar, "frame"_sel);
    EXPECT_TRUE(NSEqualRects(frame, NSMakeRect(185, 0, 15, 100)));
    EXPECT_EQ(list->Column(0)->WidthActual(), 185);

    // A press in the bar's track below the knob scrolls a page; the wheel scrolls by lines.
    clickAt(window, QPoint(20 + 192, 20 + 95));
    EXPECT_EQ(list->ScrollPosition(), 5);
    list->MouseWheel = [](int, int, int, int deltaY) { return deltaY > 5; };
    QWidget* content = widgetOf(window->controlsView());
    const QPointF over = content->mapTo(content->window(), QPointF(60, 60));
    QWheelEvent wheel(over, content->mapToGlobal(QPointF(60, 60)), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qtWindow(window), &wheel);
    EXPECT_EQ(list->ScrollPosition(), 7);
    EXPECT_EQ(list->verticalScrollBar()->Value(), 7);

    // Rows that fit hide the bar, unless auto-hiding is off, and leave the wheel to the window.
    list->DeleteAllRows();
    EXPECT_FALSE(list->verticalScrollBar()->Visible());
    bool windowScrolled = false;
    window->MouseWheel = [&](int, int, int, int) { return windowScrolled = true; };
    QCoreApplication::sendEvent(qtWindow(window), &wheel);
    EXPECT_TRUE(windowScrolled);
    list->setAllowAutoHideScrollbars(false);
    EXPECT_TRUE(list->verticalScrollBar()->Visible());
    list->setHasHeader(true);
    EXPECT_EQ(objc::send<NSRect>(bar, "frame"_sel).size.height, 80) << "the bar starts below the heading";
}

TEST_F(ListboxViewTest, PointerAndFocusEventsReachTheList) {
    addRows(3);
    list->MouseEnter = [this] { log.push_back("enter"); };
    list->MouseMove = [this](int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    list->MouseExit = [this] { log.push_back("exit"); };
    std::vector<std::string> focus;
    list->GotFocus = [&] { focus.push_back("got"); };
    list->LostFocus = [&] { focus.push_back("lost"); };
    auto field = add<rendo::PushButton>(300, 200, 80, 24);
    window->Show();
    activate(window);
    moveTo(QPoint(5, 5));
    moveTo(QPoint(30, 25));
    moveTo(QPoint(40, 45));
    moveTo(QPoint(5, 5));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "enter");
    EXPECT_NE(std::find(log.begin(), log.end(), "move 20,25"), log.end());
    EXPECT_EQ(log.back(), "exit");
    clickAt(window, QPoint(60, 30));
    field->SetFocus();
    EXPECT_EQ(focus, (std::vector<std::string> { "got", "lost" }));
}

TEST_F(ListboxViewTest, TextMovesByAlignmentOffsetsAndTheTrianglesRoom) {
    list->AddFolder("Folder");
    addRows(2);
    std::map<std::int64_t, int> textX;
    list->CellTextPaint = [&](Ref<Graphics>, std::int64_t row, std::int64_t, int x, int) {
        textX[row] = x;
        return true;
    };
    std::vector<std::string> triangles;
    list->DisclosureWidgetPaint = [&](Ref<Graphics>, std::int64_t row, int& x, int& y, int& width,
                                      int& height) {
        triangles.push_back(std::to_string(row) + ": " + std::to_string(x) + "," + std::to_string(y) + " " +
                            std::to_string(width) + "x" + std::to_string(height));
        x += 10;
        return false;
    };
    list->setColumnAlignmentOffsetAt(0, 14);
    list->setCellAlignmentOffsetAt(1, 0, 30);
    window->Show();
    renderWindow(window);
    EXPECT_EQ(textX, (std::map<std::int64_t, int> { { 0, 18 }, { 1, 34 }, { 2, 18 } }));
    EXPECT_TRUE(triangles.empty()) << "no triangles while rows do not expand";
    EXPECT_EQ(list->CellAlignmentOffsetAt(2, 0), 14);
    EXPECT_THROW(list->setColumnAlignmentOffsetAt(1, 3), rendo::OutOfBoundsException);

    list->setAllowExpandableRows(true);
    renderWindow(window);
    EXPECT_EQ(textX[0], 33);
    EXPECT_EQ(textX[1], 49);
    ASSERT_FALSE(triangles.empty());
    EXPECT_EQ(triangles.back(), "0: 2,4 11x11");

    // A press where the triangle was drawn (moved 10 points right) expands the folder.
    list->ExpandRow = [this](std::int64_t row) { log.push_back("expand " + std::to_string(row)); };
    activate(window);
    clickAt(window, QPoint(20 + 17, 20 + 10));
    EXPECT_EQ(log, (std::vector<std::string> { "expand 0" }));
    EXPECT_TRUE(list->Expanded(0));
    EXPECT_EQ(list->ListIndex(), -1) << "the press on the triangle chooses no row";
}

// The list's view answers where its rows and cells show (unflipped, under the heading) and where
// each cell drew its text; a cell whose text is cut shows it whole as the list's tool tip while the
// pointer is over it, any other the list's own.
TEST_F(ListboxViewTest, TheViewTellsWhereRowsCellsAndTheirTextsShow) {
    const std::string cut = "A text far too long for its column";
    list->setColumnCount(2);
    list->setHasHeading(true);
    list->AddRow(std::vector<rendo::String> { "Short", cut });
    addRows(9);
    list->setTooltip("The list");
    window->Show();
    renderWindow(window);
    id view = list->nativeView();
    EXPECT_EQ(objc::send<NSInteger>(view, "numberOfRows"_sel), 10);
    EXPECT_EQ(objc::send<NSInteger>(view, "numberOfColumns"_sel), 2);
    const int first = list->Column(0)->WidthActual();
    const int second = list->Column(1)->WidthActual();
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(view, "rectOfRow:"_sel, NSInteger(1)),
                             NSMakeRect(0, 40, first + second, 20)));
    const NSRect cell = objc::send<NSRect>(view, "frameOfCellAtColumn:row:"_sel, NSInteger(1), NSInteger(0));
    EXPECT_TRUE(NSEqualRects(cell, NSMakeRect(first, 60, second, 20)));
    for (NSInteger row : { 9, 10, -1 })
        EXPECT_TRUE(NSIsEmptyRect(objc::send<NSRect>(view, "rectOfRow:"_sel, row))) << "row " << row;

    const NSRect shortText =
        objc::send<NSRect>(view, "textFrameOfCellAtColumn:row:"_sel, NSInteger(0), NSInteger(0));
    EXPECT_EQ(shortText.origin.x, 4);
    EXPECT_GT(shortText.size.width, 20);
    EXPECT_LT(shortText.size.width, first - 8);
    const NSRect cutText =
        objc::send<NSRect>(view, "textFrameOfCellAtColumn:row:"_sel, NSInteger(1), NSInteger(0));
    EXPECT_GE(cutText.origin.x, cell.origin.x);
    EXPECT_LE(cutText.origin.x + cutText.size.width, cell.origin.x + cell.size.width) << "within its cell";
    EXPECT_GT(cutText.size.width, 20);

    moveTo(QPoint(20 + first + 10, 20 + 30));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(view, "toolTip"_sel)), cut);
    moveTo(QPoint(20 + 10, 20 + 30));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(view, "toolTip"_sel)), "The list");
}

TEST_F(ListboxViewTest, ControlsLieInTheListAboveItsRows) {
    addRows(3);
    auto button = add<rendo::PushButton>(150, 45, 60, 20);
    button->setParent(list);
    EXPECT_EQ(button->Parent(), list);
    EXPECT_EQ(objc::send<id>(button->nativeView(), "superview"_sel), list->nativeView());
    EXPECT_EQ(button->Left(), 150);
    EXPECT_EQ(button->Top(), 45);
    int pressed = 0;
    button->Action = [&] { ++pressed; };
    window->Show();
    activate(window);
    clickOn(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(list->ListIndex(), -1) << "the press went to the button, not the row under it";
    EXPECT_THROW(list->setParent(list), rendo::InvalidParentException);
}

TEST_F(ListboxViewTest, ATransparentListShowsWhatLiesBehindItsRows) {
    addRows(2);
    window->Paint = [](Ref<Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    list->CellTextPaint = [](Ref<Graphics>, std::int64_t, std::int64_t, int, int) { return true; };
    list->setListIndex(1);
    list->setTransparent(true);
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(image.pixelColor(20 + 50, 28 + 20 + 10), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(20 + 50, 28 + 20 + 30), QColor(Qt::blue)) << "the chosen row still shows";
    EXPECT_FALSE(objc::send<BOOL>(list->nativeView(), "isOpaque"_sel));
}

struct SelectionLog final : rendo::Object, rendo::ListSelectionNotificationReceiver {
    void ListSelectionChanged(const Ref<Listbox>& list) override { rows.push_back(list->ListIndex()); }
    std::vector<std::int64_t> rows;
};

TEST_F(ListboxViewTest, SelectionReceiversHearEveryChangeOfTheChosenRow) {
    addRows(3);
    auto receiver = rendo::New<SelectionLog>();
    list->addListSelectionNotificationReceiver(receiver);
    list->setSelected(2, true);
    EXPECT_TRUE(list->Selected(2));
    list->setSelected(1, false);
    list->setSelected(2, false);
    list->removeListSelectionNotificationReceiver(receiver);
    list->setListIndex(0);
    EXPECT_EQ(receiver->rows, (std::vector<std::int64_t> { 2, -1 }));
    EXPECT_THROW(list->addListSelectionNotificationReceiver(rendo::New<rendo::Object>()),
                 rendo::InvalidArgumentException);
    EXPECT_THROW(list->Selected(3), rendo::OutOfBoundsException);
}

} // namespace

} // namespace kivo::test
