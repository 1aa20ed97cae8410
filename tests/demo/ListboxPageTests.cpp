// The list box comparison page: the lists' heights on every page height, the pop-ups' rows and what
// each sets on the kit's list alone, both lists' rows and the kit list's row controls after opening,
// the same expansion of a small folder in both lists, and the hover button moved by the pointer,
// faded in and out with the animation clock driven (or at once without animations); the page as
// the main window shows it is kept as a picture, and its row controls follow a resized window and a
// scrolled list.

#include "demo/mainwindow/titleLabel.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "platform/rendo/system/UnhandledException.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FirstPaint.h"
#include "tests/ui/WindowInput.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace kivo::test {

namespace {

using Alignment = VqListboxForAqua::rowControlAlignmentValues;

// Counts the times a widget is hidden: a hidden row control is shown again by the list's next paint
// of its row, which may come before the test looks.
class HideCounter final : public QObject {
public:
    explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
    int hidden = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++hidden;
        return false;
    }
};

class ListboxPageTest : public DemoPageTest {
protected:
    ListboxPageTest() {
        window->setWidth(600);
        window->setHeight(600);
        page->EmbedWithin(window, 0, 0, 600, 600);
        window->Show();
        activate(window);
        processEvents();
    }

    // Rows as "depth-indented text" of column 0.
    static std::vector<std::string> rowsOf(const rendo::Listbox& list) {
        std::vector<std::string> rows;
        for (std::int64_t row = 0; row < list.ListCount(); ++row)
            rows.push_back(std::string(std::size_t(list.RowDepthAt(row)), ' ') +
                           list.CellTextAt(row, 0).str());
        return rows;
    }

    // The pointer moves onto a row of the kit's list (heading 20, border 1, rows 24 high).
    void pointAtRow(std::int64_t row) {
        const auto& list = page->lbComparisonVq();
        moveTo(QPoint(list->Left() + 60, list->Top() + 1 + 20 + int(row) * 24 + 12));
    }
    void pointOutside() { moveTo(QPoint(5, 5)); }
    // The pointer to a point of the window's content; no paint follows (the list's paint shows
    // its row controls again).
    void moveTo(QPoint point) {
        QWidget* content = widgetOf(window->controlsView());
        QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), point));
    }
    double buttonAlpha() const {
        return objc::send<double>(objc::toId(page->actionButton()->Handle()), "alphaValue"_sel);
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageListboxDemo> page = rendo::New<pageListboxDemo>();
};

// h = (H - 20 - 20 - 84) / 2 truncated, never below 0; the second heading 20 under the first list.
TEST_F(ListboxPageTest, TheListsShareThePageHeight) {
    struct Case {
        int height;
        int listHeight;
        int secondHeadingTop;
        int kitListTop;
    };
    const Case cases[] = {
        { 601, 238, 310, 342 }, { 600, 238, 310, 342 }, { 400, 138, 210, 242 }, { 100, 0, 72, 104 }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        page->setHeight(c.height);
        EXPECT_EQ(page->lbComparisonRendo()->Top(), 52);
        EXPECT_EQ(page->lbComparisonRendo()->Height(), c.listHeight);
        EXPECT_EQ(page->tLabel(1)->Top(), c.secondHeadingTop);
        EXPECT_EQ(page->lbComparisonVq()->Top(), c.kitListTop);
        EXPECT_EQ(page->lbComparisonVq()->Height(), c.listHeight);
    }
    page->setHeight(600);
    page->setWidth(700);
    EXPECT_EQ(page->lbComparisonVq()->Width(), 419);
    EXPECT_EQ(page->lbComparisonRendo()->Width(), 419);
    EXPECT_EQ(page->Canvas1()->Left(), 451) << "the option column keeps 20 from the right edge";
}

// Every pop-up row sets its value on the kit's list; nothing reaches the framework's list.
TEST_F(ListboxPageTest, TheOptionsRestyleTheKitListAlone) {
    const auto& kit = page->lbComparisonVq();
    const auto& reference = page->lbComparisonRendo();
    struct Row {
        rendo::Ref<rendo::PopupMenu> popup;
        std::int64_t row;
        std::function<std::int64_t()> value;
        std::int64_t expected;
    };
    const auto background = [&] { return std::int64_t(kit->backgroundStyle()); };
    const auto rowStyle = [&] { return std::int64_t(kit->rowStyle()); };
    const auto scrollbar = [&] { return std::int64_t(kit->scrollbarStyle()); };
    const Row rows[] = {
        { page->bgStyle(), 0, background, 0 },        { page->bgStyle(), 2, background, 2 },
        { page->bgStyle(), 1, background, 1 },        { page->rowStyle(), 1, rowStyle, 0 },
        { page->rowStyle(), 2, rowStyle, 1 },         { page->rowStyle(), 0, rowStyle, 2 },
        { page->scrollbarSctyle(), 1, scrollbar, 0 }, { page->scrollbarSctyle(), 2, scrollbar, 1 },
        { page->scrollbarSctyle(), 3, scrollbar, 2 }, { page->scrollbarSctyle(), 0, scrollbar, 3 },
    };
    for (const Row& row : rows) {
        row.popup->setListIndex(row.row);
        EXPECT_EQ(row.value(), row.expected) << row.popup->Name().str() << " row " << row.row;
    }
    clickOn(page->CheckBox1());
    clickOn(page->CheckBox2());
    clickOn(page->CheckBox3());
    EXPECT_FALSE(kit->hasBorder());
    EXPECT_FALSE(kit->HasHeader());
    EXPECT_FALSE(kit->allowExpandableRows());
    EXPECT_TRUE(reference->HasBorder());
    EXPECT_TRUE(reference->HasHeader());
    EXPECT_TRUE(reference->AllowExpandableRows());
    EXPECT_FALSE(reference->Transparent());
    EXPECT_EQ(reference->ListCount(), 13);
}

// "Single Color" alone enables the background box and well; the tick stays, and colours go over as
// a Color or Nil, the box read whether enabled or not.
TEST_F(ListboxPageTest, TheBackgroundColourFollowsItsBoxUnderSingleColour) {
    const auto& kit = page->lbComparisonVq();
    EXPECT_FALSE(page->bgColor()->Enabled());
    page->bgStyle()->setListIndex(0);
    EXPECT_TRUE(page->bgColor()->Enabled());
    EXPECT_TRUE(page->bgColorSelector()->Enabled());
    page->bgColorSelector()->setRendoColor(rendo::RGB(200, 10, 10));
    clickOn(page->bgColor());
    ASSERT_TRUE(page->bgColor()->Value());
    EXPECT_EQ(kit->backgroundColor().ColorValue(), page->bgColorSelector()->rendoColor());
    page->bgStyle()->setListIndex(2);
    EXPECT_FALSE(page->bgColor()->Enabled());
    EXPECT_FALSE(page->bgColorSelector()->Enabled());
    EXPECT_TRUE(page->bgColor()->Value()) << "the box keeps its tick";
    page->bgColor()->setValue(false);
    EXPECT_TRUE(kit->backgroundColor().IsNull());
    page->rowCustomColor()->setValue(true);
    EXPECT_EQ(kit->selectionColor().ColorValue(), page->rowCustomColorSelector()->rendoColor());
    page->rowCustomColor()->setValue(false);
    EXPECT_TRUE(kit->selectionColor().IsNull());
    EXPECT_TRUE(objc::send<BOOL>(objc::send<id>(classNamed("NSColorPanel"), "sharedColorPanel"_sel),
                                 "showsAlpha"_sel))
        << "the shared colour panel offers opacity";
}

// A program less than three folders deep (/opt/KIVO) lists the file system's root: nothing lies
// above it.
TEST(ListboxBundleFolder, IsThreeLevelsUpOrTheRoot) {
    const struct {
        const char* executable;
        const char* folder;
    } cases[] = { { "/a/KIVO.app/Contents/MacOS/KIVO", "/a/KIVO.app" },
                  { "/usr/bin/KIVO", "/" },
                  { "/opt/KIVO", "/" },
                  { "/KIVO", "/" } };
    for (const auto& row : cases)
        EXPECT_EQ(std::filesystem::path(
                      bundleFolderOf(rendo::New<rendo::FolderItem>(row.executable))->NativePath().str()),
                  std::filesystem::path(row.folder))
            << row.executable;
}

TEST_F(ListboxPageTest, BothListsOpenWithTheSameRowsAndTheKitListWithItsRowControls) {
    const std::string bundle = rendo::App()->ExecutableFile()->Parent()->Parent()->Parent()->Name().str();
    std::vector<std::string> expected { "Checkbox test", bundle, "Inital design", "Research",
                                        "Lead designer" };
    for (const auto* list :
         { static_cast<rendo::Listbox*>(page->lbComparisonVq().get()), page->lbComparisonRendo().get() }) {
        const auto rows = rowsOf(*list);
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_EQ(std::vector(rows.begin(), rows.begin() + 5), expected);
        EXPECT_EQ(rows.back(), "Customer Support");
        EXPECT_EQ(list->CellTextAt(2, 1), "Tove Heskett");
        EXPECT_EQ(list->CellTypeAt(0, 0), rendo::Listbox::CellTypes::CheckBox);
        EXPECT_FALSE(list->CellCheckBoxValueAt(0, 0));
        EXPECT_TRUE(list->RowIsFolder(1));
        EXPECT_EQ(rendo::Cast<rendo::FolderItem>(list->RowTagAt(1))->Name().str(), bundle);
        EXPECT_NE(const_cast<rendo::Listbox*>(list)->RowImageAt(1), nullptr);
        EXPECT_EQ(list->Heading(1), "Job");
    }
    const auto& kit = page->lbComparisonVq();
    const std::pair<std::int64_t, rendo::Ref<rendo::RectControl>> controls[] = { { 0, page->actionButton() },
                                                                                 { 1, page->ProgressBar1() },
                                                                                 { 3,
                                                                                   page->ProgressWheel1() },
                                                                                 { 4, page->Rectangle1() } };
    for (const auto& [row, control] : controls) {
        EXPECT_EQ(kit->rowControl(row), control) << "row " << row;
        EXPECT_EQ(control->Parent(), kit);
    }
    EXPECT_EQ(kit->rowControlAlignment(4), Alignment::Left);
    EXPECT_EQ(kit->rowControlAlignment(0), Alignment::Right);
    EXPECT_EQ(kit->rowControl(2), nullptr);
    renderWindow(window);
    EXPECT_EQ(kit->CellAlignmentOffsetAt(4, 0), page->Rectangle1()->Width() + 4)
        << "the square's text moves right";
    EXPECT_TRUE(page->ProgressBar1()->isIndeterminate());
    EXPECT_EQ(page->ProgressBar1()->Value(), 50);
}

// The page paints the framework list's rows: the list row colour, the alternate on odd rows; the
// selected row keeps the list's selection colour.
TEST_F(ListboxPageTest, TheFrameworkListAlternatesItsRowColours) {
    page->lbComparisonRendo()->setListIndex(6);
    const QImage image = renderWindow(window);
    QWidget* list = widgetOf(page->lbComparisonRendo()->nativeView());
    const auto rowColour = [&](int row) {
        return image.pixelColor(list->mapTo(list->window(), QPoint(300, 1 + 20 + row * 24 + 3)));
    };
    EXPECT_NE(rowColour(2), rowColour(3));
    EXPECT_EQ(rowColour(2), rowColour(4));
    EXPECT_EQ(rowColour(3), rowColour(5));
    EXPECT_NE(rowColour(6), rowColour(4));
}

// A file, an empty file, a folder and a link listed alike in both lists, the link as itself; a
// collapse takes them away again.
TEST_F(ListboxPageTest, ExpandingAFolderListsItsItemsInBothLists) {
    const auto fixture = folder() / "Fixture.app";
    std::filesystem::create_directories(fixture / "Contents");
    std::ofstream(fixture / "Info.plist") << "<plist/>";
    std::ofstream(fixture / "empty");
    std::filesystem::create_symlink(fixture / "Contents", fixture / "link");
    const auto fixtureItem = rendo::New<rendo::FolderItem>(fixture.string());
    std::vector<std::string> names;
    for (const auto& child : fixtureItem->Children(false))
        names.push_back(child->Name().str());
    std::vector<std::vector<std::string>> listed;
    for (rendo::Listbox* list :
         { static_cast<rendo::Listbox*>(page->lbComparisonVq().get()), page->lbComparisonRendo().get() }) {
        list->setRowTagAt(1, fixtureItem);
        list->setExpanded(1, true);
        std::vector<std::string> rows;
        for (std::int64_t row = 2; row < 2 + std::int64_t(names.size()); ++row) {
            rows.push_back(list->CellTextAt(row, 0).str());
            EXPECT_EQ(list->RowDepthAt(row), 1);
            EXPECT_EQ(list->RowIsFolder(row), list->CellTextAt(row, 0) == "Contents") << rows.back();
            EXPECT_NE(list->RowImageAt(row), nullptr);
            EXPECT_EQ(rendo::Cast<rendo::FolderItem>(list->RowTagAt(row))->Name(), list->CellTextAt(row, 0));
        }
        EXPECT_EQ(list->CellTextAt(2 + std::int64_t(names.size()), 0), "Inital design");
        listed.push_back(rows);
        list->setExpanded(1, false);
        EXPECT_EQ(list->ListCount(), 13);
    }
    EXPECT_EQ(listed[0], names) << "in the folder's order";
    EXPECT_EQ(listed[1], names);
    EXPECT_EQ(page->lbComparisonVq()->rowControl(3), page->ProgressWheel1())
        << "the controls' rows come back";
}

struct HoverStep {
    const char* name;
    std::function<void(ListboxPageTest&)> act;
};

// The button follows the pointer to rows without a control of their own; a row with one hides it.
TEST_F(ListboxPageTest, TheHoverButtonMovesToTheEnteredRow) {
    AnimationSwitch still(false);
    window->setHeight(800);
    page->setHeight(800);
    processEvents();
    const auto& kit = page->lbComparisonVq();
    struct Case {
        std::int64_t row;
        std::int64_t controlOnRow;
        bool visible;
    };
    const Case cases[] = { { 2, 2, true }, { 3, 2, false }, { 5, 5, true }, { 1, 5, false }, { 6, 6, true } };
    for (const Case& c : cases) {
        HideCounter hides(widgetOf(page->actionButton()->nativeView()));
        pointAtRow(c.row);
        EXPECT_EQ(page->controlOnRow, c.controlOnRow) << "row " << c.row;
        EXPECT_EQ(hides.hidden > 0, !c.visible) << "row " << c.row;
        EXPECT_EQ(buttonAlpha(), 1.0) << "opaque at once without animations";
    }
    EXPECT_EQ(kit->rowControl(6), page->actionButton());
    moveTo(QPoint(kit->Left() + 60, kit->Top() + kit->Height() - 4));
    EXPECT_EQ(page->controlOnRow, 6) << "below the last row the button stays";
    pointOutside();
    EXPECT_EQ(buttonAlpha(), 0.0);
    EXPECT_TRUE(page->actionButton()->Visible());
    pointAtRow(8);
    EXPECT_EQ(buttonAlpha(), 1.0);
}

TEST_F(ListboxPageTest, TheHoverButtonFadesInAndOut) {
    AnimationSwitch animate(true);
    AnimationClock clock;
    const auto fadeTo = [&](double alpha) {
        double first = -1;
        const bool reached = runUntil([&] {
            clock.advanceBy(50);
            if (first < 0 && buttonAlpha() != 1.0 - alpha)
                first = buttonAlpha();
            return buttonAlpha() == alpha;
        });
        return std::pair { reached, first };
    };
    pointAtRow(2);
    EXPECT_EQ(buttonAlpha(), 0.0) << "the fade starts from transparent";
    const auto [shown, midway] = fadeTo(1.0);
    EXPECT_TRUE(shown);
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1.0) << "seen on its way";
    pointOutside();
    EXPECT_EQ(buttonAlpha(), 1.0);
    EXPECT_TRUE(fadeTo(0.0).first);
    EXPECT_EQ(page->controlOnRow, 2) << "leaving moves nothing";
}

// A collapse can leave the recorded row past the last one: moving from it fails quietly (the button
// hidden, the row kept) instead of reporting an error.
TEST_F(ListboxPageTest, ACollapseThatTakesTheButtonsRowAwayHidesIt) {
    AnimationSwitch still(false);
    window->setHeight(900);
    page->setHeight(900);
    processEvents();
    const auto fixture = folder() / "Small.app";
    std::filesystem::create_directories(fixture);
    for (const char* name : { "one", "two" })
        std::ofstream(fixture / name);
    const auto& kit = page->lbComparisonVq();
    kit->setRowTagAt(1, rendo::New<rendo::FolderItem>(fixture.string()));
    kit->setExpanded(1, true);
    ASSERT_EQ(kit->ListCount(), 15);
    pointAtRow(14);
    ASSERT_EQ(page->controlOnRow, 14);
    kit->setExpanded(1, false);
    int reported = 0;
    const auto previous = rendo::setUnhandledExceptionHandler([&](std::exception_ptr) { ++reported; });
    HideCounter hides(widgetOf(page->actionButton()->nativeView()));
    pointAtRow(5);
    rendo::setUnhandledExceptionHandler(previous);
    EXPECT_EQ(reported, 0);
    EXPECT_GT(hides.hidden, 0);
    EXPECT_EQ(page->controlOnRow, 14);
}

// The wheel lies over the Job column's right end: at every width the column's text of its row ends
// before the wheel (ink 3 points left of it, against the row's own background above the text).
TEST_F(ListboxPageTest, TheJobColumnsTextEndsBeforeTheRowsWheel) {
    const auto& list = page->lbComparisonVq();
    const auto& wheel = page->ProgressWheel1();
    list->setCell(3, 1, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    for (int width : { 319, 220 }) {
        list->setWidth(width);
        const QImage picture = renderWindow(window);
        ASSERT_TRUE(wheel->Visible());
        const int left = wheel->Left() - list->Left();
        const int top = wheel->Top() - list->Top();
        EXPECT_EQ(inkAgainst(picture, *widgetOf(list->nativeView()), QRect(left - 3, top + 3, 3, 10),
                             QPoint(left - 3, top - 3)),
                  0)
            << width;
    }
}

class ListboxPagePictureTest : public DemoWindowTest {};

TEST_F(ListboxPagePictureTest, TheMainWindowShowsBothListsWithTheirRowControls) {
    auto window = openWindow(true);
    window->setWidth(1000);
    window->setHeight(760);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::listboxes);
    processEvents();
    const auto page = std::dynamic_pointer_cast<pageListboxDemo>(window->currentContainer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lbComparisonVq()->ListCount(), 13);
    EXPECT_TRUE(page->ProgressWheel1()->Visible());
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "listboxes-page.png").string())));
}

// The main window on the Listboxes page, whose kit list shows its row controls.
class ListboxPageWindowTest : public DemoWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
        showPage(*window, demoPageID::listboxes);
        processEvents();
        page = std::dynamic_pointer_cast<pageListboxDemo>(window->currentContainer);
        ASSERT_NE(page, nullptr);
        for (const auto& control : controls())
            ASSERT_TRUE(control->Visible());
    }

    std::vector<rendo::Ref<rendo::RectControl>> controls() const {
        return { page->actionButton(), page->ProgressBar1(), page->ProgressWheel1(), page->Rectangle1() };
    }
    const rendo::Ref<VqListboxForAqua>& list() const { return page->lbComparisonVq(); }
    // Runs `step` and waits for the list's first paint after it; `seen` runs as that paint begins.
    bool paintAfter(const std::function<void()>& step, const std::function<void()>& seen) {
        FirstPaint paint(widgetOf(list()->nativeView()), seen);
        step();
        return runUntil([&] { return paint.hasPainted(); });
    }

    rendo::Ref<demoWindow> window = openWindow(true);
    rendo::Ref<pageListboxDemo> page;
};

// A person resizes the window by its corner (as a window manager does): the page lays the lists out
// again, and the row controls are at their rows' new places before the list paints. Qt draws them
// where they stood as the paint began, so placing them while painting drew them where they were.
TEST_F(ListboxPageWindowTest, TheRowControlsFollowTheirRowsBeforeTheResizedListPaints) {
    // From the list's right end for a right control, from its left for the square; from its top.
    const auto placesNow = [&] {
        std::vector<std::pair<int, int>> places;
        for (const auto& control : controls()) {
            const int fromLeft = control->Left() - list()->Left();
            places.emplace_back(control == page->Rectangle1() ? fromLeft : list()->Width() - fromLeft,
                                control->Top() - list()->Top());
        }
        return places;
    };
    const std::vector<std::pair<int, int>> before = placesNow();
    for (const QSize change : { QSize(120, 90), QSize(-150, -60) }) {
        const int listWidth = list()->Width();
        const int listTop = list()->Top();
        std::vector<std::pair<int, int>> asPainted;
        ASSERT_TRUE(paintAfter([&] { ASSERT_TRUE(resizeWindow(window, qtWindow(window)->size() + change)); },
                               [&] { asPainted = placesNow(); }));
        ASSERT_NE(list()->Width(), listWidth);
        ASSERT_NE(list()->Top(), listTop);
        EXPECT_EQ(asPainted, before) << "after a change of width " << change.width();
    }
}

// A person scrolls the list, by the arrow keys taking the selection past its last shown row and by
// the wheel: as the list's first paint after the scroll begins, a control whose row stays in sight
// is already one row height up per row scrolled, and one whose row left the sight is hidden.
TEST_F(ListboxPageWindowTest, TheRowControlsFollowTheirRowsBeforeTheScrolledListPaints) {
    const QRectF listInContent = viewInContent(window, list()->nativeView());
    clickAt(window, (listInContent.topLeft() + QPointF(100, 1 + 20 + 2 * 24 + 12)).toPoint());
    ASSERT_EQ(list()->ListIndex(), 2);
    // Each control's top from the list's, none while hidden.
    const auto placesNow = [&] {
        std::vector<std::optional<int>> places;
        for (const auto& control : controls())
            places.push_back(control->Visible() ? std::optional(control->Top() - list()->Top())
                                                : std::nullopt);
        return places;
    };
    const auto rowOf = [&](const rendo::Ref<rendo::RectControl>& control) {
        std::int64_t row = 0;
        while (row < list()->ListCount() && list()->rowControl(row) != control)
            ++row;
        return row;
    };
    // Runs `step`; when it scrolled the list, checks the places the list's first paint began with.
    const auto scrolledBy = [&](const std::function<void()>& step) {
        const std::int64_t from = list()->scrollPosition();
        const std::vector<std::optional<int>> before = placesNow();
        std::vector<std::optional<int>> asPainted;
        EXPECT_TRUE(paintAfter(step, [&] { asPainted = placesNow(); }));
        const std::int64_t to = list()->scrollPosition();
        std::vector<std::optional<int>> expected = before;
        for (std::size_t index = 0; index < expected.size(); ++index)
            if (expected[index] && rowOf(controls()[index]) < to)
                expected[index].reset();
            else if (expected[index])
                *expected[index] -= int(to - from) * int(list()->RowHeight());
        EXPECT_EQ(asPainted, expected) << "scrolled from row " << from << " to " << to;
        return to != from;
    };
    while (!scrolledBy([&] { press(window, Qt::Key_Down); }))
        ASSERT_LT(list()->ListIndex(), list()->ListCount() - 1) << "the keys never scrolled the list";
    ASSERT_TRUE(scrolledBy([&] { turnWheelAt(window, listInContent.center().toPoint(), 1); }));
}

} // namespace

} // namespace kivo::test
