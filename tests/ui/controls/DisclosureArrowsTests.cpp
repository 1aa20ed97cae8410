// The disclosure triangle and the up-down arrows, clicked and held through the window.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/ui/controls/DisclosureTriangle.h"
#include "platform/rendo/ui/controls/UpDownArrows.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

using rendo::DisclosureTriangle;
using rendo::UpDownArrows;

class DisclosureArrowsTest : public ControlsTest {
protected:
    QImage pictureOf(const rendo::Ref<rendo::RectControl>& control) {
        return renderWindow(window).copy(control->Left(), 28 + control->Top(), control->Width(),
                                         control->Height());
    }
};

TEST_F(DisclosureArrowsTest, ATriangleOpensAndClosesWithEachClick) {
    auto triangle = add<DisclosureTriangle>(20, 20, 13, 13);
    triangle->Action = [&] { log.push_back(triangle->Value() ? "open" : "closed"); };
    window->Show();
    const QImage closed = pictureOf(triangle);
    clickOn(triangle);
    EXPECT_TRUE(triangle->Value());
    EXPECT_NE(pictureOf(triangle), closed) << "it points down while open";
    clickOn(triangle);
    EXPECT_EQ(log, (std::vector<std::string> { "open", "closed" }));
    // Off the triangle, as for the first picture: under the pointer it shows raised.
    QTest::mouseMove(qtWindow(window), QPoint(300, 250));
    EXPECT_EQ(pictureOf(triangle), closed);

    triangle->setValue(true);
    EXPECT_EQ(log.size(), 2u) << "code changes raise nothing";
    triangle->setValue(false);
    triangle->setFacing(DisclosureTriangle::Facings::Left);
    EXPECT_NE(pictureOf(triangle), closed) << "a left-facing triangle points the other way";
    triangle->setEnabled(false);
    clickOn(triangle);
    EXPECT_FALSE(triangle->Value());
}

TEST_F(DisclosureArrowsTest, ArrowsStepOnceAClickAndRepeatWhileHeld) {
    auto arrows = add<UpDownArrows>(20, 20, 13, 23);
    int value = 0;
    arrows->Up = [&] { ++value; };
    arrows->Down = [&] { --value; };
    window->Show();
    clickAt(window, QPoint(26, 24));
    EXPECT_EQ(value, 1);
    clickAt(window, QPoint(26, 39));
    clickAt(window, QPoint(26, 39));
    EXPECT_EQ(value, -1);

    QWidget* content = widgetOf(window->controlsView());
    const QPoint upper = content->mapTo(content->window(), QPoint(26, 24));
    QTest::mousePress(qtWindow(window), Qt::LeftButton, {}, upper);
    EXPECT_TRUE(runUntil([&] { return value >= 3; })) << "held, the arrow repeats";
    QTest::mouseRelease(qtWindow(window), Qt::LeftButton, {}, upper);
    const int released = value;
    processEvents();
    EXPECT_LE(value, released + 1);
}

} // namespace

} // namespace kivo::test
