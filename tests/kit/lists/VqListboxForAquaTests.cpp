// The aqua list box as a class: row tags kept across row-control changes and the refusals, the
// pointer and focus events in order, the inset and expandable offsets, the hide timer of the overlay
// scroll bars, and a Close that leaves nothing in the window.

#include "tests/kit/lists/AquaListTest.h"

#include "kit/native/NSScroller.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/ui/controls/PushButton.h"

namespace kivo::test {

namespace {

using Alignment = VqListboxForAqua::rowControlAlignmentValues;
using rendo::Variant;

std::string describeTag(const Variant& tag) {
    if (tag.IsNull())
        return "Nil";
    auto pair = rendo::Cast<rendo::Pair>(tag);
    const Variant& left = pair->Left();
    return "(" + (left.IsNull() ? std::string("Nil") : left.StringValue().str()) + ", " +
           (pair->Right().IsNull() ? "Nil" : "control") + ")";
}

TEST_F(AquaListTest, RowTagsSurviveEveryRowControlChange) {
    addRows(5);
    auto button = placeControl<rendo::PushButton>(window, 0, 0, 30, 16);
    auto frameworkTag = [&](std::int64_t row) { return describeTag(list->rendo::Listbox::RowTagAt(row)); };
    struct Step {
        const char* name;
        std::function<void()> change;
        std::int64_t row;
        const char* tag;
        const char* stored;
        bool hasControl;
    };
    const Step steps[] = {
        { "never set", [] {}, 0, "", "Nil", false },
        { "a text", [&] { list->setRowTag(0, "a"); }, 0, "a", "(a, Nil)", false },
        { "a control added", [&] { list->rowControlAdd(0, button, Alignment::Right); }, 0, "a",
          "(a, control)", true },
        { "the tag replaced", [&] { list->setRowTagAt(0, "b"); }, 0, "b", "(b, control)", true },
        { "the tag cleared", [&] { list->setRowTag(0, Variant()); }, 0, "", "(Nil, control)", true },
        { "moved away", [&] { list->rowControlMoveToRow(0, 2); }, 0, "", "(Nil, Nil)", false },
        { "moved to", [] {}, 2, "", "(Nil, control)", true },
        { "removed", [&] { list->rowControlRemove(2); }, 2, "", "(Nil, Nil)", false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(list->RowTag(step.row).IsNull() ? "" : list->RowTag(step.row).StringValue().str(),
                  step.tag);
        EXPECT_EQ(frameworkTag(step.row), step.stored);
        EXPECT_EQ(list->rowControl(step.row) == button, step.hasControl);
    }
    EXPECT_FALSE(button->Visible()) << "a removed control stays in the list, hidden";
    EXPECT_EQ(button->Parent(), list);
    EXPECT_EQ(list->rowControlAlignment(2), Alignment::Left) << "no control reads as left";
}

TEST_F(AquaListTest, RowControlRefusalsChangeNothing) {
    addRows(5);
    auto button = placeControl<rendo::PushButton>(window, 0, 0, 30, 16);
    auto other = placeControl<rendo::PushButton>(window, 0, 0, 30, 16);
    list->rowControlAdd(2, button, Alignment::Right);
    list->rowControlAdd(4, other, Alignment::Left);
    auto message = [](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const rendo::InvalidParentException& error) {
            return error.Message().str();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { list->rowControlAdd(2, other, Alignment::Left); }),
              "Row 2 already has a control");
    EXPECT_EQ(message([&] { list->rowControlMoveToRow(1, 3); }), "Row 1 doesn't have a control");
    EXPECT_EQ(message([&] { list->rowControlMoveToRow(2, 4); }), "Row 4 already has a control");
    EXPECT_EQ(list->rowControl(2), button);
    EXPECT_EQ(list->rowControlAlignment(2), Alignment::Right);
    EXPECT_EQ(list->rowControl(4), other);
    EXPECT_THROW(list->rowControlRemove(1), rendo::NilObjectException);
    EXPECT_THROW(list->rowControlAdd(1, nullptr, Alignment::Left), rendo::NilObjectException);
}

// Within one row only mouseMove; a new row, below the rows (-1) and leaving, in the documented order.
TEST_F(AquaListTest, PointerEventsComeInOrder) {
    addRows(3);
    list->MouseEnter = [this] { log.push_back("enter"); };
    list->MouseMove = [this](int, int) { log.push_back("move"); };
    list->MouseExit = [this] { log.push_back("exit"); };
    list->mouseEnteredRow = [this](std::int64_t row) { log.push_back("entered " + std::to_string(row)); };
    list->mouseExitedRow = [this](std::int64_t row) { log.push_back("exited " + std::to_string(row)); };
    show();
    struct Case {
        QPoint at;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        { { 70, 25 }, { "enter", "move", "entered 0" } },
        { { 80, 30 }, { "move" } },
        { { 70, 45 }, { "move", "exited 0", "entered 1" } },
        { { 70, 100 }, { "move", "exited 1", "entered -1" } },
        { { 5, 5 }, { "exit" } },
        { { 70, 65 }, { "enter", "move", "entered 2" } },
        { { 5, 5 }, { "exit", "exited 2" } },
    };
    for (const Case& c : cases) {
        log.clear();
        moveTo(c.at);
        EXPECT_EQ(log, c.raised) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(AquaListTest, FocusRepaintsTheSelectionThenTellsTheOwner) {
    addRows(3);
    list->setListIndex(1);
    auto button = placeControl<rendo::PushButton>(window, 300, 200, 60, 24);
    list->GotFocus = [this] { log.push_back("gotFocus"); };
    list->LostFocus = [this] { log.push_back("lostFocus"); };
    show();
    activate(window);
    list->SetFocus();
    renderWindow(window);
    const id selectionBox = list->rowBoxesForTesting()[1];
    EXPECT_EQ(fillOf(selectionBox),
              KIVO::rendoColorFromNSColor(AppKit::NSColor_selectedContentBackgroundColor()));
    button->SetFocus();
    renderWindow(window);
    EXPECT_EQ(fillOf(selectionBox),
              KIVO::rendoColorFromNSColor(AppKit::NSColor_unemphasizedSelectedContentBackgroundColor()));
    EXPECT_EQ(log, (std::vector<std::string> { "gotFocus", "lostFocus" }));
}

// The triangle goes where it is drawn, and a click takes it there: at its middle the click expands
// the folder, where the other row style would put it the click only selects.
TEST_F(AquaListTest, InsetRowsIndentTextUnlessTheyExpandThenTheTriangleMoves) {
    list->AddFolder("Folder");
    show();
    struct Case {
        const char* name;
        VqListboxForAqua::rowStyleValues style;
        bool bigSur;
        bool expandable;
        int columnOffset;
        int triangleX;
        double inset;
    };
    using Style = VqListboxForAqua::rowStyleValues;
    const Case cases[] = {
        { "wide", Style::Wide, true, false, 0, 2, 0 },
        { "inset", Style::Inset, true, false, 14, 12, 10 },
        { "inset, expandable", Style::Inset, true, true, 0, 12, 10 },
        { "automatic on 11", Style::Automatic, true, false, 14, 12, 10 },
        { "automatic on 10.15", Style::Automatic, false, false, 0, 2, 0 },
        { "wide, expandable", Style::Wide, true, true, 0, 2, 0 },
    };
    // The middles of the triangle as drawn in each style, 10 points apart.
    const int wideMiddle = 2 + 5;
    const int insetMiddle = 12 + 5;
    const int folderMiddleY = 20 + 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KIVO::operatingSystemisAtLeastBigSur = c.bigSur;
        list->setRowStyle(c.style);
        list->setAllowExpandableRows(c.expandable);
        EXPECT_EQ(list->rowStyle(), c.style);
        EXPECT_EQ(list->ColumnAlignmentOffsetAt(0), c.columnOffset);
        EXPECT_EQ(list->insetValue(), c.inset);

        list->setAllowExpandableRows(true);
        renderWindow(window);
        const int otherMiddle = c.triangleX + 5 == wideMiddle ? insetMiddle : wideMiddle;
        clickAt(window, QPoint(20 + otherMiddle, folderMiddleY));
        EXPECT_FALSE(list->Expanded(0)) << "a click beside the triangle";
        clickAt(window, QPoint(20 + c.triangleX + 5, folderMiddleY));
        EXPECT_TRUE(list->Expanded(0)) << "a click on the triangle";
        list->setExpanded(0, false);
    }
}

// The fade falls due 2000 ms after the last flash; the pointer entering cancels it, a held button
// postpones it.
TEST_F(AquaListTest, OverlayScrollBarsFadeAfterTheHideTimer) {
    addRows(30);
    list->setScrollbarStyle(VqListboxForAqua::ScrollerStyle::Overlay);
    show();
    const id scroller = scrollerView();
    auto timer = list->hideTimerForTesting();
    ASSERT_TRUE(timer) << "opening flashes the scroll bars";
    EXPECT_EQ(timer->Period(), 2000);
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Multiple);
    EXPECT_EQ(objc::send<double>(scroller, "alphaValue"_sel), 1.0);

    list->scrollbarsFlash();
    EXPECT_EQ(list->hideTimerForTesting(), timer) << "a second flash restarts the same countdown";
    rendo::System::setMouseDownForTesting(true);
    timer->elapseForTesting();
    EXPECT_EQ(list->hideTimerForTesting(), timer);
    EXPECT_EQ(objc::send<double>(scroller, "alphaValue"_sel), 1.0);
    rendo::System::setMouseDownForTesting(false);
    timer->elapseForTesting();
    EXPECT_FALSE(list->hideTimerForTesting());
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Off);
    EXPECT_TRUE(runUntil([&] { return objc::send<double>(scroller, "alphaValue"_sel) == 0.0; }));

    list->setScrollPosition(3);
    EXPECT_EQ(objc::send<double>(scroller, "alphaValue"_sel), 1.0);
    ASSERT_TRUE(list->hideTimerForTesting());
    // The paint after the scroll flashes again.
    renderWindow(window);
    moveTo(QPoint(60, 40));
    EXPECT_FALSE(list->hideTimerForTesting()) << "entering cancels the fade";
    moveTo(QPoint(5, 5));
    EXPECT_TRUE(list->hideTimerForTesting()) << "leaving starts a new countdown";

    moveTo(QPoint(60, 40));
    list->setScrollbarStyle(VqListboxForAqua::ScrollerStyle::Legacy);
    list->scrollbarsFlash();
    EXPECT_FALSE(list->hideTimerForTesting()) << "legacy scroll bars do not fade";
    list->setVisible(false);
    EXPECT_TRUE(objc::send<BOOL>(list->backgroundBoxForTesting(), "isHidden"_sel));
}

TEST_F(AquaListTest, ClosingLeavesNothingInTheWindow) {
    addRows(8);
    list->setScrollbarStyle(VqListboxForAqua::ScrollerStyle::Overlay);
    show();
    id box = objc_retain(list->backgroundBoxForTesting());
    id row = objc_retain(list->rowBoxesForTesting().front());
    id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
    ASSERT_EQ(objc::send<id>(box, "superview"_sel), objc::send<id>(list->nativeView(), "superview"_sel));
    ASSERT_NE(content, nil);
    auto timer = list->hideTimerForTesting();
    ASSERT_TRUE(timer);
    window->close();
    EXPECT_EQ(objc::send<id>(box, "superview"_sel), nil);
    EXPECT_EQ(objc::send<NSUInteger>(box, "retainCount"_sel), 1u) << "the list let its box go";
    EXPECT_EQ(objc::send<NSUInteger>(row, "retainCount"_sel), 1u);
    EXPECT_FALSE(list->backgroundBoxForTesting());
    EXPECT_TRUE(list->rowBoxesForTesting().empty());
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Off);
    EXPECT_FALSE(list->hideTimerForTesting());
    EXPECT_FALSE(KIVO::NSScroller::forwardingMapForTesting()->lookup(list->verticalScrollBar()->Handle()));
    objc_release(row);
    objc_release(box);
}

} // namespace

} // namespace kivo::test
