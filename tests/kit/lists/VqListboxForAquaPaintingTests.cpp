// The aqua list box's native boxes and painting: the row boxes laid out in the background box, the
// colours each row box takes, the erase before 10.14, scrollChanged once per scroll, row controls
// placed and swept, and a picture of the list.

#include "tests/kit/lists/AquaListTest.h"

#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/Rectangle.h"

namespace kivo::test {

namespace {

using Alignment = VqListboxForAqua::rowControlAlignmentValues;
using RowStyle = VqListboxForAqua::rowStyleValues;
using ScrollerStyle = VqListboxForAqua::ScrollerStyle;

std::vector<double> boxYs(const std::vector<id>& boxes) {
    std::vector<double> ys;
    for (id box : boxes)
        ys.push_back(objc::send<NSRect>(box, "frame"_sel).origin.y);
    return ys;
}

// A 100-point box of 20-point rows holds slots 0 to 6, from the top down.
TEST_F(AquaListTest, RowBoxesCoverTheBackgroundBoxFromTheTop) {
    list->setHasBorder(true);
    show();
    id background = list->backgroundBoxForTesting();
    EXPECT_TRUE(
        NSEqualRects(frameOf(background), NSMakeRect(20, frameOf(list->nativeView()).origin.y, 200, 100)));
    const std::vector<id> boxes = list->rowBoxesForTesting();
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(list->rowBackgroundCountForTesting(), 7);
    EXPECT_EQ(boxYs(boxes), (std::vector<double> { 80, 60, 40, 20, 0, -20, -40 }));
    for (id box : boxes) {
        EXPECT_EQ(objc::send<id>(box, "superview"_sel), background);
        EXPECT_TRUE(NSEqualRects(frameOf(box), NSMakeRect(0, frameOf(box).origin.y, 200, 20)));
        EXPECT_EQ(objc::send<double>(box, "cornerRadius"_sel), 0);
    }
    list->setHasBorder(false);
    EXPECT_EQ(boxYs(list->rowBoxesForTesting()), (std::vector<double> { 81, 61, 41, 21, 1, -19, -39 }));
    EXPECT_EQ(list->rowBoxesForTesting(), boxes) << "a rebuild at the same height reuses the boxes";

    struct Case {
        ScrollerStyle scrollers;
        double width;
    };
    list->setRowStyle(RowStyle::Inset);
    for (const Case& c : { Case { ScrollerStyle::Overlay, 180 }, Case { ScrollerStyle::Legacy, 165 } }) {
        list->setScrollbarStyle(c.scrollers);
        const NSRect frame = frameOf(list->rowBoxesForTesting()[2]);
        EXPECT_EQ(frame.origin.x, 10);
        EXPECT_EQ(frame.size.width, c.width);
        EXPECT_EQ(objc::send<double>(list->rowBoxesForTesting()[2], "cornerRadius"_sel), 6);
    }
}

// From 100 to 60 points: slots 4 to 6 go (released, the list owned them) and slot 4 is made anew.
TEST_F(AquaListTest, AShorterListDropsAndReleasesItsLowerBoxes) {
    list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Transparent);
    show();
    std::vector<id> dropped;
    for (std::size_t slot = 4; slot < 7; ++slot)
        dropped.push_back(objc_retain(list->rowBoxesForTesting()[slot]));
    list->setHeight(61);
    renderWindow(window);
    ASSERT_EQ(list->rowBoxesForTesting().size(), 5u);
    EXPECT_EQ(list->rowBackgroundCountForTesting(), 5);
    for (id box : dropped) {
        EXPECT_EQ(objc::send<id>(box, "superview"_sel), nil);
        EXPECT_EQ(objc::send<NSUInteger>(box, "retainCount"_sel), 1u);
        EXPECT_NE(list->rowBoxesForTesting()[4], box);
        objc_release(box);
    }
    EXPECT_EQ(objc::send<id>(list->rowBoxesForTesting()[4], "fillColor"_sel), nil)
        << "a transparent list's new boxes have no fill";
}

// Selected rows by focus, activity and enabling; others by style, by their absolute row.
TEST_F(AquaListTest, RowBoxesTakeTheColourOfTheirRow) {
    addRows(10);
    list->setListIndex(1);
    auto other = makeFrameworkWindow();
    show();
    activate(window);
    list->SetFocus();
    const rendo::Color focused =
        KIVO::rendoColorFromNSColor(AppKit::NSColor_selectedContentBackgroundColor());
    const rendo::Color unemphasized =
        KIVO::rendoColorFromNSColor(AppKit::NSColor_unemphasizedSelectedContentBackgroundColor());
    const rendo::Color none = rendo::RGB(0, 0, 0, 255);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<rendo::Color> expected;
    };
    const Case cases[] = {
        { "single colour by default", [] {}, { alternating(0), focused, alternating(0), alternating(0) } },
        { "alternating",
          [&] { list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating); },
          { alternating(0), focused, alternating(0), alternating(1), alternating(0), alternating(1) } },
        { "scrolled by one row",
          [&] { list->setScrollPosition(1); },
          { focused, alternating(0), alternating(1), alternating(0), alternating(1), alternating(0) } },
        { "disabled", [&] { list->setEnabled(false); }, { unemphasized } },
        { "enabled in an inactive window",
          [&] { list->setEnabled(true), other->Show(), activate(other); },
          { unemphasized } },
        { "a colour of its own",
          [&] {
              list->setScrollPosition(0);
              list->setBackgroundColor(rendo::RGB(255, 0, 0));
              list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Single);
          },
          { rendo::RGB(255, 0, 0), unemphasized, rendo::RGB(255, 0, 0) } },
        { "transparent",
          [&] { list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Transparent); },
          { none, unemphasized, none } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        renderWindow(window);
        const std::vector<id>& boxes = list->rowBoxesForTesting();
        for (std::size_t slot = 0; slot < c.expected.size(); ++slot)
            EXPECT_EQ(fillOf(boxes[slot]), c.expected[slot]) << "slot " << slot;
    }
}

// Before 10.14 each cell is filled with the clear colour in the list view's upward coordinates, offset
// by the border and the heading less 1 point; a visible clear colour shows where.
TEST_F(AquaListTest, BeforeMojaveCellsAreErasedInTheViewsCoordinates) {
    KIVO::operatingSystemisAtLeastMojave = false;
    cocoa::setReportedOSVersion(10, 13, 0);
    ReplacedMethod visibleClear(
        "NSColor", "clearColor",
        [](id self, SEL) {
            return objc::send<id>(self, "colorWithCalibratedRed:green:blue:alpha:"_sel, 1.0, 0.0, 0.0, 1.0);
        },
        "@@:", true);
    addRows(2);
    list->setHasBorder(true);
    list->setHasHeader(true);
    list->CellTextPaint = [](rendo::Ref<rendo::Graphics>, std::int64_t, std::int64_t, int, int) {
        return true;
    };
    const QImage image = show();
    auto at = [&](int x, int y) { return image.pixelColor(20 + x, 28 + 20 + y); };
    EXPECT_EQ(at(50, 30), QColor(Qt::red));
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    EXPECT_NE(at(50, 10), QColor(Qt::red)) << "the heading stays";
    EXPECT_NE(at(0, 30), QColor(Qt::red)) << "the border stays";
}

TEST_F(AquaListTest, ScrollChangedOncePerScrollNotAtTheFirstPaint) {
    addRows(20);
    int changes = 0;
    list->scrollChanged = [&] { ++changes; };
    show();
    EXPECT_EQ(changes, 0);
    list->setScrollPosition(1);
    renderWindow(window);
    renderWindow(window);
    EXPECT_EQ(changes, 1);
    list->setScrollPosition(0);
    renderWindow(window);
    EXPECT_EQ(changes, 2);
}

struct Placement {
    const char* name;
    RowStyle style;
    ScrollerStyle scrollers;
    bool expandable;
    bool border;
    Alignment alignment;
    int left;
};

// Left controls: 4, 18 (inset) or 19 (expandable) points in, 1 more with a border; right controls
// end 12 + 2b + i + s points from the list's right edge.
TEST_F(AquaListTest, RowControlsSitAtEitherEndCentredInTheirRow) {
    addRows(3);
    list->setRowHeight(24);
    show();
    const Placement cases[] = {
        { "wide", RowStyle::Wide, ScrollerStyle::Overlay, false, false, Alignment::Left, 4 },
        { "wide, border", RowStyle::Wide, ScrollerStyle::Overlay, false, true, Alignment::Left, 5 },
        { "inset", RowStyle::Inset, ScrollerStyle::Overlay, false, false, Alignment::Left, 18 },
        { "wide, expandable", RowStyle::Wide, ScrollerStyle::Overlay, true, false, Alignment::Left, 19 },
        { "inset, expandable", RowStyle::Inset, ScrollerStyle::Overlay, true, false, Alignment::Left, 19 },
        { "right, wide, overlay", RowStyle::Wide, ScrollerStyle::Overlay, false, false, Alignment::Right,
          200 - 12 - 30 },
        { "right, inset, legacy", RowStyle::Inset, ScrollerStyle::Legacy, false, false, Alignment::Right,
          200 - 42 - 30 },
        { "right, inset, legacy, border", RowStyle::Inset, ScrollerStyle::Legacy, false, true,
          Alignment::Right, 200 - 44 - 30 },
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        list->setRowStyle(c.style);
        list->setScrollbarStyle(c.scrollers);
        list->setAllowExpandableRows(c.expandable);
        list->setHasBorder(c.border);
        auto control = placeControl<rendo::Rectangle>(window, 0, 0, 30, 17);
        list->rowControlAdd(1, control, c.alignment);
        EXPECT_EQ(control->Left() - list->Left(), c.left);
        EXPECT_EQ(control->Top() - list->Top(), (c.border ? 1 : 0) + 24 + 3);
        EXPECT_TRUE(control->Visible());
        EXPECT_EQ(list->CellAlignmentOffsetAt(1, 0),
                  list->ColumnAlignmentOffsetAt(0) + (c.alignment == Alignment::Left ? 34 : 0));
        list->rowControlRemove(1);
        EXPECT_FALSE(control->Visible());
    }
    list->setHasBorder(false);
    auto taller = placeControl<rendo::Rectangle>(window, 0, 0, 30, 20);
    list->rowControlAdd(0, taller, Alignment::Right);
    EXPECT_EQ(taller->Top() - list->Top(), 2);
    list->rowControlMoveToRow(0, 2);
    EXPECT_EQ(taller->Top() - list->Top(), 2 * 24 + 2);
    EXPECT_EQ(list->rowControlAlignment(2), Alignment::Right);
}

// Scrolling a row out of view hides its control; painting it again shows it; expanding any row
// hides them all.
TEST_F(AquaListTest, ControlsOfRowsOutOfViewAreSweptAway) {
    addRows(20);
    list->AddFolder("Folder");
    auto button = placeControl<rendo::PushButton>(window, 0, 0, 30, 16);
    list->rowControlAdd(1, button, Alignment::Right);
    int cells = 0;
    list->cellBackgroundPainta = [&](rendo::Ref<rendo::Graphics>, std::int64_t, std::int64_t) {
        ++cells;
        return false;
    };
    show();
    EXPECT_TRUE(button->Visible());
    processEvents();
    const int settled = cells;
    for (int round = 0; round < 3; ++round)
        processEvents();
    EXPECT_EQ(cells, settled) << "colouring the row boxes and placing the control ask for no further paint";
    list->setScrollPosition(5);
    renderWindow(window);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(list->visibleControlCountForTesting(), 0u);
    list->setScrollPosition(0);
    renderWindow(window);
    EXPECT_TRUE(button->Visible());
    EXPECT_EQ(list->visibleControlCountForTesting(), 1u);
    list->ExpandRow = [this](std::int64_t row) { log.push_back("expandRow " + std::to_string(row)); };
    list->setExpanded(20, true);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(list->visibleControlCountForTesting(), 0u);
    EXPECT_EQ(log, std::vector<std::string> { "expandRow 20" });
}

// The picture: rounded inset rows alternating down to the bottom, the chosen row in the focus
// colour, the overlay scroll bar shown after a scroll, and a button in the row under the pointer.
TEST_F(AquaListTest, APictureOfTheList) {
    list->setHeight(200);
    list->setWidth(240);
    for (int row = 0; row < 30; ++row)
        list->AddRow("Item " + std::to_string(row));
    list->setRowStyle(RowStyle::Automatic);
    list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
    list->setScrollbarStyle(ScrollerStyle::Overlay);
    auto button = placeControl<rendo::PushButton>(window, 0, 0, 50, 16);
    button->setCaption("Info");
    list->mouseEnteredRow = [&](std::int64_t row) {
        if (row < 0)
            return;
        if (auto shown = list->rowControl(row); !shown) {
            for (std::int64_t held = 0; held < list->ListCount(); ++held)
                if (list->rowControl(held))
                    return list->rowControlMoveToRow(held, row);
            list->rowControlAdd(row, button, Alignment::Right);
        }
    };
    show();
    activate(window);
    list->SetFocus();
    list->setListIndex(2);
    list->setScrollPosition(1);
    moveTo(QPoint(80, 20 + 5 * 20 + 8));
    const QImage image = renderWindow(window);
    const char* wanted = std::getenv("KIVO_AQUA_LIST_PICTURE");
    image.save(wanted ? QString(wanted) : QString::fromStdString((folder() / "aqua-list.png").string()));
    EXPECT_EQ(list->rowControl(6), button);
    EXPECT_TRUE(button->Visible());
    EXPECT_EQ(objc::send<double>(scrollerView(), "alphaValue"_sel), 1.0);
    EXPECT_EQ(image.pixelColor(20 + 5, 28 + 20 + 25), image.pixelColor(20 + 5, 28 + 20 + 150))
        << "the inset leaves the list's edge to the window";
}

} // namespace

} // namespace kivo::test
