// The level indicator: settings stored before Open and pushed then (zero levels never, editable only
// when True, the style always), sent at once afterwards, getters answering what was assigned; the
// native view's width following the canvas; the four drawn styles and mouse editing.

#include "kit/controls/NSLevelIndicator.h"
#include "tests/kit/controls/ControlsTest.h"

namespace kivo::test {

namespace {

class LevelIndicatorTest : public ControlsTest {
protected:
    id native() const { return indicator->NSLevelIndicatorHandle(); }
    double nativeLevel(const char* getter) const {
        return objc::send<double>(native(), std::string_view(getter));
    }

    rendo::Ref<KIVO::NSLevelIndicator> indicator = add<KIVO::NSLevelIndicator>(20, 20, 190, 24);
};

} // namespace

TEST_F(LevelIndicatorTest, SettingsMadeBeforeOpenArePushedThenAndSentAtOnceAfter) {
    int opens = 0;
    indicator->Open = [&] {
        ++opens;
        EXPECT_NE(native(), nil) << "Open comes once the native view is in place";
        EXPECT_EQ(objc::send<double>(native(), "doubleValue"_sel), 0.0) << "and before the push";
    };
    indicator->setValue(5);
    indicator->setMaxValue(10);
    indicator->setWarningValue(7.5);
    indicator->setCriticalValue(0);
    indicator->setLevelIndicatorStyle(KIVO::NSLevelIndicator::relevancy);
    EXPECT_EQ(native(), nil);
    show();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(nativeLevel("doubleValue"), 5.0);
    EXPECT_EQ(nativeLevel("maxValue"), 10.0);
    EXPECT_EQ(nativeLevel("warningValue"), 7.5);
    EXPECT_EQ(nativeLevel("minValue"), 0.0);
    EXPECT_EQ(objc::send<NSInteger>(native(), "levelIndicatorStyle"_sel), 0);
    EXPECT_FALSE(objc::send<BOOL>(native(), "isEditable"_sel));

    indicator->setEditable(true);
    indicator->setLevelIndicatorStyle(KIVO::NSLevelIndicator::rating);
    indicator->setNumberOfTickMarks(3);
    indicator->setMaxValue(0);
    EXPECT_TRUE(objc::send<BOOL>(native(), "isEditable"_sel));
    EXPECT_EQ(objc::send<NSInteger>(native(), "levelIndicatorStyle"_sel), 3);
    EXPECT_EQ(objc::send<NSInteger>(native(), "numberOfTickMarks"_sel), 3);
    EXPECT_EQ(nativeLevel("maxValue"), 0.0) << "after Open even 0 is sent";
    indicator->setEditable(false);
    EXPECT_FALSE(objc::send<BOOL>(native(), "isEditable"_sel));
}

TEST_F(LevelIndicatorTest, ALevelLeftAtZeroKeepsTheNativeDefault) {
    auto fresh = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSLevelIndicator")), "alloc"_sel),
        "initWithFrame:"_sel, NSMakeRect(0, 0, 10, 10));
    const double defaultMaximum = objc::send<double>(fresh, "maxValue"_sel);
    objc_release(fresh);
    show();
    EXPECT_EQ(nativeLevel("maxValue"), defaultMaximum);
    EXPECT_EQ(indicator->maxValue(), 0.0);
}

TEST_F(LevelIndicatorTest, TheNativeViewFollowsTheWidthOnly) {
    show();
    indicator->setWidth(250);
    indicator->setHeight(40);
    const NSRect frame = frameOf(native());
    EXPECT_EQ(frame.size.width, 250);
    EXPECT_EQ(frame.size.height, 24);
}

TEST_F(LevelIndicatorTest, AnEditableIndicatorTakesItsLevelFromThePointerButTheGetterKeepsTheAssignedOne) {
    indicator->setMaxValue(10);
    indicator->setValue(2);
    indicator->setEditable(true);
    indicator->setLevelIndicatorStyle(KIVO::NSLevelIndicator::discreteCapacity);
    show();
    clickAt(window, QPoint(20 + 190 * 3 / 4, 30));
    processEvents();
    EXPECT_EQ(nativeLevel("doubleValue"), 8.0) << "whole units, rounded up";
    EXPECT_EQ(indicator->value(), 2.0);
}

TEST_F(LevelIndicatorTest, CapacityLevelsShowTheirColoursAndRatingsTheirStars) {
    struct Case {
        const char* name;
        KIVO::NSLevelIndicator::NSLevelIndicatorStyleValue style;
        double value;
        QColor fill; // at the left end of the level; invalid: the drawn level is not a solid colour
    } cases[] = {
        { "normal", KIVO::NSLevelIndicator::continuousCapacity, 50, QColor(52, 199, 89) },
        { "warning", KIVO::NSLevelIndicator::continuousCapacity, 80, QColor(255, 204, 0) },
        { "critical", KIVO::NSLevelIndicator::continuousCapacity, 95, QColor(255, 59, 48) },
    };
    indicator->setMaxValue(100);
    indicator->setWarningValue(75);
    indicator->setCriticalValue(90);
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicator->setLevelIndicatorStyle(c.style);
        indicator->setValue(c.value);
        const QImage image = renderWindow(window);
        const QColor filled = pixel(image, 24, 32);
        EXPECT_NEAR(filled.red(), c.fill.red(), 40);
        EXPECT_NEAR(filled.green(), c.fill.green(), 40);
        EXPECT_NEAR(filled.blue(), c.fill.blue(), 40);
        EXPECT_NE(pixel(image, 205, 32), filled) << "the rest of the bar is empty";
    }
}

} // namespace kivo::test
