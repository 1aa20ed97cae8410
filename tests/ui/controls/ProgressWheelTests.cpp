// The progress wheel: its indicator keeps what AppKit code sets; it turns only while it animates,
// and a determinate one shows a pie of its value.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "tests/support/RenderWindow.h"

#include <QTimer>

namespace kivo::test {

namespace {

constexpr int kWheelWindowTitleBar = 28;

class ProgressWheelTest : public ControlsTest {
protected:
    ProgressWheelTest() { window->Show(); }

    bool turning() const {
        auto* timer = wheel->nativeWidget()->findChild<QTimer*>();
        return timer && timer->isActive();
    }
    int inkAt(const QImage& image, int x, int y) const {
        return 255 - image.pixelColor(40 + x, kWheelWindowTitleBar + 40 + y).lightness();
    }

    rendo::Ref<rendo::ProgressWheel> wheel = add<rendo::ProgressWheel>(40, 40, 40, 40);
    id view = objc::toId(wheel->Handle());
};

} // namespace

TEST_F(ProgressWheelTest, ItTurnsOnlyWhileItAnimates) {
    EXPECT_TRUE(objc::send<BOOL>(view, "isIndeterminate"_sel));
    ASSERT_TRUE(runUntil([&] { return turning(); }));
    objc::send<void>(view, "stopAnimation:"_sel, nil);
    EXPECT_FALSE(turning());
    objc::send<void>(view, "startAnimation:"_sel, nil);
    EXPECT_TRUE(turning());
}

TEST_F(ProgressWheelTest, ADeterminateWheelShowsAPieOfItsValue) {
    objc::send<void>(view, "setIndeterminate:"_sel, NO);
    objc::send<void>(view, "setMinValue:"_sel, 0.0);
    objc::send<void>(view, "setMaxValue:"_sel, 1.0);
    objc::send<void>(view, "setDoubleValue:"_sel, 0.5);
    EXPECT_EQ(objc::send<double>(view, "doubleValue"_sel), 0.5);
    EXPECT_FALSE(turning()) << "a pie does not turn";
    const QImage image = renderWindow(window);
    EXPECT_GT(inkAt(image, 28, 20), 100) << "the right half is done";
    EXPECT_LT(inkAt(image, 12, 20), 60) << "the left half is not";
}

} // namespace kivo::test
