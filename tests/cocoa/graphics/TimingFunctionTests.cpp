#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/quartzcore/CAMediaTimingFunction.h"

namespace kivo::test {

namespace {

class TimingFunctionTest : public GraphicsTest {
protected:
    static id timingClass() { return reinterpret_cast<id>(objc_lookUpClass("CAMediaTimingFunction")); }
    static id named(const char* name) {
        return objc::send<id>(timingClass(), "functionWithName:"_sel, cocoa::makeNSString(name));
    }
};

} // namespace

TEST_F(TimingFunctionTest, NamedCurvesAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        double middle; // progress at half time
    } cases[] = {
        { kCAMediaTimingFunctionLinear, 0.5 },     { kCAMediaTimingFunctionEaseIn, 0.3153 },
        { kCAMediaTimingFunctionEaseOut, 0.6847 }, { kCAMediaTimingFunctionEaseInEaseOut, 0.5 },
        { kCAMediaTimingFunctionDefault, 0.8024 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id function = named(c.name);
        ASSERT_NE(function, nil);
        EXPECT_NEAR(cocoa::evaluateTimingFunction(function, 0), 0, 1e-6);
        EXPECT_NEAR(cocoa::evaluateTimingFunction(function, 0.5), c.middle, 1e-3);
        EXPECT_NEAR(cocoa::evaluateTimingFunction(function, 1), 1, 1e-6);
        EXPECT_NEAR(cocoa::evaluateTimingFunction(function, 2), 1, 1e-6); // time is clamped
    }
    EXPECT_EQ(named("bounce"), nil);
    EXPECT_EQ(objc::send<id>(timingClass(), "functionWithName:"_sel, nil), nil);
}

// The kit's "ease out back" overshoots before it settles.
TEST_F(TimingFunctionTest, ControlPointsAndOvershoot) {
    id back = objc::send<id>(timingClass(), "functionWithControlPoints::::"_sel, 0.34f, 1.56f, 0.64f, 1.0f);
    float point[2] = {};
    objc::send<void>(back, "getControlPointAtIndex:values:"_sel, std::size_t(1), point);
    EXPECT_FLOAT_EQ(point[0], 0.34f);
    EXPECT_FLOAT_EQ(point[1], 1.56f);
    objc::send<void>(back, "getControlPointAtIndex:values:"_sel, std::size_t(3), point);
    EXPECT_FLOAT_EQ(point[0], 1);
    EXPECT_GT(cocoa::evaluateTimingFunction(back, 0.6), 1.0);
    EXPECT_NEAR(cocoa::evaluateTimingFunction(back, 1), 1, 1e-6);
    try {
        objc::send<void>(back, "getControlPointAtIndex:values:"_sel, std::size_t(4), point);
        ADD_FAILURE() << "no exception";
    } catch (const objc::Exception& e) {
        EXPECT_EQ(e.name(), objc::kRangeException);
    }
    id made = objc::send<id>(objc::send<id>(timingClass(), "alloc"_sel), "initWithControlPoints::::"_sel,
                             0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(cocoa::evaluateTimingFunction(made, 0.25), 0.25, 1e-4);
    objc_release(made);
    EXPECT_EQ(cocoa::evaluateTimingFunction(nil, 0.3), 0.3);
}

} // namespace kivo::test
