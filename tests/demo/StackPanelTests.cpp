// The stack-view demo page driven through the main window: its rows, its option controls clicked and
// chosen as a person does, the buttons adding rows that take typed text, and the partial toolbar
// following the information rows' scrolling. Pictures of the panel pages are kept for a look.

#include "bridge/core/OSVersionFlags.h"
#include "demo/mainwindow/titleLabel.h"
#include "demo/pages/information/rpxCertificateRow.h"
#include "demo/pages/information/rpxHeaderRow.h"
#include "demo/pages/information/simpleRowEditableText.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QWheelEvent>

#include <utility>

namespace kivo::test {
namespace {

using Style = VqStackView::VqStackViewStyleValue;
using Kind = VqStackView::VqStackViewAnimationValue;

class StackPanelTest : public DemoWindowTest {
protected:
    StackPanelTest() {
        showPage(*window, demoPageID::stackViews);
        EXPECT_TRUE(activateAndWait(objc::toId(window->Handle())));
    }
    ~StackPanelTest() override { KIVO::operatingSystemisAtLeastBigSur = m_bigSur; }

    const rendo::Ref<VqStackView>& stack() const { return window->VqStackView2(); }
    const rendo::Ref<rendo::PushButton>& insertRowButton() const {
        return demoWindowTesting::svInsertRow(*window);
    }
    const rendo::Ref<rendo::PushButton>& appendRowButton() const {
        return demoWindowTesting::svAppendRow(*window);
    }

    // Opens the pop-up with a click and clicks the row in the menu that opens.
    void choose(const rendo::Ref<rendo::PopupMenu>& popup, int row) {
        clickOn(popup);
        ASSERT_TRUE(clickRowOfOpenMenu(row)) << popup->Name().str();
        processEvents();
    }

    // The editable row a button added, with the keyboard focus in its text.
    rendo::Ref<simpleRowEditableText> editableRow(std::int64_t index) const {
        return std::dynamic_pointer_cast<simpleRowEditableText>(stack()->item(index));
    }

    // A wheel turn over the information rows, in lines of their line step.
    void wheelOverInformationRows(int lines) {
        const auto& rows = window->VqStackView1();
        QWidget* content = widgetOf(window->controlsView());
        const QPoint at(rows->Left() + rows->Width() / 2, rows->Top() + 100);
        QWheelEvent event(content->mapTo(content->window(), QPointF(at)), content->mapToGlobal(QPointF(at)),
                          QPoint(), QPoint(0, -120 * lines), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
        processEvents();
    }

    double toolbarAlpha() const {
        return objc::send<double>(window->partialToolie()->nativeView(), "alphaValue"_sel);
    }

    rendo::Ref<demoWindow> window = openWindow(true);

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

// The header and ten certificate rows share their images; each pop-up carries the values it passes
// on, and the replay menu is a pull-down showing its title.
TEST_F(StackPanelTest, ThePanelOpensWithTheCertificateRowsAndTaggedPopups) {
    ASSERT_EQ(stack()->count, 11);
    auto header = std::dynamic_pointer_cast<rpxHeaderRow>(stack()->item(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->captionLabel()->Text(), "Certificates");
    auto first = std::dynamic_pointer_cast<rpxCertificateRow>(stack()->item(1));
    ASSERT_TRUE(first);
    for (std::int64_t n = 0; n < 10; ++n) {
        auto row = std::dynamic_pointer_cast<rpxCertificateRow>(stack()->item(n + 1));
        ASSERT_TRUE(row) << n;
        EXPECT_EQ(row->identifier, "svdemoItem" + std::to_string(n));
        EXPECT_EQ(row->iconFullColor(), first->iconFullColor());
    }
    EXPECT_TRUE(stack()->drawsBorder());
    EXPECT_EQ(stack()->backgroundStyle(), Style::alternatingRows);

    const struct {
        const rendo::Ref<rendo::PopupMenu>& popup;
        std::vector<rendo::Variant> tags;
    } popups[] = {
        { window->SVBackground(), { std::int64_t(1), std::int64_t(0), std::int64_t(2) } },
        { window->SVAnimationTiming(),
          { rendo::String("default"), rendo::String("linear"), rendo::String("easeOut"),
            rendo::String("easeIn"), rendo::String("easeInEaseOut"),
            rendo::String("VqAnimationTimingEaseOutBack") } },
        { window->SVAnimation(),
          { rendo::Variant(), rendo::Variant(), std::int64_t(0), std::int64_t(1), std::int64_t(2),
            std::int64_t(3), std::int64_t(4) } },
        { window->SVInsertAnimation(),
          { std::int64_t(0), std::int64_t(1), std::int64_t(2), std::int64_t(3), std::int64_t(4),
            std::int64_t(5) } },
    };
    for (const auto& [popup, tags] : popups) {
        ASSERT_EQ(popup->ListCount(), std::int64_t(tags.size())) << popup->Name().str();
        for (std::size_t row = 0; row < tags.size(); ++row)
            EXPECT_EQ(popup->RowTag(std::int64_t(row)), tags[row]) << popup->Name().str() << " row " << row;
    }
    EXPECT_TRUE(window->SVAnimation()->pullsDown());
    EXPECT_EQ(window->SVAnimation()->Text(), "Animate contents");
}

// The rows are made once, however often the page is shown.
TEST_F(StackPanelTest, ShowingThePageAgainKeepsItsRows) {
    showPage(*window, demoPageID::splashScreen);
    showPage(*window, demoPageID::stackViews);
    EXPECT_EQ(stack()->count, 11);
}

// At the designed size the demo's controls are where they were designed, below the chrome, and no bar
// shows; in a smaller window they keep their frames and the page scrolls instead, by the wheel, and
// shown again it starts at its top left.
TEST_F(StackPanelTest, ThePageKeepsItsDesignedFramesAndScrollsInASmallerWindow) {
    const auto frame = [](const auto& control) {
        return std::array { control->Left(), control->Top(), control->Width(), control->Height() };
    };
    const auto& bars = window->stackViewPanel().svScroller();
    window->setWidth(800);
    window->setHeight(600);
    EXPECT_EQ(frame(stack()), (std::array { 251, 76, 300, 504 }));
    EXPECT_EQ(frame(window->SVBorder()), (std::array { 572, 76, 208, 20 }));
    EXPECT_EQ(frame(window->SVInsertAnimation()), (std::array { 674, 292, 106, 20 }));
    EXPECT_FALSE(bars->vScrollbar()->Visible());
    EXPECT_FALSE(bars->hScrollBar()->Visible());

    window->setWidth(500);
    window->setHeight(400);
    EXPECT_EQ(frame(stack()), (std::array { 251, 76, 300, 504 })) << "the stack view keeps its frame";
    EXPECT_EQ(frame(window->SVBorder()), (std::array { 572, 76, 208, 20 })) << "beside it, not over it";
    ASSERT_TRUE(bars->vScrollbar()->Visible());
    ASSERT_TRUE(bars->hScrollBar()->Visible());
    QWidget* content = widgetOf(window->controlsView());
    const QPoint besideTheStackView(pagePanel(*window)->Left() + 10, 200);
    QWheelEvent notch(content->mapTo(content->window(), QPointF(besideTheStackView)),
                      content->mapToGlobal(QPointF(besideTheStackView)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qtWindow(window), &notch);
    processEvents();
    const int scrolled = int(bars->vScrollbar()->value());
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(stack()->Top(), 76 - scrolled) << "the content moves with the bar";

    showPage(*window, demoPageID::splashScreen);
    showPage(*window, demoPageID::stackViews);
    EXPECT_EQ(bars->vScrollbar()->value(), 0);
    EXPECT_EQ(stack()->Top(), 76);
}

// A row chosen in a pop-up reaches the stack view; "Normal" is style 1, "Alternating Rows" style 0.
TEST_F(StackPanelTest, ChoosingARowSetsTheStackView) {
    const struct {
        const rendo::Ref<rendo::PopupMenu>& popup;
        int row;
        std::function<bool(const VqStackView&)> holds;
        const char* what;
    } cases[] = {
        { window->SVBackground(), 0,
          [](const VqStackView& s) { return s.backgroundStyle() == Style::normal; }, "Normal" },
        { window->SVBackground(), 2,
          [](const VqStackView& s) { return s.backgroundStyle() == Style::transparent; }, "Transparent" },
        { window->SVBackground(), 1,
          [](const VqStackView& s) { return s.backgroundStyle() == Style::alternatingRows; },
          "Alternating Rows" },
        { window->SVAnimationTiming(), 2,
          [](const VqStackView& s) { return s.animationTimingFunction == "easeOut"; }, "Ease Out" },
        { window->SVAnimationTiming(), 3,
          [](const VqStackView& s) { return s.animationTimingFunction == "easeIn"; }, "Ease In" },
        { window->SVInsertAnimation(), 5,
          [](const VqStackView& s) { return s.animationInsert == Kind::none; }, "None" },
        { window->SVInsertAnimation(), 1,
          [](const VqStackView& s) { return s.animationInsert == Kind::throwUp; }, "Throw up" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.popup, c.row);
        EXPECT_EQ(c.popup->ListIndex(), c.row);
        EXPECT_TRUE(c.holds(*stack()));
    }
}

// "Use Animation" switches the stack view's animation and the replay menu together; "Draws Border"
// the border.
TEST_F(StackPanelTest, TheCheckBoxesSwitchAnimationAndBorder) {
    clickOn(window->SVAnimates());
    EXPECT_FALSE(stack()->animationShouldUse);
    EXPECT_FALSE(window->SVAnimation()->Enabled());
    clickOn(window->SVAnimation());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a disabled pull-down opens no menu";
    clickOn(appendRowButton());
    EXPECT_EQ(stack()->animating, "") << "rows arrive without animation";

    clickOn(window->SVAnimates());
    EXPECT_TRUE(stack()->animationShouldUse);
    EXPECT_TRUE(window->SVAnimation()->Enabled());

    clickOn(window->SVBorder());
    EXPECT_FALSE(stack()->drawsBorder());
    clickOn(window->SVBorder());
    EXPECT_TRUE(stack()->drawsBorder());
}

// Choosing a kind in the pull-down replays every row's arrival; the menu keeps showing its title.
TEST_F(StackPanelTest, ThePullDownReplaysTheArrivalAndKeepsItsTitle) {
    const int headerTop = stack()->item(0)->Top();
    choose(window->SVAnimation(), 3);
    EXPECT_EQ(stack()->animating, "VqStackView.animateAllRowsIn");
    EXPECT_EQ(window->SVAnimation()->Text(), "Animate contents");
    ASSERT_TRUE(runUntil([&] { return stack()->animating.IsEmpty(); }));
    EXPECT_EQ(stack()->item(0)->Top(), headerTop) << "the rows end where they were";
}

// Insert Row puts the new row above the header, Append Row after the last row; typed keys go to the
// new row's text.
TEST_F(StackPanelTest, TheButtonsAddRowsThatTakeTypedText) {
    clickOn(insertRowButton());
    auto inserted = editableRow(0);
    ASSERT_TRUE(inserted);
    EXPECT_TRUE(rendo::IsA<rpxHeaderRow>(stack()->item(1)));
    type(window, "top");
    EXPECT_EQ(inserted->value()->Text(), "top");

    clickOn(appendRowButton());
    ASSERT_EQ(stack()->count, 13);
    auto appended = editableRow(12);
    ASSERT_TRUE(appended);
    type(window, "end");
    EXPECT_EQ(appended->value()->Text(), "end");
    EXPECT_EQ(inserted->value()->Text(), "top");
}

// With a solid title bar (only before macOS 11) the toolbar shows only at the top of the information
// rows; otherwise scrolling toggles its separator.
TEST_F(StackPanelTest, TheToolbarFollowsTheInformationRowsScrolling) {
    window->setHeight(160);
    showPage(*window, demoPageID::information);
    processEvents();
    const auto& toolbar = window->partialToolie();

    KIVO::operatingSystemisAtLeastBigSur = true;
    window->solidWindow()->setValue(true);
    wheelOverInformationRows(1);
    ASSERT_GT(window->VqStackView1()->scrollPosition(), 0);
    EXPECT_TRUE(toolbar->showSeperator());
    wheelOverInformationRows(-1);
    EXPECT_FALSE(toolbar->showSeperator());

    KIVO::operatingSystemisAtLeastBigSur = false;
    wheelOverInformationRows(1);
    EXPECT_TRUE(toolbar->autoHide());
    ASSERT_TRUE(runUntil([&] { return toolbarAlpha() == 0.0; }));
    wheelOverInformationRows(-1);
    EXPECT_FALSE(toolbar->autoHide());
    ASSERT_TRUE(runUntil([&] { return toolbarAlpha() == 1.0; }));
}

// At launch the record reaches a window made for it that has not opened yet; the page and the
// panel's settings still come back.
TEST_F(StackPanelTest, ARecordRestoresThePanelInAWindowNotYetOpen) {
    auto restored = rendo::New<demoWindow>();
    bool closeIt = false;
    restored->restoreData(rendo::New<rendo::JSONItem>(rendo::String(
                              R"({"state": 0, "lastPageID": 4, "svBackground": 0, "svAnimationTiming": 2,)"
                              R"( "svInsertAnimation": 3})")),
                          closeIt);
    restored->Show();
    EXPECT_EQ(pagePanel(*restored)->Value(), 3);
    EXPECT_EQ(restored->VqStackView2()->count, 11) << "the rows come with the restored page";
    EXPECT_EQ(restored->VqStackView2()->backgroundStyle(), Style::normal);
    EXPECT_EQ(restored->VqStackView2()->animationTimingFunction, "easeOut");
    EXPECT_EQ(restored->VqStackView2()->animationInsert, Kind::slideFromLeft);
    restored->close();
}

} // namespace
} // namespace kivo::test
