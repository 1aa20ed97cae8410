// The segmented button clicked through Qt in each selection style, and its segments changed by code.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "tests/support/RenderWindow.h"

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

    void makeDark() {
        objc::send<void>(objc::toId(segmented->Handle()), "setAppearance:"_sel,
                         objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel,
                                        ns("NSAppearanceNameDarkAqua")));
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

namespace kivo::test {

namespace {

// The button's view is an NSSegmentedControl that holds what the segments show, both ways.
TEST_F(SegmentedButtonTest, TheNSSegmentedControlHoldsTheSegments) {
    id view = objc::toId(segmented->Handle());
    ASSERT_TRUE(objc::send<BOOL>(view, "isKindOfClass:"_sel, classNamed("NSSegmentedControl")));
    segmented->SegmentAt(1)->setTooltip("Grid View");
    segmented->setSelectedSegmentIndex(2);
    EXPECT_EQ(objc::send<NSInteger>(view, "segmentCount"_sel), 3);
    EXPECT_EQ(text(objc::send<id>(view, "labelForSegment:"_sel, NSInteger(0))), "A");
    EXPECT_EQ(text(objc::send<id>(view, "toolTipForSegment:"_sel, NSInteger(1))), "Grid View");
    EXPECT_EQ(objc::send<NSInteger>(view, "selectedSegment"_sel), 2);
    const auto buttons = segmented->nativeWidget()->findChildren<QToolButton*>();
    EXPECT_EQ(buttons[1]->toolTip(), "Grid View");
    // Writing the first segment to the view once took the later ones' old values back.
    segmented->SegmentAt(2)->setWidth(50);
    segmented->SegmentAt(2)->setCaption("Last");
    EXPECT_EQ(segmented->SegmentAt(2)->Width(), 50);
    EXPECT_EQ(segmented->SegmentAt(2)->Caption(), "Last");
    EXPECT_EQ(text(objc::send<id>(view, "labelForSegment:"_sel, NSInteger(2))), "Last");

    objc::send<void>(view, "setLabel:forSegment:"_sel, ns(""), NSInteger(0));
    objc::send<void>(view, "setToolTip:forSegment:"_sel, ns("Make View"), NSInteger(0));
    id image = objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, ns("NSFlowViewTemplate"));
    objc::send<void>(view, "setImage:forSegment:"_sel, image, NSInteger(0));
    EXPECT_EQ(segmented->SegmentAt(0)->Caption(), "");
    EXPECT_EQ(segmented->SegmentAt(0)->Tooltip(), "Make View");
    EXPECT_NE(segmented->SegmentAt(0)->Icon(), nullptr);
    EXPECT_FALSE(buttons[0]->icon().isNull());
    EXPECT_EQ(buttons[0]->text(), "");
}

// A template image is drawn in the button's text colour, and follows a switch to dark; on a dark
// window a selected segment is light, and its image dark.
TEST_F(SegmentedButtonTest, ATemplateImageTakesTheTextColour) {
    id view = objc::toId(segmented->Handle());
    id image = objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, ns("NSFlowViewTemplate"));
    ASSERT_TRUE(objc::send<BOOL>(image, "isTemplate"_sel));
    objc::send<void>(view, "setImage:forSegment:"_sel, image, NSInteger(0));
    const QToolButton* button = segmented->nativeWidget()->findChildren<QToolButton*>().at(0);
    const auto inkLightness = [&] { return inkGreys(button->icon(), button->iconSize()); };
    EXPECT_LT(inkLightness().second, 100) << "dark ink in light mode";
    makeDark();
    EXPECT_GT(inkLightness().first, 160) << "light ink in dark mode";
    segmented->setSelectedSegmentIndex(0);
    EXPECT_LT(inkLightness().second, 100) << "dark ink on the selected segment in dark mode";
}

// An image set through the view goes to its segment alone: the others keep the icons they have. The
// icon has bitmaps of one and two pixels a point, and a picture set by code replaces it.
TEST_F(SegmentedButtonTest, AViewImageGoesToItsSegmentAlone) {
    id view = objc::toId(segmented->Handle());
    const auto imageNamed = [](const char* name) {
        return objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, ns(name));
    };
    objc::send<void>(view, "setImage:forSegment:"_sel, imageNamed("NSFlowViewTemplate"), NSInteger(0));
    const rendo::Ref<rendo::Picture> first = segmented->SegmentAt(0)->Icon();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->ImageCount(), 2);
    EXPECT_EQ(first->IndexedImage(1)->Width(), 2 * first->IndexedImage(0)->Width());
    EXPECT_EQ(first->IndexedImage(0)->Width(), first->Width());

    objc::send<void>(view, "setImage:forSegment:"_sel, imageNamed("NSListViewTemplate"), NSInteger(1));
    EXPECT_EQ(segmented->SegmentAt(0)->Icon(), first);
    EXPECT_NE(segmented->SegmentAt(1)->Icon(), nullptr);
    EXPECT_EQ(segmented->SegmentAt(2)->Icon(), nullptr);

    const auto picture = rendo::New<rendo::Picture>(8, 8);
    segmented->SegmentAt(1)->setIcon(picture);
    EXPECT_EQ(segmented->SegmentAt(1)->Icon(), picture);
}

TEST_F(SegmentedButtonTest, SizeToFitGivesEachSegmentItsCaptionsWidth) {
    const char* captions[] = { "Make", "Grid", "List", "Compare" };
    segmented->setSegmentCount(4);
    for (std::int64_t i = 0; i < 4; ++i) {
        segmented->SegmentAt(i)->setCaption(captions[i]);
        segmented->SegmentAt(i)->setWidth(36);
    }
    segmented->SizeToFit();
    int total = 0;
    for (const auto& segment : segmented->Segments())
        total += segment->Width();
    EXPECT_GT(segmented->SegmentAt(3)->Width(), segmented->SegmentAt(2)->Width());
    EXPECT_GT(segmented->SegmentAt(3)->Width(), 36) << "\"Compare\" needs more than 36 points";
    EXPECT_EQ(segmented->Width(), total);
    id view = objc::toId(segmented->Handle());
    EXPECT_EQ(objc::send<double>(view, "widthForSegment:"_sel, NSInteger(3)),
              segmented->SegmentAt(3)->Width());
}

} // namespace

} // namespace kivo::test

namespace kivo::test {

namespace {

// Segments of fixed widths lie from x = 0, so the left edge of a segment is the sum of the widths
// before it, whatever room the button has beyond them.
TEST_F(SegmentedButtonTest, SegmentsLieFromTheLeftEdge) {
    for (std::int64_t i = 0; i < 3; ++i)
        segmented->SegmentAt(i)->setWidth(45);
    processEvents();
    const auto buttons = segmented->nativeWidget()->findChildren<QToolButton*>();
    int left = 0;
    for (const QToolButton* button : buttons) {
        EXPECT_EQ(button->x(), left);
        EXPECT_EQ(button->width(), 45);
        left += 45;
    }
    segmented->ResizeSegmentsToFit();
    processEvents();
    left = 0;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->x(), left);
        left += segmented->SegmentAt(i)->Width();
    }
    EXPECT_EQ(segmented->Width(), left);
}

// The view keeps each segment's image scaling and menu indicator; the indicator is drawn as a mark
// at the segment's right, and a segment index outside the control raises the runtime's exception.
TEST_F(SegmentedButtonTest, ASegmentShowsItsMenuIndicator) {
    id view = objc::toId(segmented->Handle());
    EXPECT_EQ(objc::send<NSInteger>(view, "imageScalingForSegment:"_sel, NSInteger(1)), 0);
    objc::send<void>(view, "setImageScaling:forSegment:"_sel, NSInteger(2), NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(view, "imageScalingForSegment:"_sel, NSInteger(1)), 2);
    QToolButton* button = segmented->nativeWidget()->findChildren<QToolButton*>().at(2);
    const auto markInk = [&] {
        const QImage shot = button->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() - 12; x < shot.width() - 2; ++x)
                dark += qGray(shot.pixel(x, y)) < 110 ? 1 : 0;
        return dark;
    };
    const int without = markInk();
    objc::send<void>(view, "setShowsMenuIndicator:forSegment:"_sel, YES, NSInteger(2));
    EXPECT_TRUE(objc::send<BOOL>(view, "showsMenuIndicatorForSegment:"_sel, NSInteger(2)));
    EXPECT_FALSE(objc::send<BOOL>(view, "showsMenuIndicatorForSegment:"_sel, NSInteger(0)));
    EXPECT_GT(markInk(), without + 6);
    objc::send<void>(view, "setShowsMenuIndicator:forSegment:"_sel, NO, NSInteger(2));
    EXPECT_EQ(markInk(), without);
    EXPECT_THROW(objc::send<void>(view, "setShowsMenuIndicator:forSegment:"_sel, YES, NSInteger(3)),
                 objc::Exception);

    // On a dark window the selected segment is light: its mark is drawn dark, as its title.
    makeDark();
    segmented->setSelectedSegmentIndex(2);
    const int unmarked = markInk();
    objc::send<void>(view, "setShowsMenuIndicator:forSegment:"_sel, YES, NSInteger(2));
    EXPECT_GT(markInk(), unmarked + 6);
}

} // namespace

} // namespace kivo::test
