#include "bridge/foundation/Foundation.h"
#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "platform/rendo/core/TextCodecs.h"
#include "tests/bridge/BridgeTest.h"

#include <cstring>
#include <fstream>

namespace kivo::test {
namespace {

using FoundationModuleTest = BridgeTest;

TEST_F(FoundationModuleTest, StructuresHaveAppKitsLayoutAndTravelAsBytes) {
    Foundation::NSRect rect = Foundation::NSMakeRect(1, 2, 3, 4);
    double fields[4];
    std::memcpy(fields, &rect, sizeof fields);
    EXPECT_EQ(std::vector<double>(fields, fields + 4), (std::vector<double> { 1, 2, 3, 4 }));
    static_assert(sizeof(Foundation::NSEdgeInsets) == 4 * sizeof(double));

    rendo::String bytes = Foundation::StringValue(rect);
    EXPECT_EQ(bytes.bytes().size(), sizeof rect);
    EXPECT_EQ(Foundation::structureFromString<Foundation::NSRect>(bytes), rect);
    EXPECT_THROW(Foundation::structureFromString<Foundation::NSSize>(bytes), rendo::InvalidArgumentException);

    Foundation::NSSize size = Foundation::NSMakeSize(1.5, -2);
    Foundation::NSSize swapped = Foundation::ByteSwap(size);
    EXPECT_NE(swapped, size);
    EXPECT_EQ(Foundation::ByteSwap(swapped), size);
}

TEST_F(FoundationModuleTest, NSStringTakesTextUpToItsFirstZeroByte) {
    EXPECT_EQ(objc::send<NSUInteger>(Foundation::NSString(""), "length"_sel), 0u);
    EXPECT_EQ(text(Foundation::NSString(rendo::String(std::string("ab\0cd", 5)))), "ab");
    rendo::String utf16 = rendo::ConvertEncoding("Grüße", rendo::Encodings::UTF16);
    EXPECT_EQ(text(Foundation::NSString(utf16)), "Grüße");
    EXPECT_EQ(Foundation::textOf(nil), "");
}

TEST_F(FoundationModuleTest, PropertyListsRoundTripWithTheMutabilityAsked) {
    id dictionary = cocoa::makeNSDictionary({ { ns("name"), ns("KIVO") } });
    id error = nil;
    auto bytes = Foundation::NSDictionaryToString(dictionary, 100, error);
    ASSERT_TRUE(bytes);
    rendo::String xml = bytes->StringValue(0, bytes->Size());
    for (bool isMutable : { true, false }) {
        id parsed = Foundation::NSDictionaryFromString(xml, isMutable, 200, error);
        ASSERT_NE(parsed, nil);
        EXPECT_TRUE(objc::send<BOOL>(parsed, "isEqualToDictionary:"_sel, dictionary));
        EXPECT_EQ(isKindOf(parsed, "NSMutableDictionary"), isMutable);
        EXPECT_EQ(isKindOf(objc::send<id>(parsed, "objectForKey:"_sel, ns("name")), "NSMutableString"),
                  isMutable);
    }
    id sentinel = ns("untouched");
    error = sentinel;
    EXPECT_EQ(Foundation::NSDictionaryFromString("", true, 100, error), nil);
    EXPECT_EQ(error, sentinel);
    EXPECT_EQ(Foundation::NSDictionaryFromString("not a property list", true, 100, error), nil);
    EXPECT_NE(error, sentinel);

    error = nil;
    id unwritable = cocoa::makeNSDictionary({ { ns("object"), objc_autorelease(make("NSObject")) } });
    EXPECT_FALSE(Foundation::NSDictionaryToString(unwritable, 100, error));
    EXPECT_NE(error, nil);
}

// A dictionary class of the older kind: it reads files but has no error-reporting reader.
Class plainDictionaryReader() {
    static Class cls =
        objc::ClassBuilder("KivoPlainDictionaryReader", "NSObject")
            .classMethod("dictionaryWithContentsOfURL:",
                         [](id, SEL, id url) {
                             return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSDictionary")),
                                                   "dictionaryWithContentsOfURL:"_sel, url);
                         })
            .registerClass();
    return cls;
}

TEST_F(FoundationModuleTest, DictionaryWithURLUsesTheErrorReaderWhereTheClassHasOne) {
    auto path = folder() / "settings.plist";
    std::ofstream(path)
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>b</string>"
           "</dict></plist>";
    id url = objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, ns(path.string()));
    id missing =
        objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, ns((folder() / "none").string()));
    id error = nil;
    EXPECT_NE(Foundation::NSDictionaryWithURL(Foundation::NSDictionaryClass(), url, error), nil);
    EXPECT_EQ(Foundation::NSDictionaryWithURL(Foundation::NSDictionaryClass(), missing, error), nil);
    EXPECT_NE(error, nil);

    error = nil;
    EXPECT_NE(Foundation::NSDictionaryWithURL(plainDictionaryReader(), url, error), nil);
    EXPECT_EQ(Foundation::NSDictionaryWithURL(plainDictionaryReader(), missing, error), nil);
    EXPECT_EQ(error, nil);

    EXPECT_EQ(Foundation::NSURLDisplayName(url), "settings.plist");
    EXPECT_EQ(Foundation::NSURLDisplayName(missing), "");
}

TEST_F(FoundationModuleTest, AccessorsKeepTheirAnswers) {
    EXPECT_EQ(Foundation::NSUserDefaultsStandard(), Foundation::NSUserDefaults_standard());
    EXPECT_NE(Foundation::NSUserDefaultsStandard(), nil);
    EXPECT_EQ(Foundation::NSArrayClass(), objc_lookUpClass("NSArray"));
    EXPECT_EQ(Foundation::NSBooleanClass(), nullptr) << "a class the platform lacks stays 0";
    EXPECT_EQ(
        Foundation::NSNotificationCenterDefaultCenter(),
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNotificationCenter")), "defaultCenter"_sel));
    EXPECT_EQ(Foundation::NSUIntegerMax + 1, 0u);
}

// Colours of the test's own, since the platform has no NSColor yet: the archiver keeps anything that
// answers the four component messages, and a decoder per class brings it back.
struct Components {
    double rgba[4] = { 0, 0, 0, 1 };
};
objc::Ivars<Components> s_components;

Class colorClass(const char* name) {
    objc::ClassBuilder builder(name, "NSObject");
    builder.storage(s_components)
        .method("redComponent", [](id self, SEL) { return s_components(self).rgba[0]; })
        .method("greenComponent", [](id self, SEL) { return s_components(self).rgba[1]; })
        .method("blueComponent", [](id self, SEL) { return s_components(self).rgba[2]; })
        .method("alphaComponent", [](id self, SEL) { return s_components(self).rgba[3]; });
    Class cls = builder.registerClass();
    cocoa::registerColorDecoder(name, [cls](const cocoa::ArchivedColor& archived) {
        id color = objc_autorelease(objc::send<id>(reinterpret_cast<id>(cls), "new"_sel));
        s_components(color) = { { archived.red, archived.green, archived.blue, archived.alpha } };
        return color;
    });
    return cls;
}

id color(Class cls, double red, double green, double blue) {
    id made = objc_autorelease(objc::send<id>(reinterpret_cast<id>(cls), "new"_sel));
    s_components(made) = { { red, green, blue, 1 } };
    return made;
}

Class defaultsColorClass() {
    static Class cls = colorClass("KivoDefaultsColor");
    return cls;
}

Class otherColorClass() {
    static Class cls = colorClass("KivoOtherColor");
    return cls;
}

class ColorDefaultsTest : public BridgeTest {
protected:
    ColorDefaultsTest() { AppKit::NSColorClass = defaultsColorClass(); }
    ~ColorDefaultsTest() override { AppKit::NSColorClass = m_previous; }

    // A user-defaults object of its own, reading the application's domain afresh.
    static id freshDefaults() { return objc_autorelease(make("NSUserDefaults")); }

private:
    Class m_previous = AppKit::NSColorClass;
};

TEST_F(ColorDefaultsTest, ColoursSurviveARestartOfTheUserDefaults) {
    Foundation::NSUserDefaultsSetColorForKey(freshDefaults(), color(defaultsColorClass(), 0.25, 0.5, 1),
                                             "tint");
    cocoa::restartUserDefaultsForTesting();
    id back = Foundation::NSUserDefaultsColorForKey(freshDefaults(), "tint");
    ASSERT_NE(back, nil);
    EXPECT_TRUE(objc::send<BOOL>(back, "isKindOfClass:"_sel, defaultsColorClass()));
    EXPECT_EQ(s_components(back).rgba[0], 0.25);
    EXPECT_EQ(s_components(back).rgba[2], 1);
    EXPECT_EQ(Foundation::NSUserDefaultsColorForKey(freshDefaults(), "never stored"), nil);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ColorDefaultsTest, FailuresAreShownAndStoreNothing) {
    id defaults = freshDefaults();
    Foundation::NSUserDefaultsSetColorForKey(defaults, nil, "nothing");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Failed to store color \"nothing\" in the Preferences");
    EXPECT_EQ(
        dialogs[0].explanation.str().rfind("Color is NIL\nFoundation.NSUserDefaultsSetColorForKey\n", 0), 0u);
    EXPECT_EQ(objc::send<id>(defaults, "objectForKey:"_sel, ns("nothing")), nil);

    objc::send<void>(defaults, "setObject:forKey:"_sel, ns("not an archive"), ns("damaged"));
    EXPECT_EQ(Foundation::NSUserDefaultsColorForKey(defaults, "damaged"), nil);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].message, "Failed to retreive color \"damaged\" from the Preferences");
}

// Preferences are data from disk: reading a colour decodes nothing but the colour class, even when
// the archive names another class the process could make.
TEST_F(ColorDefaultsTest, ReadingDecodesOnlyTheColourClass) {
    id defaults = freshDefaults();
    Foundation::NSUserDefaultsSetColorForKey(defaults, color(otherColorClass(), 1, 0, 0), "foreign");
    ASSERT_NE(objc::send<id>(defaults, "objectForKey:"_sel, ns("foreign")), nil);
    EXPECT_EQ(Foundation::NSUserDefaultsColorForKey(defaults, "foreign"), nil);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Failed to retreive color \"foreign\" from the Preferences");
}

} // namespace
} // namespace kivo::test
