// The switch in both modes. Which mode every switch of a process takes is decided by the first one
// that opens, so each mode has a suite (a process) of its own: drawn, with macOS 10.14 reported, and
// native.

#include "kit/animation/VqAnimator.h"
#include "kit/controls/VqSwitch.h"
#include "tests/kit/controls/ControlsTest.h"

namespace kivo::test {

namespace {

class SwitchTest : public ControlsTest {
protected:
    SwitchTest() {
        sw->Action = [this] {
            ++actions;
            valueInAction = sw->value();
        };
        // Changes end at once, so the knob rests where a change puts it.
        VqAnimator::setDisableAnimations(true);
    }
    ~SwitchTest() override {
        VqAnimator::setDisableAnimations(false);
        VqAnimator::setGlobalFramesPerSecond(24);
    }

    // A point of the window's content on the switch's track: `offset` from the track's left edge.
    QPoint onTrack(int offset) const { return QPoint(sw->Left() + 6 + offset, sw->Top() + 12); }

    void pressSpace() {
        sw->SetFocus();
        press(window, Qt::Key_Space);
        processEvents();
    }

    rendo::Ref<VqSwitch> sw = add<VqSwitch>(40, 40, 50, 25);
    int actions = 0;
    bool valueInAction = false;
};

class SwitchDrawnTest : public SwitchTest {
protected:
    SwitchDrawnTest() {
        reportVersion(10, 14);
        sw->setAllowFocus(true);
        show();
    }
};

class SwitchNativeTest : public SwitchTest {};

} // namespace

// The drawn switch's pointer table, from the class comment: (press, drags, release) -> value,
// Actions, knob offset.
TEST_F(SwitchDrawnTest, PressesAndDragsFollowThePointerTable) {
    ASSERT_FALSE(VqSwitch::usesNative());
    struct Case {
        const char* name;
        bool start;
        int press;
        std::vector<int> drags;
        bool value;
        int actions;
        double knob;
    } cases[] = {
        { "a click toggles", false, 10, {}, true, 1, 17 },
        { "5 points is still a click", false, 10, { 15 }, true, 1, 17 },
        { "a drag starts past 5 points and the knob waits a move", false, 10, { 16 }, false, 0, 1 },
        { "a drag ending across the middle acts once", false, 10, { 16, 22, 30 }, true, 1, 17 },
        { "back and forth ending where it began acts not", false, 10, { 16, 30, 12 }, false, 0, 3 },
        { "far past the end stays at the end", true, 25, { 18, -200 }, false, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sw->setValue(c.start);
        processEvents(); // the knob is drawn where it rests, and presses grab it there
        actions = 0;
        std::vector<QPoint> path;
        for (int x : c.drags)
            path.push_back(onTrack(x));
        if (path.empty())
            clickAt(window, onTrack(c.press));
        else
            dragThrough(onTrack(c.press), path);
        processEvents();
        EXPECT_EQ(sw->value(), c.value);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(sw->knobPosition(), c.knob);
    }
}

TEST_F(SwitchDrawnTest, SettingTheValueActsAnimatesAndSpaceToggles) {
    sw->setValue(false);
    EXPECT_EQ(actions, 0) << "the current value again does nothing";
    VqAnimator::setDisableAnimations(false);
    sw->setValue(true);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(VqAnimator::globalFramesPerSecond(), 60);
    ASSERT_TRUE(VqAnimator::sharedTimer()) << "the knob slides";
    ASSERT_TRUE(runUntil([&] { return !VqAnimator::sharedTimer(); }));
    EXPECT_EQ(sw->knobPosition(), 17);
    VqAnimator::setDisableAnimations(true);
    pressSpace();
    EXPECT_FALSE(sw->value());
    EXPECT_EQ(actions, 2);
}

TEST_F(SwitchDrawnTest, OnColourOnlyWhenEnabledAndActiveAndAFaintKnobWhenDisabled) {
    activate(window);
    sw->setValue(true);
    const QPoint track(40 + 14, 40 + 12);
    const QPoint knob(40 + 6 + 17 + 10, 40 + 12);
    const QImage enabled = renderWindow(window);
    const QColor on = pixel(enabled, track.x(), track.y());
    const rendo::Color accent = VqSwitch::selectionColor();
    EXPECT_EQ(on, QColor(accent.Red(), accent.Green(), accent.Blue()));
    sw->setEnabled(false);
    const QImage disabled = renderWindow(window);
    EXPECT_NE(pixel(disabled, track.x(), track.y()), on) << "no on-colour while disabled";
    EXPECT_LT(pixel(disabled, knob.x(), knob.y()).lightness(),
              pixel(enabled, knob.x(), knob.y()).lightness());
    sw->setEnabled(true);
    EXPECT_EQ(pixel(renderWindow(window), track.x(), track.y()), on);
}

TEST_F(SwitchNativeTest, ANativeSwitchReportsClicksAndSpaceAsAction) {
    // Until the first switch opens, switches take the drawn paths: this value acts at once.
    sw->setValue(true);
    sw->setEnabled(false);
    show();
    actions = 0;
    ASSERT_TRUE(VqSwitch::usesNative());
    id native = sw->NSSwitchHandle();
    ASSERT_NE(native, nil);
    EXPECT_STREQ(class_getName(object_getClass(native)), "VqSwitchv2");
    EXPECT_EQ(class_getSuperclass(object_getClass(native)), NSClassFromString("NSSwitch"));
    EXPECT_TRUE(sw->value()) << "a value set before Open reaches the native switch";
    EXPECT_FALSE(objc::send<BOOL>(native, "isEnabled"_sel)) << "and so does the enabled state";
    sw->setEnabled(true);

    auto unopened = rendo::New<VqSwitch>();
    unopened->setValue(true);
    EXPECT_FALSE(unopened->value()) << "no native switch before its Open";

    sw->setValue(false);
    EXPECT_EQ(actions, 0) << "code sets the state silently";
    clickOn(sw);
    processEvents();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(valueInAction) << "Action sees the new state";

    sw->setAllowFocus(true);
    pressSpace();
    EXPECT_FALSE(sw->value());
    EXPECT_EQ(actions, 2) << "Space acts as a click does";
}

} // namespace kivo::test
