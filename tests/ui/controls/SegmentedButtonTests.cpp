// The segmented button clicked through Qt in each selection style, and its segments changed by code.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

#include <QToolButton>

namespace kivo::test {

namespace {

using rendo::SegmentedButton;
using Styles = rendo::SegmentedButton::SelectionStyles;

class SegmentedButtonTest : public ControlsTest {
protected:
    SegmentedButtonTest() {
        segmented->setSegmentCount(3);
        for (std::int64_t i = 0; i < 3; ++i)
            segmented->SegmentAt(i)->setCaption(std::string(1, char('A' + i)));
        segmented->Pressed = [this](std::int64_t index) { log.push_back(std::to_string(index)); };
        window->Show();
    }

    void clickSegment(int index) {
        const QToolButton* button = segmented->nativeWidget()->findChildren<QToolButton*>().at(index);
        clickAt(window, button->mapTo(widgetOf(window->controlsView()), button->rect().center()));
    }

    std::string selection() const {
        std::string marks;
        for (const auto& segment : segmented->Segments())
            marks += segment->Selected() ? '1' : '0';
        return marks;
    }

    rendo::Ref<SegmentedButton> segmented = add<SegmentedButton>(20, 20, 240, 24);
};

TEST_F(SegmentedButtonTest, ClicksFollowTheSelectionStyle) {
    struct Case {
        const char* name;
        Styles style;
        std::vector<int> clicks;
        const char* selected;
        std::int64_t selectedIndex;
    };
    const Case cases[] = {
        { "single keeps one", Styles::Single, { 0, 2, 2 }, "001", 2 },
        { "multiple flips each", Styles::Multiple, { 0, 2, 2, 1 }, "110", 0 },
        { "none selects nothing", Styles::None, { 1, 1 }, "000", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        segmented->setSelectedSegmentIndex(-1);
        segmented->setSelectionStyle(c.style);
        log.clear();
        for (int index : c.clicks)
            clickSegment(index);
        EXPECT_EQ(selection(), c.selected);
        EXPECT_EQ(segmented->SelectedSegmentIndex(), c.selectedIndex);
        EXPECT_EQ(log.size(), c.clicks.size());
    }
}

TEST_F(SegmentedButtonTest, SegmentsChangedByCodeShowAtOnce) {
    auto first = segmented->SegmentAt(0);
    first->setCaption("First");
    first->setWidth(90);
    segmented->SegmentAt(1)->setEnabled(false);
    segmented->setSelectedSegmentIndex(2);
    first->setSelected(true);
    EXPECT_EQ(selection(), "100");
    const auto buttons = segmented->nativeWidget()->findChildren<QToolButton*>();
    EXPECT_EQ(buttons[0]->text(), "First");
    EXPECT_EQ(buttons[0]->maximumWidth(), 90);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[2]->isChecked());
    clickSegment(1);
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(first->setWidth(-1), rendo::InvalidArgumentException);
}

TEST_F(SegmentedButtonTest, AddingAndRemovingSegments) {
    auto other = add<SegmentedButton>(20, 60, 100, 24);
    auto moved = segmented->SegmentAt(1);
    other->AddSegment(moved);
    EXPECT_EQ(segmented->SegmentCount(), 2);
    EXPECT_EQ(segmented->SegmentAt(1)->Caption(), "C");
    EXPECT_EQ(other->SegmentAt(0), moved);
    segmented->setSegmentCount(0);
    for (QToolButton* button : segmented->nativeWidget()->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isVisible());
    EXPECT_THROW(segmented->SegmentAt(0), rendo::OutOfBoundsException);
    EXPECT_THROW(segmented->AddSegment(nullptr), rendo::NilObjectException);
}

} // namespace

} // namespace kivo::test
