#include "platform/cocoa/foundation/system/NSAppleEventDescriptor.h"
#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"
#include "tests/cocoa/FoundationTest.h"

namespace kivo::test {
namespace {

using AppleScript = FoundationTest;
using AppleEventDescriptor = FoundationTest;
using KeyedArchiver = FoundationTest;

TEST_F(AppleScript, FailsWithTheErrorDictionaryOfAMissingInterpreter) {
    id script = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSAppleScript"), "alloc"_sel),
                                                "initWithSource:"_sel, ns("beep")));
    EXPECT_EQ(text(objc::send<id>(script, "source"_sel)), "beep");
    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(script, "compileAndReturnError:"_sel, &error));
    ASSERT_NE(error, nil);
    error = nil;
    EXPECT_EQ(objc::send<id>(script, "executeAndReturnError:"_sel, &error), nil);
    ASSERT_TRUE(isKindOf(error, "NSDictionary"));
    EXPECT_EQ(text(objc::send<id>(error, "objectForKey:"_sel, ns("NSAppleScriptErrorMessage"))),
              "AppleScript is not available on this system.");
    EXPECT_EQ(
        objc::send<NSInteger>(objc::send<id>(error, "objectForKey:"_sel, ns("NSAppleScriptErrorNumber")),
                              "integerValue"_sel),
        -1750);
    EXPECT_NE(objc::send<id>(error, "objectForKey:"_sel, ns("NSAppleScriptErrorBriefMessage")), nil);
    EXPECT_EQ(objc::send<id>(script, "executeAndReturnError:"_sel, static_cast<id*>(nullptr)), nil)
        << "no error pointer is fine";
}

TEST_F(AppleEventDescriptor, CarriesValuesListsAndEventParameters) {
    id descriptors = classNamed("NSAppleEventDescriptor");
    id text42 = objc::send<id>(descriptors, "descriptorWithString:"_sel, ns("42"));
    EXPECT_EQ(objc::send<DescType>(text42, "descriptorType"_sel), typeUnicodeText);
    EXPECT_EQ(objc::send<std::int32_t>(text42, "int32Value"_sel), 42);
    id number = objc::send<id>(descriptors, "descriptorWithInt32:"_sel, std::int32_t(7));
    EXPECT_EQ(text(objc::send<id>(number, "stringValue"_sel)), "7");
    EXPECT_TRUE(objc::send<BOOL>(number, "booleanValue"_sel));
    id flag = objc::send<id>(descriptors, "descriptorWithBoolean:"_sel, static_cast<unsigned char>(1));
    EXPECT_EQ(objc::send<DescType>(flag, "descriptorType"_sel), typeBoolean);
    EXPECT_EQ(objc::send<id>(flag, "stringValue"_sel), nil);

    // An "odoc" event's file list, as the framework hands it over; lists count from 1.
    id list = objc::send<id>(descriptors, "listDescriptor"_sel);
    id fileA = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel, ns("/tmp/a.txt"), NO);
    id fileB = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel, ns("/tmp/b.txt"), NO);
    objc::send<void>(list, "insertDescriptor:atIndex:"_sel,
                     objc::send<id>(descriptors, "descriptorWithFileURL:"_sel, fileB), NSInteger(0));
    objc::send<void>(list, "insertDescriptor:atIndex:"_sel,
                     objc::send<id>(descriptors, "descriptorWithFileURL:"_sel, fileA), NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(list, "numberOfItems"_sel), 2);
    EXPECT_TRUE(objc::send<BOOL>(
        objc::send<id>(objc::send<id>(list, "descriptorAtIndex:"_sel, NSInteger(1)), "fileURLValue"_sel),
        "isEqual:"_sel, fileA));
    EXPECT_EQ(objc::send<id>(list, "descriptorAtIndex:"_sel, NSInteger(0)), nil);
    EXPECT_EQ(objc::send<id>(list, "descriptorAtIndex:"_sel, NSInteger(3)), nil);
    id event = objc::send<id>(descriptors,
                              "appleEventWithEventClass:eventID:targetDescriptor:returnID:transactionID:"_sel,
                              kCoreEventClass, kAEOpenDocuments, nil, short(-1), 0);
    objc::send<void>(event, "setParamDescriptor:forKeyword:"_sel, list, keyDirectObject);
    EXPECT_EQ(objc::send<DescType>(event, "eventID"_sel), fourCharCode("odoc"));
    EXPECT_EQ(objc::send<id>(event, "paramDescriptorForKeyword:"_sel, keyDirectObject), list);
    EXPECT_EQ(objc::send<NSInteger>(number, "numberOfItems"_sel), 0);
}

// A colour class of the test's own, with the four components the archiver reads.
struct Components {
    double rgba[4] = { 0, 0, 0, 1 };
};

objc::Ivars<Components> s_components;

Class testColorClass() {
    static Class cls = [] {
        objc::ClassBuilder builder("KivoTestColor", "NSObject");
        builder.storage(s_components)
            .method("redComponent", [](id self, SEL) { return s_components(self).rgba[0]; })
            .method("greenComponent", [](id self, SEL) { return s_components(self).rgba[1]; })
            .method("blueComponent", [](id self, SEL) { return s_components(self).rgba[2]; })
            .method("alphaComponent", [](id self, SEL) { return s_components(self).rgba[3]; });
        Class made = builder.registerClass();
        cocoa::registerColorDecoder("KivoTestColor", [](const cocoa::ArchivedColor& archived) {
            id color = objc_autorelease(
                objc::send<id>(reinterpret_cast<id>(objc_getClass("KivoTestColor")), "new"_sel));
            s_components(color) = { { archived.red, archived.green, archived.blue, archived.alpha } };
            return color;
        });
        return made;
    }();
    return cls;
}

id color(double red, double green, double blue, double alpha) {
    id made = objc_autorelease(objc::send<id>(reinterpret_cast<id>(testColorClass()), "new"_sel));
    s_components(made) = { { red, green, blue, alpha } };
    return made;
}

// Nil and NSCoderReadCorruptError from the class-restricted reader, NSInvalidArgumentException from
// the old one.
void expectRefusedAsDamaged(id data) {
    id error = nil;
    EXPECT_EQ(objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchivedObjectOfClass:fromData:error:"_sel,
                             testColorClass(), data, &error),
              nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 4864);
    EXPECT_EQ(raised([&] {
                  objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchiveObjectWithData:"_sel, data);
              }).name,
              "NSInvalidArgumentException");
}

TEST_F(KeyedArchiver, ColoursComeBackThroughTheirDecoder) {
    id original = color(0.1, 0.25, 1.0 / 3.0, 0.5);
    id error = nil;
    id data =
        objc::send<id>(classNamed("NSKeyedArchiver"),
                       "archivedDataWithRootObject:requiringSecureCoding:error:"_sel, original, NO, &error);
    ASSERT_NE(data, nil);
    id back = objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchivedObjectOfClass:fromData:error:"_sel,
                             testColorClass(), data, &error);
    ASSERT_NE(back, nil);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s_components(back).rgba[i], s_components(original).rgba[i]);
    id legacy = objc::send<id>(classNamed("NSKeyedArchiver"), "archivedDataWithRootObject:"_sel, original);
    EXPECT_TRUE(
        isKindOf(objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchiveObjectWithData:"_sel, legacy),
                 "KivoTestColor"));

    // Wrong class asked for, damaged data, and objects that are no colour.
    error = nil;
    EXPECT_EQ(objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchivedObjectOfClass:fromData:error:"_sel,
                             objc_getClass("NSString"), data, &error),
              nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 4864);
    expectRefusedAsDamaged(cocoa::makeNSData("bplist00garbage", 15));
    error = nil;
    EXPECT_EQ(objc::send<id>(classNamed("NSKeyedArchiver"),
                             "archivedDataWithRootObject:requiringSecureCoding:error:"_sel, ns("text"), NO,
                             &error),
              nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 4866);
    EXPECT_EQ(raised([] {
                  objc::send<id>(classNamed("NSKeyedArchiver"), "archivedDataWithRootObject:"_sel, ns("x"));
              }).name,
              "NSInvalidArgumentException");
}

TEST_F(KeyedArchiver, AClassNameThatIsNotUtf8IsADamagedArchive) {
    // The name went into the error's text, which raised instead of answering the error.
    id data = objc::send<id>(classNamed("NSKeyedArchiver"),
                             "archivedDataWithRootObject:requiringSecureCoding:error:"_sel, color(1, 0, 0, 1),
                             NO, static_cast<id*>(nullptr));
    std::string bytes(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                      objc::send<NSUInteger>(data, "length"_sel));
    for (std::size_t at = 0; (at = bytes.find("KivoTestColor", at)) != std::string::npos;)
        bytes[at + 4] = '\xFF';
    expectRefusedAsDamaged(cocoa::makeNSData(bytes.data(), bytes.size()));
}

} // namespace
} // namespace kivo::test
