#include "bridge/core/CoreGraphics.h"
#include "bridge/support/AppKitDrawing.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/ObjCValues.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/graphics/Picture.h"
#include "tests/bridge/BridgeTest.h"

#include <climits>

namespace kivo::test {
namespace {

using KitValueTest = BridgeTest;
using rendo::Variant;

id numberClass() {
    return reinterpret_cast<id>(objc_lookUpClass("NSNumber"));
}

template <typename T> id number(const char* factory, T value) {
    return objc::send<id>(numberClass(), factory, value);
}

id nullValue() {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNull")), "null"_sel);
}

TEST_F(KitValueTest, NumbersKeepTheTypeTheyWereMadeOf) {
    struct Case {
        const char* name;
        id number;
        Variant::Kind kind;
        Variant value;
    };
    const Case cases[] = {
        { "bool", number("numberWithBool:", BOOL(YES)), Variant::Kind::Boolean, true },
        { "char", number("numberWithChar:", char(-3)), Variant::Kind::Int32, Variant::Int32(-3) },
        { "int", number("numberWithInt:", -70000), Variant::Kind::Int32, Variant::Int32(-70000) },
        { "short", number("numberWithShort:", short(-5)), Variant::Kind::Int32, Variant::Int32(-5) },
        { "long", number("numberWithLong:", -(1L << 40)), Variant::Kind::Int64, -(1L << 40) },
        { "unsigned int", number("numberWithUnsignedInt:", 4000000000u), Variant::Kind::UInt32, 4000000000u },
        { "unsigned short", number("numberWithUnsignedShort:", static_cast<unsigned short>(65535)),
          Variant::Kind::UInt32, 65535u },
        { "unsigned long long", number("numberWithUnsignedLongLong:", ULLONG_MAX), Variant::Kind::UInt64,
          ULLONG_MAX },
        { "float", number("numberWithFloat:", 1.5f), Variant::Kind::Single, 1.5f },
        { "double", number("numberWithDouble:", 0.1), Variant::Kind::Double, 0.1 },
    };
    for (const Case& c : cases) {
        Variant value = KIVO::RendoValue(c.number);
        EXPECT_EQ(value.Type(), c.kind) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_TRUE(KIVO::RendoValue(nil).IsNull());
}

TEST_F(KitValueTest, ContainersLeaveOutWhatConvertsToNothing) {
    id unsupported = objc_autorelease(make("NSObject"));
    id dictionary = cocoa::makeNSDictionary({
        { ns("text"), ns("x") },
        { ns("null"), nullValue() },
        { ns("object"), unsupported },
        { ns("empty"), cocoa::makeNSArray({}) },
        { number("numberWithInt:", 1), ns("one") },
    });
    auto converted = rendo::Cast<rendo::Dictionary>(KIVO::RendoValue(dictionary));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->Count(), 2);
    EXPECT_EQ(converted->Value("text").StringValue(), "x");
    EXPECT_EQ(converted->Value("1").StringValue(), "one") << "keys become their text";
    EXPECT_TRUE(KIVO::RendoValue(cocoa::makeNSDictionary({})).IsNull());

    id inner = cocoa::makeNSDictionary({ { ns("k"), ns("v") } });
    Variant dictionaries = KIVO::RendoValue(cocoa::makeNSArray({ inner, ns("dropped"), inner }));
    EXPECT_EQ(dictionaries.ArrayValue().size(), 2u)
        << "an array that starts with a dictionary keeps dictionaries only";
    Variant mixedValue = KIVO::RendoValue(cocoa::makeNSArray({ ns("a"), nullValue(), inner, unsupported }));
    const rendo::VariantArray& mixed = mixedValue.ArrayValue();
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].StringValue(), "a");
    EXPECT_TRUE(rendo::Cast<rendo::Dictionary>(mixed[1]));
    EXPECT_TRUE(mixed[2].IsNull()) << "unconverted elements stay as nil";
}

TEST_F(KitValueTest, UnsupportedObjectsAreLoggedByClass) {
    EXPECT_TRUE(KIVO::RendoValue(nullValue()).IsNull());
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "KIVO.RendoValue unable to obtain that dataType as it's not "
                                         "supported at this time:NSNull\n<null>" });
}

TEST_F(KitValueTest, URLsDatesAndData) {
    id file =
        objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel, ns("/tmp/a b.txt"), NO);
    auto item = rendo::Cast<rendo::FolderItem>(KIVO::RendoValue(file));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->NativePath(), "/tmp/a b.txt");
    id web = objc::send<id>(Foundation::NSURLClass, "URLWithString:"_sel, ns("https://example.com/x?y=1"));
    EXPECT_EQ(KIVO::RendoValue(web).StringValue(), "https://example.com/x?y=1");

    id date = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSDate")),
                             "dateWithTimeIntervalSinceReferenceDate:"_sel, 700000000.5);
    auto converted = KIVO::RendoValue(date).DateValue();
    ASSERT_TRUE(converted);
    EXPECT_DOUBLE_EQ(converted->SecondsFrom1970(), objc::send<double>(date, "timeIntervalSince1970"_sel));

    auto block = rendo::Cast<rendo::MemoryBlock>(KIVO::RendoValue(cocoa::makeNSData("\0\1\2", 3)));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->StringValue(0, 3).bytes(), std::string("\0\1\2", 3));
    auto empty = rendo::Cast<rendo::MemoryBlock>(KIVO::RendoValue(cocoa::makeNSData("", 0)));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Size(), 0);
}

TEST_F(KitValueTest, ColoursReadInTheGenericRGBSpace) {
    id halfRed = objc::send<id>(AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel,
                                CGFloat(1), CGFloat(0), CGFloat(0), CGFloat(0.5));
    EXPECT_EQ(KIVO::RendoValue(halfRed).ColorValue(), rendo::RGB(255, 0, 0, 127));
    id opaqueBlue = objc::send<id>(AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel,
                                   CGFloat(0), CGFloat(0), CGFloat(1), CGFloat(1));
    EXPECT_EQ(KIVO::rendoColorFromNSColor(opaqueBlue), rendo::RGB(0, 0, 255, 0));
}

// A 1 x 1 image filled with the colour.
id imageOf(id color) {
    id image = objc_autorelease(objc::send<id>(objc::send<id>(AppKit::NSImageClass, "alloc"_sel),
                                               "initWithSize:"_sel, Foundation::NSMakeSize(1, 1)));
    objc::send<void>(image, "lockFocus"_sel);
    objc::send<void>(color, "set"_sel);
    NSRectFillUsingOperation(Foundation::NSMakeRect(0, 0, 1, 1), NSCompositingOperationCopy);
    objc::send<void>(image, "unlockFocus"_sel);
    return image;
}

TEST_F(KitValueTest, APatternColourReadsAsThePixelItFills) {
    id green = objc::send<id>(AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel,
                              CGFloat(0), CGFloat(1), CGFloat(0), CGFloat(1));
    id pattern = objc::send<id>(AppKit::NSColorClass, "colorWithPatternImage:"_sel, imageOf(green));
    ASSERT_EQ(objc::send<id>(pattern, "colorUsingColorSpace:"_sel,
                             objc::send<id>(AppKit::NSColorSpaceClass, "genericRGBColorSpace"_sel)),
              nil);
    EXPECT_EQ(KIVO::rendoColorFromNSColor(pattern), rendo::RGB(0, 255, 0));
}

TEST_F(KitValueTest, AppKitDrawsIntoAGraphicsBetweenBeginAndEnd) {
    auto picture = rendo::New<rendo::Picture>(2, 2);
    auto graphics = picture->Graphics();
    id before = objc::send<id>(AppKit::NSGraphicsContextClass, "currentContext"_sel);
    ASSERT_TRUE(KIVO::beginNSDrawing(graphics, false));
    id current = objc::send<id>(AppKit::NSGraphicsContextClass, "currentContext"_sel);
    EXPECT_EQ(objc::send<CGContextRef>(current, "CGContext"_sel), CoreGraphics::CGContextInstance(graphics));
    EXPECT_FALSE(KIVO::beginNSDrawing(graphics, false)) << "already current";
    KIVO::endNSDrawing(graphics);
    EXPECT_EQ(objc::send<id>(AppKit::NSGraphicsContextClass, "currentContext"_sel), before);
}

TEST_F(KitValueTest, NamesSplitAtTheirLastDot) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "report.txt", "txt", "report" }, { "archive.tar.gz", "gz", "archive.tar" },
        { "README", "", "README" },        { ".profile", "profile", "" },
        { "notes.", "", "notes" },         { "a..b", "b", "a." },
    };
    for (const auto& [name, extension, rest] : cases) {
        EXPECT_EQ(KIVO::nameExtension(name).str(), extension) << name;
        EXPECT_EQ(KIVO::nameWithoutExtension(name).str(), rest) << name;
    }
    auto package = rendo::New<rendo::FolderItem>((folder() / "Demo.app").string());
    EXPECT_EQ(KIVO::nameExtension(package), "app");
}

TEST_F(KitValueTest, FileURLsMarkFolders) {
    auto here = rendo::New<rendo::FolderItem>(folder().string());
    id url = KIVO::NSURL(here);
    EXPECT_TRUE(objc::send<BOOL>(url, "hasDirectoryPath"_sel));
    EXPECT_EQ(text(objc::send<id>(url, "path"_sel)), folder().string());
    EXPECT_FALSE(objc::send<BOOL>(KIVO::NSURL(here->Child("missing.txt")), "hasDirectoryPath"_sel));
    EXPECT_THROW(KIVO::NSURL(nullptr), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
