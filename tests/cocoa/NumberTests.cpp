#include "tests/cocoa/FoundationTest.h"

#include <climits>
#include <cmath>
#include <limits>

namespace kivo::test {
namespace {

using Numbers = FoundationTest;
using Values = FoundationTest;

id numberClass() {
    return classNamed("NSNumber");
}

template <class T> id number(const char* factory, T value) {
    return objc::send<id>(numberClass(), factory, value);
}

TEST_F(Numbers, TypeCodeIsTheKindTheNumberWasMadeWith) {
    struct Case {
        const char* factory;
        id number;
        const char* type;
    };
    const Case cases[] = {
        { "numberWithChar:", number("numberWithChar:", char(-3)), "c" },
        { "numberWithUnsignedChar:", number("numberWithUnsignedChar:", static_cast<unsigned char>(200)),
          "C" },
        { "numberWithShort:", number("numberWithShort:", short(-300)), "s" },
        { "numberWithUnsignedShort:", number("numberWithUnsignedShort:", static_cast<unsigned short>(60000)),
          "S" },
        { "numberWithInt:", number("numberWithInt:", 7), "i" },
        { "numberWithUnsignedInt:", number("numberWithUnsignedInt:", 7u), "I" },
        { "numberWithLong:", number("numberWithLong:", 7L), "q" },
        { "numberWithLongLong:", number("numberWithLongLong:", 7LL), "q" },
        { "numberWithInteger:", number("numberWithInteger:", NSInteger(7)), "q" },
        { "numberWithUnsignedLong:", number("numberWithUnsignedLong:", 7UL), "Q" },
        { "numberWithUnsignedLongLong:", number("numberWithUnsignedLongLong:", 7ULL), "Q" },
        { "numberWithUnsignedInteger:", number("numberWithUnsignedInteger:", NSUInteger(7)), "Q" },
        { "numberWithFloat:", number("numberWithFloat:", 1.5f), "f" },
        { "numberWithDouble:", number("numberWithDouble:", 1.5), "d" },
        { "numberWithBool:", number("numberWithBool:", YES), "c" },
        { "makeNSNumber(int)", cocoa::makeNSNumber(7), "i" },
        { "makeNSNumber(unsigned long)", cocoa::makeNSNumber(7UL), "Q" },
        { "makeNSNumber(double)", cocoa::makeNSNumber(0.5), "d" },
        { "makeNSNumber(char)", cocoa::makeNSNumber('a'), "c" },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(objc::send<const char*>(c.number, "objCType"_sel), c.type) << c.factory;
        EXPECT_TRUE(isKindOf(c.number, "NSNumber")) << c.factory;
        EXPECT_TRUE(isKindOf(c.number, "NSValue")) << c.factory;
    }
}

TEST_F(Numbers, BooleansAreTheTwoSharedInstancesOfTheirOwnClass) {
    id yes = number("numberWithBool:", YES);
    EXPECT_STREQ(object_getClassName(yes), "__NSCFBoolean");
    EXPECT_EQ(NSClassFromString("NSBoolean"), nullptr);
    EXPECT_EQ(number("numberWithBool:", BOOL(5)), yes);
    EXPECT_EQ(cocoa::makeNSNumber(true), yes);
    EXPECT_EQ(cocoa::makeNSNumber(YES), yes);
    EXPECT_EQ(cocoa::makeNSNumber(false), number("numberWithBool:", NO));
    id allocated = objc::send<id>(numberClass(), "alloc"_sel);
    EXPECT_EQ(objc::send<id>(allocated, "initWithBool:"_sel, NO), cocoa::makeNSNumber(false));

    // Retain and release leave the shared instances alone.
    NSUInteger count = retainCount(yes);
    objc_release(objc_retain(objc_retain(yes)));
    objc_release(yes);
    objc_release(yes);
    EXPECT_EQ(retainCount(yes), count);
    EXPECT_TRUE(objc::send<BOOL>(yes, "boolValue"_sel));
    EXPECT_EQ(describe(yes), "1");
    EXPECT_EQ(describe(cocoa::makeNSNumber(false)), "0");
    EXPECT_EQ(objc::send<int>(yes, "intValue"_sel), 1);
}

TEST_F(Numbers, ValuesConvertLikeCCastsWithSaturatedFloats) {
    EXPECT_EQ(objc::send<int>(cocoa::makeNSNumber(3.7), "intValue"_sel), 3);
    EXPECT_EQ(objc::send<int>(cocoa::makeNSNumber(-3.7), "intValue"_sel), -3);
    EXPECT_EQ(objc::send<char>(cocoa::makeNSNumber(300), "charValue"_sel), char(44));
    EXPECT_EQ(objc::send<long long>(cocoa::makeNSNumber(1e30), "longLongValue"_sel), LLONG_MAX);
    EXPECT_EQ(objc::send<int>(cocoa::makeNSNumber(-1e30), "intValue"_sel), INT_MIN);
    EXPECT_EQ(objc::send<NSInteger>(cocoa::makeNSNumber(std::nan("")), "integerValue"_sel), 0);
    EXPECT_EQ(objc::send<NSUInteger>(cocoa::makeNSNumber(-1), "unsignedIntegerValue"_sel), NSUIntegerMax);
    EXPECT_EQ(objc::send<unsigned long long>(cocoa::makeNSNumber(ULLONG_MAX), "unsignedLongLongValue"_sel),
              ULLONG_MAX);
    EXPECT_FLOAT_EQ(objc::send<float>(cocoa::makeNSNumber(2), "floatValue"_sel), 2.0f);
    EXPECT_FALSE(objc::send<BOOL>(cocoa::makeNSNumber(0.0), "boolValue"_sel));
    EXPECT_TRUE(objc::send<BOOL>(cocoa::makeNSNumber(0.25), "boolValue"_sel));
}

TEST_F(Numbers, TextFormIsShortestExactNumber) {
    struct Case {
        id number;
        const char* text;
    };
    const Case cases[] = {
        { cocoa::makeNSNumber(0.1), "0.1" },
        { cocoa::makeNSNumber(0.1f), "0.1" },
        { cocoa::makeNSNumber(1.0 / 3.0), "0.3333333333333333" },
        { cocoa::makeNSNumber(100.0), "100" },
        { cocoa::makeNSNumber(-7), "-7" },
        { cocoa::makeNSNumber(ULLONG_MAX), "18446744073709551615" },
        { cocoa::makeNSNumber(char(-3)), "-3" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(objc::send<id>(c.number, "stringValue"_sel)), c.text);
        EXPECT_EQ(describe(c.number), c.text);
    }
}

TEST_F(Numbers, EqualValuesOfAnyKindAreEqualAndHashAlike) {
    id one[] = { cocoa::makeNSNumber(1), cocoa::makeNSNumber(1.0), cocoa::makeNSNumber(true),
                 cocoa::makeNSNumber(1ULL), cocoa::makeNSNumber(1.0f) };
    for (id a : one)
        for (id b : one) {
            EXPECT_TRUE(objc::send<BOOL>(a, "isEqual:"_sel, b));
            EXPECT_TRUE(objc::send<BOOL>(a, "isEqualToNumber:"_sel, b));
            EXPECT_EQ(objc::send<NSUInteger>(a, "hash"_sel), objc::send<NSUInteger>(b, "hash"_sel));
        }
    EXPECT_FALSE(objc::send<BOOL>(cocoa::makeNSNumber(1.5), "isEqual:"_sel, cocoa::makeNSNumber(1)));
    EXPECT_FALSE(objc::send<BOOL>(cocoa::makeNSNumber(1), "isEqual:"_sel, ns("1")));
    EXPECT_FALSE(objc::send<BOOL>(cocoa::makeNSNumber(1), "isEqual:"_sel, nil));
    double nan = std::nan("");
    EXPECT_TRUE(objc::send<BOOL>(cocoa::makeNSNumber(nan), "isEqual:"_sel, cocoa::makeNSNumber(nan)));
}

TEST_F(Numbers, CompareOrdersByValueExactly) {
    struct Case {
        id a;
        id b;
        NSComparisonResult order;
    };
    const Case cases[] = {
        { cocoa::makeNSNumber(1), cocoa::makeNSNumber(2.5), NSOrderedAscending },
        { cocoa::makeNSNumber(-1), cocoa::makeNSNumber(ULLONG_MAX), NSOrderedAscending },
        { cocoa::makeNSNumber(ULLONG_MAX), cocoa::makeNSNumber(LLONG_MAX), NSOrderedDescending },
        // 2^53 + 1 has no double of its own: the comparison must not round it.
        { cocoa::makeNSNumber(9007199254740993LL), cocoa::makeNSNumber(9007199254740992.0),
          NSOrderedDescending },
        { cocoa::makeNSNumber(2.0), cocoa::makeNSNumber(2), NSOrderedSame },
        { cocoa::makeNSNumber(std::nan("")), cocoa::makeNSNumber(-1e300), NSOrderedAscending },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(objc::send<NSComparisonResult>(c.a, "compare:"_sel, c.b), c.order) << describe(c.a);
        EXPECT_EQ(objc::send<NSComparisonResult>(c.b, "compare:"_sel, c.a), -c.order) << describe(c.a);
    }
    EXPECT_EQ(
        raised([] { objc::send<NSComparisonResult>(cocoa::makeNSNumber(1), "compare:"_sel, nil); }).reason,
        "*** -[NSNumber compare:]: nil argument");
}

TEST_F(Numbers, CopyIsTheNumberItself) {
    id value = cocoa::makeNSNumber(42);
    id copy = objc::send<id>(value, "copy"_sel);
    EXPECT_EQ(copy, value);
    objc_release(copy);
}

TEST_F(Values, StructuresTravelByValue) {
    id values = classNamed("NSValue");
    NSRect rect = NSMakeRect(1, 2, 3, 4.5);
    id boxed = objc::send<id>(values, "valueWithRect:"_sel, rect);
    EXPECT_EQ(objc::send<NSRect>(boxed, "rectValue"_sel), rect);
    EXPECT_STREQ(objc::send<const char*>(boxed, "objCType"_sel), "{CGRect={CGPoint=dd}{CGSize=dd}}");
    EXPECT_EQ(describe(boxed), "NSRect: {{1, 2}, {3, 4.5}}");

    EXPECT_EQ(objc::send<NSPoint>(objc::send<id>(values, "valueWithPoint:"_sel, NSMakePoint(-1, 0.5)),
                                  "pointValue"_sel),
              NSMakePoint(-1, 0.5));
    EXPECT_EQ(
        objc::send<NSSize>(objc::send<id>(values, "valueWithSize:"_sel, NSMakeSize(10, 20)), "sizeValue"_sel),
        NSMakeSize(10, 20));
    id range = objc::send<id>(values, "valueWithRange:"_sel, NSMakeRange(3, NSNotFound));
    EXPECT_EQ(objc::send<NSRange>(range, "rangeValue"_sel), NSMakeRange(3, NSNotFound));
    EXPECT_STREQ(objc::send<const char*>(range, "objCType"_sel), "{_NSRange=QQ}");
    EXPECT_EQ(describe(cocoa::makeNSValue(NSEdgeInsetsMake(1, 2, 3, 4))), "NSEdgeInsets: {1, 2, 3, 4}");
}

TEST_F(Values, EqualityNeedsTheSameKindAndBytes) {
    id a = cocoa::makeNSValue(NSMakeRect(0, 0, 1, 1));
    id b = cocoa::makeNSValue(NSMakeRect(0, 0, 1, 1));
    EXPECT_TRUE(objc::send<BOOL>(a, "isEqual:"_sel, b));
    EXPECT_EQ(objc::send<NSUInteger>(a, "hash"_sel), objc::send<NSUInteger>(b, "hash"_sel));
    // Same bytes, other kind: an edge inset is not a rectangle.
    EXPECT_FALSE(objc::send<BOOL>(a, "isEqual:"_sel, cocoa::makeNSValue(NSEdgeInsetsMake(0, 0, 1, 1))));
    EXPECT_FALSE(objc::send<BOOL>(a, "isEqual:"_sel, cocoa::makeNSValue(NSMakeRect(0, 0, 1, 2))));
}

TEST_F(Values, ReadingAnotherKindRaises) {
    id point = cocoa::makeNSValue(NSMakePoint(1, 2));
    Raised error = raised([&] { objc::send<NSRect>(point, "rectValue"_sel); });
    EXPECT_EQ(error.name, "NSInvalidArgumentException");
    EXPECT_EQ(error.reason, "*** -[NSValue rectValue]: the value holds \"{CGPoint=dd}\", not "
                            "\"{CGRect={CGPoint=dd}{CGSize=dd}}\"");
}

TEST(Geometry, HelpersAndTextForms) {
    objc::AutoreleasePool pool;
    NSRect r = NSMakeRect(10, 20, 30, 40);
    EXPECT_TRUE(NSEqualRects(r, CGRectMake(10, 20, 30, 40)));
    EXPECT_EQ(NSMaxX(r), 40);
    EXPECT_EQ(NSMidY(r), 40);
    EXPECT_TRUE(NSPointInRect(NSMakePoint(10, 20), r));
    EXPECT_FALSE(NSPointInRect(NSMakePoint(40, 20), r));
    EXPECT_TRUE(NSIsEmptyRect(NSZeroRect));
    EXPECT_EQ(NSInsetRect(r, 5, 5), NSMakeRect(15, 25, 20, 30));
    EXPECT_EQ(text(NSStringFromRect(NSMakeRect(0, -1.25, 3, 4))), "{{0, -1.25}, {3, 4}}");
    EXPECT_EQ(text(NSStringFromPoint(NSMakePoint(1e20, 0.1))), "{1e+20, 0.1}");
    EXPECT_EQ(text(NSStringFromRange(NSMakeRange(2, 5))), "{2, 5}");
    EXPECT_TRUE(NSLocationInRange(6, NSMakeRange(2, 5)));
    EXPECT_FALSE(NSLocationInRange(7, NSMakeRange(2, 5)));
    EXPECT_EQ(objc::encodingOf<CGAffineTransform>(), "{CGAffineTransform=dddddd}");
}

} // namespace
} // namespace kivo::test
