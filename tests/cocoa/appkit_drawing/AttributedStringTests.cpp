#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"

#include <QFontMetricsF>

namespace kivo::test {

namespace {

using AttributedStringTest = AppKitDrawingTest;

id font(CGFloat size) {
    return objc::send<id>(classNamed("NSFont"), "systemFontOfSize:"_sel, size);
}

id attributes(std::initializer_list<std::pair<const char*, id>> entries) {
    id dictionary = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
    for (const auto& [key, value] : entries)
        objc::send<void>(dictionary, "setObject:forKey:"_sel, value, nsString(key));
    return dictionary;
}

id attributed(const char* text, id attrs = nil, const char* className = "NSMutableAttributedString") {
    id string = objc::send<id>(classNamed(className), "alloc"_sel);
    return objc_autorelease(objc::send<id>(string, "initWithString:attributes:"_sel, nsString(text), attrs));
}

NSRange effectiveRangeAt(id string, NSUInteger index) {
    NSRange range {};
    objc::send<id>(string, "attributesAtIndex:effectiveRange:"_sel, index, &range);
    return range;
}

id attributeAt(id string, const char* key, NSUInteger index) {
    return objc::send<id>(string, "attribute:atIndex:effectiveRange:"_sel, nsString(key), index,
                          static_cast<NSRange*>(nullptr));
}

} // namespace

TEST_F(AttributedStringTest, AttributesSplitAndMergeTheirRuns) {
    id red = rgbColor(1, 0, 0);
    id string = attributed("Hello world", attributes({ { "NSFont", font(12) } }));
    EXPECT_EQ(objc::send<NSUInteger>(string, "length"_sel), 11u);
    EXPECT_EQ(effectiveRangeAt(string, 3), NSMakeRange(0, 11));

    objc::send<void>(string, "addAttribute:value:range:"_sel, nsString("NSColor"), red, NSMakeRange(6, 5));
    EXPECT_EQ(effectiveRangeAt(string, 0), NSMakeRange(0, 6));
    EXPECT_EQ(effectiveRangeAt(string, 8), NSMakeRange(6, 5));
    EXPECT_EQ(attributeAt(string, "NSColor", 8), red);
    EXPECT_EQ(attributeAt(string, "NSColor", 2), nil);
    EXPECT_NE(attributeAt(string, "NSFont", 8), nil);

    // Removing the colour again leaves one run.
    objc::send<void>(string, "removeAttribute:range:"_sel, nsString("NSColor"), NSMakeRange(6, 5));
    EXPECT_EQ(effectiveRangeAt(string, 0), NSMakeRange(0, 11));

    objc::send<void>(string, "appendAttributedString:"_sel,
                     attributed("!", attributes({ { "NSColor", red } })));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(string, "string"_sel)), "Hello world!");
    EXPECT_EQ(effectiveRangeAt(string, 11), NSMakeRange(11, 1));

    // Inserted plain text takes the attributes of the text before it.
    objc::send<void>(string, "replaceCharactersInRange:withString:"_sel, NSMakeRange(0, 5),
                     nsString("Goodbye"));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(string, "string"_sel)), "Goodbye world!");
    EXPECT_EQ(effectiveRangeAt(string, 0), NSMakeRange(0, 13));

    EXPECT_THROW(objc::send<void>(string, "addAttribute:value:range:"_sel, nsString("NSColor"), red,
                                  NSMakeRange(10, 10)),
                 objc::Exception);
    EXPECT_THROW(effectiveRangeAt(string, 14), objc::Exception);
    id unmade = objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel);
    EXPECT_THROW(objc::send<id>(unmade, "initWithString:"_sel, nil), objc::Exception);
    objc_release(unmade);
}

TEST_F(AttributedStringTest, CopiesAreEqualAndIndependent) {
    id string = attributed("abc", attributes({ { "NSFont", font(12) } }), "NSAttributedString");
    EXPECT_EQ(objc_autorelease(objc::send<id>(string, "copy"_sel)), string);
    id mutableCopy = objc_autorelease(objc::send<id>(string, "mutableCopy"_sel));
    EXPECT_TRUE(objc::send<BOOL>(mutableCopy, "isEqualToAttributedString:"_sel, string));
    objc::send<void>(mutableCopy, "addAttribute:value:range:"_sel, nsString("NSColor"), rgbColor(0, 0, 1),
                     NSMakeRange(0, 1));
    EXPECT_FALSE(objc::send<BOOL>(mutableCopy, "isEqualToAttributedString:"_sel, string));
    EXPECT_EQ(attributeAt(string, "NSColor", 0), nil);
    EXPECT_THROW(objc::send<void>(string, "addAttribute:value:range:"_sel, nsString("NSColor"),
                                  rgbColor(0, 0, 1), NSMakeRange(0, 1)),
                 objc::Exception);
}

TEST_F(AttributedStringTest, SizeFollowsFontAndLines) {
    const NSSize small =
        objc::send<NSSize>(attributed("Wide text", attributes({ { "NSFont", font(10) } })), "size"_sel);
    const NSSize large =
        objc::send<NSSize>(attributed("Wide text", attributes({ { "NSFont", font(20) } })), "size"_sel);
    const NSSize twoLines =
        objc::send<NSSize>(attributed("Wide text\nWide", attributes({ { "NSFont", font(10) } })), "size"_sel);
    EXPECT_GT(small.width, 20);
    EXPECT_NEAR(large.width / small.width, 2, 0.1);
    // As wide as the text draws, a point of text a pixel, whatever resolution Qt lays out at.
    const QFontMetricsF drawn = cocoa::drawing::metricsOf(cocoa::drawing::qFontOf(font(20)), 20);
    EXPECT_NEAR(large.width, drawn.horizontalAdvance(QStringLiteral("Wide text")), 2);
    EXPECT_NEAR(large.height, 2 * small.height, 3);
    EXPECT_EQ(twoLines.width, small.width);
    EXPECT_NEAR(twoLines.height, 2 * small.height, 1);
    EXPECT_EQ(objc::send<NSSize>(attributed(""), "size"_sel), NSMakeSize(0, 0));

    // Wrapped within a width, the lines grow downwards.
    id paragraph = attributed("one two three four five six seven", attributes({ { "NSFont", font(10) } }));
    const NSRect wrapped = objc::send<NSRect>(paragraph, "boundingRectWithSize:options:"_sel,
                                              NSMakeSize(60, 1000), NSStringDrawingUsesLineFragmentOrigin);
    EXPECT_LE(wrapped.size.width, 60);
    EXPECT_GT(wrapped.size.height, 2.5 * small.height);
}

TEST_F(AttributedStringTest, DrawingPaintsTheColourInTheRectangle) {
    id string = attributed("MMMM", attributes({ { "NSFont", font(20) }, { "NSColor", rgbColor(0, 0, 1) } }));
    objc::send<void>(string, "drawInRect:"_sel, NSMakeRect(0, 10, 40, 30));
    int blue = 0;
    int outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QColor c = pixel(x, y);
            if (c.alpha() > 128)
                (y >= 10 ? blue : outside) += c.blue() > 200 && c.red() < 60;
        }
    EXPECT_GT(blue, 30);
    EXPECT_EQ(outside, 0);
}

TEST_F(AttributedStringTest, ParagraphStylesCopyWithTheirTabStops) {
    id defaults = objc::send<id>(classNamed("NSParagraphStyle"), "defaultParagraphStyle"_sel);
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(defaults, "tabStops"_sel), "count"_sel), 12u);
    EXPECT_EQ(objc::send<NSTextAlignment>(defaults, "alignment"_sel), NSTextAlignmentNatural);
    id style = objc_autorelease(objc::send<id>(defaults, "mutableCopy"_sel));
    objc::send<void>(style, "setAlignment:"_sel, NSTextAlignmentCenter);
    id tab = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSTextTab"), "alloc"_sel),
                                             "initWithTextAlignment:location:options:"_sel,
                                             NSTextAlignmentLeft, CGFloat(80), nil));
    objc::send<void>(style, "setTabStops:"_sel, cocoa::makeNSArray({ tab }));
    EXPECT_EQ(objc::send<NSTextAlignment>(style, "alignment"_sel), NSTextAlignmentCenter);
    EXPECT_EQ(objc::send<NSTextAlignment>(defaults, "alignment"_sel), NSTextAlignmentNatural);
    id frozen = objc_autorelease(objc::send<id>(style, "copy"_sel));
    EXPECT_TRUE(objc::send<BOOL>(frozen, "isEqual:"_sel, style));
    EXPECT_FALSE(objc::send<BOOL>(frozen, "respondsToSelector:"_sel, "setAlignment:"_sel));
    id first = objc::send<id>(objc::send<id>(frozen, "tabStops"_sel), "objectAtIndex:"_sel, NSUInteger(0));
    EXPECT_EQ(objc::send<CGFloat>(first, "location"_sel), 80);
}

} // namespace kivo::test
